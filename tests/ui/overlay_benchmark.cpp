// The overlay's cost per frame at 1280 × 720 on the real window: laying the heads-up display out,
// drawing it with Cairo and Pango, and uploading and blending it into the window's framebuffer
// (waited for with glFinish, as presenting would). Needs an X display.

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdio>
#include <string>

#include "hud_states.h"
#include "platform/gpu.h"
#include "platform/overlay.h"
#include "platform/window.h"
#include "ui/ui.h"

namespace {

// Handles shared by all the benchmarks. They are created once by open() and released by main; the
// benchmarks only borrow them.
struct Setup {
  PlatformWindow* window = nullptr;
  GpuDevice* device = nullptr;
  OverlayCanvas* canvas = nullptr;
  GpuOverlayLayer* layer = nullptr;
};

// A global, because a benchmark function receives just its state and the name. It must be filled
// before any benchmark that draws or blends is run.
Setup setup;

// A named state of the heads-up display at 1280 × 720.
Game gameIn(const std::string& name) {
  // A name that matches no state leaves a default Game, which would then be measured without any
  // error, so the names in main must match those in hudStates().
  Game game;
  for (const HudState& state : hudStates())
    if (state.name == name) state.set(game);
  // The size is set after the state's own function, so that every state is measured at the same
  // resolution.
  game.renderer.width = 1280;
  game.renderer.height = 720;
  return game;
}

// The frame lives outside the loop, so its storage can be reused from one iteration to the next,
// as in a running game. DoNotOptimize keeps the compiler from dropping a layout whose result
// nobody reads.
void layoutOnly(benchmark::State& state, const std::string& name) {
  const Game game = gameIn(name);
  OverlayFrame frame;
  for (auto _ : state) {
    layoutOverlay(game, frame);
    benchmark::DoNotOptimize(frame.primitives.data());
  }
  state.counters["primitives"] = static_cast<double>(frame.primitives.size());
}

void layoutAndDraw(benchmark::State& state, const std::string& name) {
  const Game game = gameIn(name);
  OverlayFrame frame;
  int failure = 0;
  for (auto _ : state) {
    layoutOverlay(game, frame);
    overlayDraw(setup.canvas, frame, failure);
  }
}

// Layout and drawing happen once before the timed loop, so each iteration uploads and blends the
// same finished image and nothing else is counted.
void uploadAndBlend(benchmark::State& state, const std::string& name) {
  const Game game = gameIn(name);
  OverlayFrame frame;
  int failure = 0;
  layoutOverlay(game, frame);
  overlayDraw(setup.canvas, frame, failure);
  for (auto _ : state) {
    gpuCompositeOverlay(setup.device, setup.layer, overlayImage(setup.canvas));
    glFinish();
  }
}

void wholeOverlay(benchmark::State& state, const std::string& name) {
  const Game game = gameIn(name);
  OverlayFrame frame;
  int failure = 0;
  for (auto _ : state) {
    layoutOverlay(game, frame);
    overlayDraw(setup.canvas, frame, failure);
    gpuCompositeOverlay(setup.device, setup.layer, overlayImage(setup.canvas));
    glFinish();
  }
}

// Each step needs the one before it: the device is made from the window and the layer from the
// device. The first missing window or device ends the sequence with false.
bool open() {
  setup.window = windowCreate(u"Marvessa Quentos", {1280, 720}, {800, 496});
  if (setup.window == nullptr) return false;
  windowShow(setup.window);
  int failure = 0;
  setup.device = gpuCreate(setup.window, failure);
  if (setup.device == nullptr) return false;
  setup.canvas = overlayCreate(failure);
  setup.layer = gpuCreateOverlayLayer(setup.device, failure);
  return setup.canvas != nullptr && setup.layer != nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  if (!open()) {
    std::fprintf(stderr, "no window, device or overlay\n");
    return 1;
  }
  // "wanted" is the busiest screen: rain, police, health, weapon, crosshair and a notification.
  for (const std::string name : {"wanted", "on_foot_rain", "in_car"}) {
    // Four measurements for each of three states make twelve benchmarks. The name after the
    // function is handed on as its second argument.
    benchmark::RegisterBenchmark(("layout/" + name).c_str(), layoutOnly, name)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("layout+draw/" + name).c_str(), layoutAndDraw, name)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("upload+blend/" + name).c_str(), uploadAndBlend, name)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("whole/" + name).c_str(), wholeOverlay, name)->Unit(benchmark::kMicrosecond);
  }
  // Reads the library's own command line options, such as a filter, so it has to come before the
  // run.
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  // Released in the reverse of the order in which open() made them, so the layer goes before its
  // device and the device before its window.
  gpuDestroyOverlayLayer(setup.layer);
  overlayDestroy(setup.canvas);
  gpuDestroy(setup.device);
  windowDestroy(setup.window);
  return 0;
}
