// The order of the city's construction. Only the blocks and the avenue/hills step draw random
// numbers, so this order and the seed fix the whole city.

#include "city/city.h"
#include "city/places.h"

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
