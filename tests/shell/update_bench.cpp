// Speed of one frame update of normal play outdoors, on foot and driving, in the full city with
// the eight traffic cars; then a pursuit at five stars with every pedestrian walking close by,
// and the path field's rebuild on its own (with the allocations it makes).

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "city/city.h"
#include "shell/game.h"
#include "shell/shell.h"
#include "sim/sim.h"
#include "story/story.h"

// Every allocation of the program is counted, so a benchmark can report its own. GCC sees the
// replaced operators inlined into each other and takes malloc/free for a mismatch.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
std::atomic<long long> allocationCount{0};

void* operator new(std::size_t size) {
  allocationCount.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

// The game at the start position with the city built; the mouse counts as captured, so the
// update never asks a window for anything.
Game& startedGame() {
  static Game game;
  static const bool built = [] {
    buildCity(game.city);
    buildPoliceGrid(game.police.policeGrid, game.city.cityObstacles);
    placeCivilians(game.crowd.civilians, game.crowd.plazaFigures, game.city.cityObstacles, groundHeight);
    game.traffic.trafficCars = createTrafficCars();
    game.shell.mouseCaptured = true;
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
      game.player.inCar = inCar;
      game.camera.cameraYaw = inCar ? 0.0f : 3.14159f;
      game.input.keyDown['W'] = 1;
    }
    updateWithInput(game, input, 1.0f / 60);
    benchmark::DoNotOptimize(game.camera.cameraEye);
  }
}

void BM_UpdateOnFoot(benchmark::State& state) { runFrames(state, false); }
BENCHMARK(BM_UpdateOnFoot)->Unit(benchmark::kMicrosecond);

void BM_UpdateDriving(benchmark::State& state) { runFrames(state, true); }
BENCHMARK(BM_UpdateDriving)->Unit(benchmark::kMicrosecond);

// Every pedestrian on a 12 m route of the avenue's pavements within 60 m of the start.
void crowdAroundThePlayer(Game& game) {
  for (std::size_t k = 0; k < game.crowd.civilians.size(); ++k) {
    Civilian& c = game.crowd.civilians[k];
    const float x = k % 2 == 0 ? -9.24f : 9.24f, z = -50 + 2.1f * static_cast<float>(k / 2);
    c.routeA = {x, groundHeight({x, 0, z}), z};
    c.routeB = {x, groundHeight({x, 0, z + 12}), z + 12};
    c.pos = c.home = c.routeA;
    c.health = 100;
    c.frightTime = c.reactionDelay = c.pauseTime = 0;
  }
}

// Five stars with their three officers and two police cars around the walking player.
void startPursuit(Game& game) {
  returnToCheckpoint(game);
  crowdAroundThePlayer(game);
  raiseWanted(game, 5);
  for (int i = 0; i < 6000 && (game.police.policeOfficers.size() < 3 || game.police.policeCars.size() < 2); ++i) {
    game.combat.health = 100;
    game.police.policeContactTimer = 10;
    policeStep(game, 1.0f / 60);
  }
}

void BM_UpdatePursuitFiveStars(benchmark::State& state) {
  Game& game = startedGame();
  startPursuit(game);
  if (game.police.policeOfficers.size() < 3 || game.police.policeCars.size() < 2) state.SkipWithError("no full pursuit");
  FrameInput input;
  input.focused = true;
  game.camera.cameraYaw = 3.14159f;
  game.input.keyDown['W'] = 1;  // the player walks on, so the path field follows from cell to cell
  int frame = 0;
  long long walking = 0;
  const long long allocationsBefore = allocationCount.load();
  for (auto _ : state) {
    // Nobody is arrested and the walk stays on the avenue.
    game.combat.health = 100;
    if (++frame % 600 == 0) game.player.playerPos = {3, groundHeight({3, 0, 18}), 18};
    updateWithInput(game, input, 1.0f / 60);
    benchmark::DoNotOptimize(game.police.policeOfficers.data());
    for (const Civilian& c : game.crowd.civilians) walking += c.stride > 0.5f ? 1 : 0;
  }
  state.counters["officers"] = static_cast<double>(game.police.policeOfficers.size());
  state.counters["policeCars"] = static_cast<double>(game.police.policeCars.size());
  state.counters["stars"] = game.police.wantedLevel;
  state.counters["allocationsPerUpdate"] = benchmark::Counter(
      static_cast<double>(allocationCount.load() - allocationsBefore), benchmark::Counter::kAvgIterations);
  state.counters["walkingPedestrians"] = benchmark::Counter(static_cast<double>(walking), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_UpdatePursuitFiveStars)->Unit(benchmark::kMicrosecond);

// One rebuild of the field, alternating between two targets so each call floods the grid.
void BM_PathFieldRebuild(benchmark::State& state) {
  Game& game = startedGame();
  const Float3 targets[2] = {{3, 0, 18}, {-60, 0, -100}};
  int n = 0;
  const long long before = allocationCount.load();
  for (auto _ : state) {
    rebuildPathField(game.police.policeGrid, targets[n++ % 2]);
    benchmark::DoNotOptimize(game.police.policeGrid.distance.data());
  }
  state.counters["allocationsPerRebuild"] =
      benchmark::Counter(static_cast<double>(allocationCount.load() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PathFieldRebuild)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
