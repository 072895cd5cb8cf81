// The city as a whole: the order of its construction, its random generator and the world queries.

#include <algorithm>
#include <cmath>

#include "city/city_local.h"

// ----------------------------------------------------------------------------------------------
// The order of the city's construction. Only the blocks and the avenue/hills step draw random
// numbers, so this order and the seed fix the whole city.

namespace {

constexpr std::uint32_t kCitySeed = 0xD5E3AE19u;
// Room for the whole city ahead (it has about 864 000 vertices), so the list is never copied.
constexpr std::size_t kCityVertexReserve = 900000;

}  // namespace

void buildCity(CityGeometry& city) {
  city.vertices.clear();
  city.cityObstacles.clear();
  city.lampPositions.clear();
  city.solids.clear();
  city.vertices.reserve(kCityVertexReserve);
  CityBuilder builder{city.vertices, city.cityObstacles, city.lampPositions, kCitySeed, &city.solids};
  addGroundAndStreets(builder);
  addBlocks(builder);
  addAvenueLamps(builder);
  addHarbourEdge(builder);
  addTrafficLights(builder);
  addClockTower(builder);
  addHills(builder);
  addPlazaCentral(builder);
  addMaritimeTerminal(builder);
  addCustomsPier(builder);
  addPlazaCentralFurniture(city.vertices, city.cityObstacles);
  addNamedFacades(builder);
  addDockFacade(builder);
  VertexList storefronts;
  addJobStorefronts(storefronts);
  city.vertices.insert(city.vertices.end(), storefronts.begin(), storefronts.end());
}

// ----------------------------------------------------------------------------------------------
// The city's random generator, obstacle footprints and the two world queries.

void addFootprint(CityBuilder& builder, float cx, float cz, float width, float depth) {
  builder.footprints.push_back(
      {cx - width / 2, cz - depth / 2, cx + width / 2, cz + depth / 2});
}

float nextRandom(CityBuilder& builder) {
  std::uint32_t s = builder.rngState;
  s ^= s << 13;
  s ^= s >> 17;
  s ^= s << 5;
  builder.rngState = s;
  return static_cast<float>(s >> 8) * (1.0f / 16777216.0f);
}

float groundHeight(Float3 position) {
  const float x = position.x, z = position.z;
  if (x > 280) return 0;
  if (x >= 198.5f) return 0.185f;
  if (std::fabs(x) >= 192 || std::fabs(z) >= 192) return 0;
  // IEEE remainder: the distance to the nearest street centre line.
  const float dx = std::fabs(std::remainder(x, 64.0f));
  const float dz = std::fabs(std::remainder(z, 64.0f));
  if (dx > 8 && dz > 8) return 0.162f;
  if (dx > 7.45f && dz > 7.45f) return 0.132f;
  return 0;
}

// The update's hottest loop (two thirds of a frame on foot). Its start is kept on a cache line of
// its own, so that code changed elsewhere cannot shift the loop across a line boundary: a 16-byte
// shift measured 10 % slower.
[[gnu::aligned(64)]] bool isBlockedOutdoors(std::span<const Footprint> cityObstacles, Float3 position, float radius) {
  const float x = position.x, z = position.z, r = radius;
  // The customs pier strip is the only place walkable beyond the quay edge.
  const float limitX = (r - 123 < z && z < -72 - r) ? 239.7f : 204.0f;
  if (x > limitX - r || x < r - 204 || std::fabs(z) > 202 - r) return true;
  for (const Footprint& f : cityObstacles) {
    if (x > f.minX - r && x < f.maxX + r && z > f.minZ - r && z < f.maxZ + r) return true;
  }
  return false;
}

bool isBlockedIndoors(const InteriorCollision& interior, Float3 position, float radius) {
  const float x = position.x, z = position.z, r = radius;
  const Footprint& room = interior.room;
  if (x - r < room.minX || x + r > room.maxX || z - r < room.minZ || z + r > room.maxZ) return true;
  for (const Footprint& f : interior.footprints) {
    const float ex = x - std::clamp(x, f.minX, f.maxX);
    const float ez = z - std::clamp(z, f.minZ, f.maxZ);
    if (ex * ex + ez * ez <= r * r) return true;
  }
  return false;
}

bool isBlocked(std::span<const Footprint> cityObstacles,
               std::span<const InteriorCollision> interiors, std::int32_t interiorIndex,
               Float3 position, float radius) {
  if (interiorIndex < 0) return isBlockedOutdoors(cityObstacles, position, radius);
  // A room that was never built has no walkable floor.
  if (static_cast<std::size_t>(interiorIndex) >= interiors.size()) return true;
  return isBlockedIndoors(interiors[static_cast<std::size_t>(interiorIndex)], position, radius);
}
