// The solid volumes the buildings report lie inside their own drawn triangles: a line from any
// point outside the building to a point of the volume crosses one of the building's triangles
// before it reaches the volume.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <random>
#include <vector>

#include "city/city_local.h"

namespace {

struct D3 {
  double x, y, z;
};
D3 operator-(D3 a, D3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
D3 operator+(D3 a, D3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
D3 operator*(D3 a, double k) { return {a.x * k, a.y * k, a.z * k}; }
double dotOf(D3 a, D3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
D3 crossOf(D3 a, D3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
D3 d3(Float3 p) { return {p.x, p.y, p.z}; }

// The nearest parameter t in (0, 1] at which the segment from `from` to `to` meets a triangle of
// the list (Moller-Trumbore), if any.
std::optional<double> firstHit(const VertexList& vertices, D3 from, D3 to) {
  const D3 direction = to - from;
  std::optional<double> nearest;
  for (std::size_t t = 0; t + 2 < vertices.size(); t += 3) {
    const D3 a = d3(vertices[t].position), b = d3(vertices[t + 1].position), c = d3(vertices[t + 2].position);
    const D3 e1 = b - a, e2 = c - a;
    const D3 p = crossOf(direction, e2);
    const double determinant = dotOf(e1, p);
    if (std::fabs(determinant) < 1e-12) continue;
    const D3 s = from - a;
    const double u = dotOf(s, p) / determinant;
    if (u < 0 || u > 1) continue;
    const D3 q = crossOf(s, e1);
    const double v = dotOf(direction, q) / determinant;
    if (v < 0 || u + v > 1) continue;
    const double hit = dotOf(e2, q) / determinant;
    if (hit > 0 && hit <= 1 && (!nearest || hit < *nearest)) nearest = hit;
  }
  return nearest;
}

// Where the segment enters the box (parameter in [0, 1]), if it does.
std::optional<double> entry(const SolidVolume& box, D3 from, D3 to) {
  double enter = 0, leave = 1;
  const double lo[3] = {box.min.x, box.min.y, box.min.z}, hi[3] = {box.max.x, box.max.y, box.max.z};
  const double f[3] = {from.x, from.y, from.z}, d[3] = {to.x - from.x, to.y - from.y, to.z - from.z};
  for (int axis = 0; axis < 3; ++axis) {
    if (std::fabs(d[axis]) < 1e-15) {
      if (f[axis] < lo[axis] || f[axis] > hi[axis]) return std::nullopt;
      continue;
    }
    double t0 = (lo[axis] - f[axis]) / d[axis], t1 = (hi[axis] - f[axis]) / d[axis];
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    leave = std::min(leave, t1);
  }
  if (enter > leave) return std::nullopt;
  return enter;
}

struct BuildingKind {
  const char* name;
  std::function<void(CityBuilder&)> build;
};

// One of each kind that reports a volume: plain and shop buildings of low and tall heights, the
// styles with a stair hut and with balconies, and the clock tower.
const BuildingKind kKinds[] = {
    {"plain, low", [](CityBuilder& b) { addBuilding(b, 12, -20, 1, -1, 9.8f, false, 0); }},
    {"plain, stair hut", [](CityBuilder& b) { addBuilding(b, -44, 76, -1, 1, 18.4f, false, 4); }},
    {"shop with balconies", [](CityBuilder& b) { addBuilding(b, 20, 44, -1, -1, 16.7f, true, 2); }},
    {"shop, tall, stair hut", [](CityBuilder& b) { addBuilding(b, -20, -84, 1, 1, 39.0f, true, 1); }},
    {"clock tower", [](CityBuilder& b) { addClockTower(b); }},
};

TEST(SolidVolumes, LieBehindTheBuildingsOwnTrianglesFromEverySide) {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> unit(0, 1);
  for (const BuildingKind& kind : kKinds) {
    SCOPED_TRACE(kind.name);
    VertexList vertices;
    std::vector<Footprint> footprints;
    std::vector<Float3> lamps;
    std::vector<SolidVolume> solids;
    CityBuilder builder{vertices, footprints, lamps, 0x1234567u, &solids};
    kind.build(builder);
    ASSERT_FALSE(solids.empty());
    for (const SolidVolume& solid : solids) {
      const D3 lo = d3(solid.min), hi = d3(solid.max);
      const D3 centre = (lo + hi) * 0.5;
      for (int ray = 0; ray < 400; ++ray) {
        // From a point on a sphere well outside the building (above the ground as a camera is,
        // and also from below for the sun's far side) to a point of the volume, its faces and
        // edges included.
        const double polar = std::acos(2 * unit(random) - 1), around = 6.283185307 * unit(random);
        const D3 from = centre + D3{std::sin(polar) * std::cos(around), std::cos(polar),
                                    std::sin(polar) * std::sin(around)} * 80.0;
        D3 to{lo.x + (hi.x - lo.x) * unit(random), lo.y + (hi.y - lo.y) * unit(random),
              lo.z + (hi.z - lo.z) * unit(random)};
        if (ray % 2 == 0) to.x = unit(random) < 0.5 ? lo.x : hi.x;  // on a face
        if (ray % 4 == 0) to.y = unit(random) < 0.5 ? lo.y : hi.y;  // on an edge
        const std::optional<double> enters = entry(solid, from, to);
        ASSERT_TRUE(enters.has_value());
        const std::optional<double> hit = firstHit(vertices, from, to);
        ASSERT_TRUE(hit.has_value()) << "a line into the volume meets none of the building's triangles";
        // At least a centimetre in front of the volume along the line.
        const double length = std::sqrt(dotOf(to - from, to - from));
        EXPECT_LT(*hit * length, *enters * length - 0.01) << "ray " << ray;
      }
    }
  }
}

TEST(SolidVolumes, EveryBuildingOfTheCityGivesOneInsideItsFootprint) {
  CityGeometry city;
  buildCity(city);
  // The ordinary buildings (four on each of the 33 blocks without a plaza) and the tower's shaft
  // and belfry.
  ASSERT_EQ(city.solids.size(), 33u * 4 + 2);
  for (const SolidVolume& solid : city.solids) {
    const bool inside = std::any_of(city.cityObstacles.begin(), city.cityObstacles.end(), [&](const Footprint& f) {
      return solid.min.x > f.minX && solid.max.x < f.maxX && solid.min.z > f.minZ && solid.max.z < f.maxZ;
    });
    EXPECT_TRUE(inside) << solid.min.x << ", " << solid.min.z;
  }
}

}  // namespace
