// Sector partition of the city: one pass, each triangle to its 64 m cell or the large list.

#include "render/sectors.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <utility>

namespace {

constexpr float kSectorSize = 64;

SectorGeometry emptySector() {
  constexpr float inf = std::numeric_limits<float>::infinity();
  return {{}, {inf, inf, inf}, {-inf, -inf, -inf}};
}

void append(SectorGeometry& sector, const Vertex* triangle) {
  for (int k = 0; k < 3; ++k) {
    const Float3 p = triangle[k].position;
    sector.boundsMin = {std::min(sector.boundsMin.x, p.x), std::min(sector.boundsMin.y, p.y),
                        std::min(sector.boundsMin.z, p.z)};
    sector.boundsMax = {std::max(sector.boundsMax.x, p.x), std::max(sector.boundsMax.y, p.y),
                        std::max(sector.boundsMax.z, p.z)};
  }
  sector.vertices.insert(sector.vertices.end(), triangle, triangle + 3);
}

float extent(float a, float b, float c) { return std::max({a, b, c}) - std::min({a, b, c}); }

// The cell index of a coordinate sum of three vertices: sum / 3 / 64, as the centre's cell.
int cellOf(float sum) {
  return static_cast<int>(std::floor(sum * 0.33333334f * 0.015625f));
}

}  // namespace

std::vector<SectorGeometry> buildSectors(const VertexList& city) {
  SectorGeometry large = emptySector();
  std::map<std::pair<int, int>, SectorGeometry> cells;
  for (std::size_t i = 0; i + 3 <= city.size(); i += 3) {
    const Vertex* t = &city[i];
    const Float3 a = t[0].position, b = t[1].position, c = t[2].position;
    if (extent(a.x, b.x, c.x) > kSectorSize || extent(a.z, b.z, c.z) > kSectorSize) {
      append(large, t);
      continue;
    }
    const std::pair<int, int> key{cellOf(a.x + b.x + c.x), cellOf(a.z + b.z + c.z)};
    auto [cell, added] = cells.try_emplace(key);
    if (added) cell->second = emptySector();
    append(cell->second, t);
  }
  std::vector<SectorGeometry> sectors;
  sectors.reserve(cells.size() + 1);
  if (!large.vertices.empty()) sectors.push_back(std::move(large));
  for (auto& [key, sector] : cells) sectors.push_back(std::move(sector));
  return sectors;
}
