// Benchmarks of the city construction, its sector partition, the civilian placement and the
// blocking query. The allocation counter shows that the query never allocates.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "city/city.h"
#include "render/renderer.h"
#include "sim/sim.h"

namespace {

// Times the city code with Google Benchmark and replaces the global operator new, so that ordinary
// allocations add to one shared counter. The benchmarks take their input from a single city that
// builtCity makes on first use and keeps. BM_IsBlocked reads the counter around its timed loop and
// reports the difference.
std::atomic<long> allocations{0};

const CityGeometry& builtCity() {
  // A function-local static runs the lambda once, so later benchmarks reuse the city without
  // paying for its construction.
  static const CityGeometry city = [] {
    CityGeometry c;
    buildCity(c);
    return c;
  }();
  return city;
}

void BM_BuildCity(benchmark::State& state) {
  for (auto _ : state) {
    CityGeometry city;
    buildCity(city);
    benchmark::DoNotOptimize(city.vertices.data());
  }
  // Read after the loop because each timed city ends with its iteration; this also keeps the
  // counters out of the timing.
  const CityGeometry& city = builtCity();
  state.counters["triangles"] = static_cast<double>(triangleCount(city.vertices));
  state.counters["MB"] = static_cast<double>(city.vertices.size() * sizeof(Vertex)) / 1e6;
}
BENCHMARK(BM_BuildCity)->Unit(benchmark::kMillisecond);

void BM_BuildSectors(benchmark::State& state) {
  const CityGeometry& city = builtCity();
  std::size_t count = 0;
  for (auto _ : state) {
    const std::vector<SectorGeometry> sectors = buildSectors(city.vertices);
    count = sectors.size();
    benchmark::DoNotOptimize(sectors.data());
  }
  state.counters["sectors"] = static_cast<double>(count);
}
BENCHMARK(BM_BuildSectors)->Unit(benchmark::kMillisecond);

void BM_PlaceCivilians(benchmark::State& state) {
  const CityGeometry& city = builtCity();
  std::vector<Civilian> civilians;
  std::array<PlazaFigure, 6> figures{};
  for (auto _ : state) {
    placeCivilians(civilians, figures, city.cityObstacles, groundHeight);
    benchmark::DoNotOptimize(civilians.data());
  }
  state.counters["walkers"] = static_cast<double>(civilians.size());
}
BENCHMARK(BM_PlaceCivilians)->Unit(benchmark::kMillisecond);

// Points on a 0.7 m grid over the whole city, as walkers, the camera and police would ask.
void BM_IsBlocked(benchmark::State& state) {
  const CityGeometry& city = builtCity();
  const std::vector<InteriorCollision> interiors;
  std::vector<Float3> points;
  for (float x = -200; x < 236; x += 0.7f) {
    for (float z = -200; z < 200; z += 2.3f) points.push_back({x, 0, z});
  }
  // Benchmark arguments are integers, so the radius comes in hundredths: 34 gives 0.34 and 102
  // gives 1.02.
  const float radius = static_cast<float>(state.range(0)) / 100;
  std::size_t next = 0;
  long blocked = 0;
  // Taken after the points are stored, so that the vector's own growth is not counted.
  const long before = allocations.load();
  for (auto _ : state) {
    blocked += isBlocked(city.cityObstacles, interiors, -1, points[next], radius) ? 1 : 0;
    next = next + 1 == points.size() ? 0 : next + 1;
  }
  benchmark::DoNotOptimize(blocked);
  state.counters["allocations"] = static_cast<double>(allocations.load() - before);
  state.counters["obstacles"] = static_cast<double>(city.cityObstacles.size());
}
BENCHMARK(BM_IsBlocked)->Arg(34)->Arg(102);

}  // namespace

void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  // malloc may return null for zero bytes, which would look like a failure here, so such a request
  // asks for one byte.
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
// Memory from the operator new above comes from malloc, so both forms of delete must hand it to
// free.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

BENCHMARK_MAIN();
