// Sector partition of the city: a first pass gives every triangle its list and counts them, so
// the second pass copies each triangle once into a list sized ahead.

#include "render/render_local.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <span>
#include <utility>


namespace {

constexpr float kSectorSize = 64;
using SectorKey = std::pair<int, int>;  // cell index in x, then z

float extent(float a, float b, float c) { return std::max({a, b, c}) - std::min({a, b, c}); }

// The cell index of a coordinate sum of three vertices: sum / 3 / 64, the centre's cell.
int cellOf(float sum) { return static_cast<int>(std::floor(sum * 0.33333334f * 0.015625f)); }

bool isLarge(const Vertex* t) {
  return extent(t[0].position.x, t[1].position.x, t[2].position.x) > kSectorSize ||
         extent(t[0].position.z, t[1].position.z, t[2].position.z) > kSectorSize;
}

SectorKey keyOf(const Vertex* t) {
  return {cellOf(t[0].position.x + t[1].position.x + t[2].position.x),
          cellOf(t[0].position.z + t[1].position.z + t[2].position.z)};
}

SectorGeometry emptySector(std::size_t triangles) {
  constexpr float inf = std::numeric_limits<float>::infinity();
  SectorGeometry sector{{}, {inf, inf, inf}, {-inf, -inf, -inf}, {}};
  sector.vertices.reserve(3 * triangles);
  return sector;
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

}  // namespace

std::vector<SectorGeometry> buildSectors(const VertexList& city) {
  const std::size_t triangles = city.size() / 3;
  // Pass 1: the key of every triangle (the large list gets none) and the count per key.
  constexpr std::int32_t kLargeList = -1;
  std::vector<std::int32_t> listOf(triangles);
  std::vector<SectorKey> keys;
  std::map<SectorKey, std::int32_t> keyIndex;
  std::size_t largeCount = 0;
  // Neighbouring triangles mostly share a cell: remember the last one looked up.
  SectorKey lastKey{std::numeric_limits<int>::min(), 0};
  std::int32_t lastIndex = kLargeList;
  for (std::size_t t = 0; t < triangles; ++t) {
    const Vertex* triangle = &city[3 * t];
    if (isLarge(triangle)) {
      listOf[t] = kLargeList;
      ++largeCount;
      continue;
    }
    const SectorKey key = keyOf(triangle);
    if (key != lastKey) {
      const auto [entry, added] =
          keyIndex.try_emplace(key, static_cast<std::int32_t>(keys.size()));
      if (added) keys.push_back(key);
      lastKey = key;
      lastIndex = entry->second;
    }
    listOf[t] = lastIndex;
  }
  // Output slots: the large list first when it has triangles, then the keys ascending.
  std::vector<std::size_t> counts(keys.size());
  for (std::int32_t list : listOf) {
    if (list != kLargeList) ++counts[static_cast<std::size_t>(list)];
  }
  std::vector<SectorGeometry> sectors;
  sectors.reserve(keys.size() + 1);
  if (largeCount > 0) sectors.push_back(emptySector(largeCount));
  std::vector<std::size_t> slotOf(keys.size());
  for (const auto& [key, index] : keyIndex) {
    slotOf[static_cast<std::size_t>(index)] = sectors.size();
    sectors.push_back(emptySector(counts[static_cast<std::size_t>(index)]));
  }
  // Pass 2: every triangle in input order into its sector.
  for (std::size_t t = 0; t < triangles; ++t) {
    const std::size_t slot =
        listOf[t] == kLargeList ? 0 : slotOf[static_cast<std::size_t>(listOf[t])];
    append(sectors[slot], &city[3 * t]);
  }
  for (SectorGeometry& sector : sectors) sector.indices = meshIndices(std::as_bytes(std::span(sector.vertices)));
  return sectors;
}
