// Speed of one frame update of normal play outdoors, on foot and driving, in the full city with
// the eight traffic cars.

#include <benchmark/benchmark.h>

#include "city/city.h"
#include "shell/game.h"
#include "shell/shell.h"
#include "sim/sim.h"
#include "story/story.h"

namespace {

// The game at the start position with the city built; the mouse counts as captured, so the
// update never asks a window for anything.
Game& startedGame() {
  static Game game;
  static const bool built = [] {
    buildCity(game.city);
    game.trafficCars = createTrafficCars();
    game.mouseCaptured = true;
    return true;
  }();
  (void)built;
  return game;
}

void runFrames(benchmark::State& state, bool inCar) {
  Game& game = startedGame();
  FrameInput input;
  input.focused = true;
  int frame = 0;
  for (auto _ : state) {
    // Back to the start now and then, so the walk or the drive stays on the avenue: the car
    // drives off along -z, the walker turns away from the parked car towards +z.
    if (frame++ % 240 == 0) {
      returnToCheckpoint(game);
      game.inCar = inCar;
      game.cameraYaw = inCar ? 0.0f : 3.14159f;
      game.keyDown['W'] = 1;
    }
    updateWithInput(game, input, 1.0f / 60);
    benchmark::DoNotOptimize(game.cameraEye);
  }
}

void BM_UpdateOnFoot(benchmark::State& state) { runFrames(state, false); }
BENCHMARK(BM_UpdateOnFoot)->Unit(benchmark::kMicrosecond);

void BM_UpdateDriving(benchmark::State& state) { runFrames(state, true); }
BENCHMARK(BM_UpdateDriving)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
