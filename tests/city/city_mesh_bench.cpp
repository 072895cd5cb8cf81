// Start-up cost of the interiors and of every vehicle, item and officer mesh; part of the city
// benchmark program.

#include <benchmark/benchmark.h>

#include "city/city.h"

namespace {

// Takes the vertex count of a single build and derives the other counters from it: three vertices
// make one triangle, so 300 vertices give 100 triangles. Each benchmark calls this after its
// timing loop, which keeps the bookkeeping out of the measured time.
void report(benchmark::State& state, std::size_t vertices) {
  state.counters["vertices"] = static_cast<double>(vertices);
  state.counters["triangles"] = static_cast<double>(vertices / 3);
  state.counters["bytes"] = static_cast<double>(vertices * sizeof(Vertex));
}

void BM_BuildInteriors(benchmark::State& state) {
  std::size_t vertices = 0;
  for (auto _ : state) {
    // Resetting here makes the total that of one pass over the three rooms. Without it the count
    // would grow with the number of iterations.
    vertices = 0;
    for (int i = 0; i < 3; ++i) {
      InteriorMesh mesh = buildInterior(i);
      vertices += mesh.vertices.size();
      // Keeps the compiler from discarding a build whose vertices are otherwise unread.
      benchmark::DoNotOptimize(mesh.vertices.data());
    }
  }
  report(state, vertices);
}
BENCHMARK(BM_BuildInteriors)->Unit(benchmark::kMillisecond);

std::size_t countVertices(const VehicleMeshes& m) {
  std::size_t n =
      m.brakeLamps.size() + m.reverseLamps.size() + m.policeBody.size() + m.trafficWheels.size();
  // The two body arrays differ in length, so they are walked through plain pointers and the
  // pointer's identity picks the bound: 27 for traffic, 9 for the player. These bounds are
  // literals and must change together with the arrays.
  for (const auto* group : {m.trafficBodies.data(), m.playerBodies.data()})
    for (std::size_t i = 0; i < (group == m.trafficBodies.data() ? 27u : 9u); ++i)
      n += group[i].size();
  // The braced list deduces one element type, so these four members must share the same type.
  for (const auto& pair : {m.playerDoors, m.playerWheels, m.policeLenses, m.weapons})
    n += pair[0].size() + pair[1].size();
  return n;
}

void BM_BuildVehicleMeshes(benchmark::State& state) {
  std::size_t vertices = 0;
  for (auto _ : state) {
    VehicleMeshes meshes = buildVehicleMeshes();
    // Assigned rather than added, so the last iteration's count is what gets reported.
    vertices = countVertices(meshes);
    benchmark::DoNotOptimize(meshes.policeBody.data());
  }
  report(state, vertices);
}
BENCHMARK(BM_BuildVehicleMeshes)->Unit(benchmark::kMillisecond);

void BM_BuildItemMeshes(benchmark::State& state) {
  std::size_t vertices = 0;
  for (auto _ : state) {
    ItemMeshes items = buildItemMeshes();
    vertices = items.tracer.size() + items.muzzleFlash.size() + items.objectiveMarker.size() +
               items.parcel.size() + items.quayMast.size() + items.mastLight.size();
    benchmark::DoNotOptimize(items.parcel.data());
  }
  report(state, vertices);
}
BENCHMARK(BM_BuildItemMeshes)->Unit(benchmark::kMicrosecond);

// A stand-in for the civilian figure of the pack: 20 000 vertices of body-like ellipsoids.
VertexList syntheticCivilian() {
  VertexList figure;
  const Surface skin{0.8f, 0.6f, 0.5f, 0.72f, 0, 0, 7};
  addEllipsoid(figure, {0, 0.9f, 0}, {0.2f, 0.9f, 0.13f}, skin, 64, 48);
  addEllipsoid(figure, {0, 1.65f, 0}, {0.1f, 0.13f, 0.11f}, skin, 64, 30);
  addEllipsoid(figure, {0, 0.45f, 0}, {0.12f, 0.45f, 0.1f}, skin, 32, 16);
  return figure;
}

void BM_BuildOfficerFigure(benchmark::State& state) {
  // Built once before the loop, so the time covers only the officer's construction, and each
  // iteration starts from the same unchanged input.
  const VertexList civilian = syntheticCivilian();
  std::size_t vertices = 0;
  for (auto _ : state) {
    VertexList officer = buildOfficerFigure(civilian);
    vertices = officer.size();
    benchmark::DoNotOptimize(officer.data());
  }
  report(state, vertices);
}
BENCHMARK(BM_BuildOfficerFigure)->Unit(benchmark::kMillisecond);

}  // namespace
