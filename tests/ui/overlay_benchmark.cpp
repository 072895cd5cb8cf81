// The overlay's cost per frame at 1280 × 720 on the real window: laying the heads-up display out,
// drawing it with Cairo and Pango, and uploading and blending it into the window's framebuffer
// (waited for with glFinish, as presenting would). Needs an X display.

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdio>

#include "hud_states.h"
#include "platform/gpu.h"
#include "platform/overlay.h"
#include "platform/window.h"
#include "ui/ui.h"

namespace {

struct Setup {
  PlatformWindow* window = nullptr;
  GpuDevice* device = nullptr;
  OverlayCanvas* canvas = nullptr;
  GpuOverlayLayer* layer = nullptr;
};

Setup setup;

// The busiest state: rain streaks, police, health, weapon, crosshair and a notification.
const Game& busyGame() {
  static Game game = [] {
    Game g;
    for (const HudState& state : hudStates())
      if (state.name == "wanted") state.set(g);
    g.renderer.width = 1280;
    g.renderer.height = 720;
    return g;
  }();
  return game;
}

void layoutOnly(benchmark::State& state) {
  OverlayFrame frame;
  for (auto _ : state) {
    layoutOverlay(busyGame(), frame);
    benchmark::DoNotOptimize(frame.primitives.data());
  }
  state.counters["primitives"] = static_cast<double>(frame.primitives.size());
}

void layoutAndDraw(benchmark::State& state) {
  OverlayFrame frame;
  int failure = 0;
  for (auto _ : state) {
    layoutOverlay(busyGame(), frame);
    overlayDraw(setup.canvas, frame, failure);
  }
}

void uploadAndBlend(benchmark::State& state) {
  OverlayFrame frame;
  int failure = 0;
  layoutOverlay(busyGame(), frame);
  overlayDraw(setup.canvas, frame, failure);
  for (auto _ : state) {
    gpuCompositeOverlay(setup.device, setup.layer, overlayImage(setup.canvas));
    glFinish();
  }
}

void wholeOverlay(benchmark::State& state) {
  OverlayFrame frame;
  int failure = 0;
  for (auto _ : state) {
    layoutOverlay(busyGame(), frame);
    overlayDraw(setup.canvas, frame, failure);
    gpuCompositeOverlay(setup.device, setup.layer, overlayImage(setup.canvas));
    glFinish();
  }
}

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
  benchmark::RegisterBenchmark("overlay/layout", layoutOnly)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("overlay/layout+draw", layoutAndDraw)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("overlay/upload+blend", uploadAndBlend)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("overlay/whole", wholeOverlay)->Unit(benchmark::kMicrosecond);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  gpuDestroyOverlayLayer(setup.layer);
  overlayDestroy(setup.canvas);
  gpuDestroy(setup.device);
  windowDestroy(setup.window);
  return 0;
}
