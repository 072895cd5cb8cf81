#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <utility>

#include "city/city.h"
#include "render/renderer.h"

namespace {

void addTriangle(VertexList& list, Float3 a, Float3 b, Float3 c, float tag = 0) {
  // The emission marks the triangle so the tests can follow it.
  for (Float3 p : {a, b, c}) {
    list.push_back({p, {0, 1, 0}, {0.5f, 0.5f, 0.5f}, {0.5f, 0, tag, 0}, {0, 0}});
  }
}

std::pair<int, int> keyOf(const Vertex* t) {
  const float cx = (t[0].position.x + t[1].position.x + t[2].position.x) / 3;
  const float cz = (t[0].position.z + t[1].position.z + t[2].position.z) / 3;
  return {static_cast<int>(std::floor(cx / 64)), static_cast<int>(std::floor(cz / 64))};
}

TEST(Sectors, LargeTrianglesFirstThenCellsByKeyInInputOrder) {
  VertexList list;
  addTriangle(list, {100, 0, 10}, {110, 0, 10}, {100, 5, 20}, 1);  // cell (1, 0)
  addTriangle(list, {-10, 0, -10}, {-5, 0, -10}, {-10, 0, -5}, 2);  // cell (-1, -1)
  addTriangle(list, {0, 0, 0}, {65, 0, 0}, {0, 0, 1}, 3);            // wider than 64 in x: large
  addTriangle(list, {10, 0, 100}, {12, 0, 100}, {10, 0, 102}, 4);    // cell (0, 1)
  addTriangle(list, {101, 0, 11}, {102, 0, 11}, {101, 2, 12}, 5);    // cell (1, 0) again
  addTriangle(list, {5, 0, 5}, {6, 0, 5}, {5, 0, 70}, 6);            // deeper than 64 in z: large
  addTriangle(list, {0, 0, 0}, {64, 0, 0}, {0, 0, 64}, 7);           // exactly 64: stays a cell
  list.push_back(list.front());                                        // incomplete, ignored
  const std::vector<SectorGeometry> sectors = buildSectors(list);
  ASSERT_EQ(sectors.size(), 5u);
  // Large list first; then (-1, -1), (0, 0) before (0, 1) — tag 7's centre lies in (0, 0) —
  // then (1, 0).
  ASSERT_EQ(sectors[0].vertices.size(), 6u);
  EXPECT_EQ(sectors[0].vertices[0].material[2], 3);
  EXPECT_EQ(sectors[0].vertices[3].material[2], 6);
  EXPECT_EQ(sectors[1].vertices[0].material[2], 2);
  EXPECT_EQ(sectors[2].vertices[0].material[2], 7);
  EXPECT_EQ(sectors[3].vertices[0].material[2], 4);
  ASSERT_EQ(sectors[4].vertices.size(), 6u);
  EXPECT_EQ(sectors[4].vertices[0].material[2], 1);
  EXPECT_EQ(sectors[4].vertices[3].material[2], 5);
  EXPECT_EQ(sectors[4].boundsMin.x, 100);
  EXPECT_EQ(sectors[4].boundsMax.x, 110);
  EXPECT_EQ(sectors[4].boundsMin.y, 0);
  EXPECT_EQ(sectors[4].boundsMax.y, 5);
  EXPECT_EQ(sectors[4].boundsMin.z, 10);
  EXPECT_EQ(sectors[4].boundsMax.z, 20);
  EXPECT_EQ(sectors[0].boundsMax.x, 65);
  EXPECT_EQ(sectors[0].boundsMax.z, 70);
}

TEST(Sectors, EmptyListGivesNoSectorsAndNoLargeSector) {
  EXPECT_TRUE(buildSectors({}).empty());
  VertexList small;
  addTriangle(small, {1, 0, 1}, {2, 0, 1}, {1, 0, 2});
  const std::vector<SectorGeometry> sectors = buildSectors(small);
  ASSERT_EQ(sectors.size(), 1u);
  EXPECT_EQ(sectors[0].vertices.size(), 3u);
}

// The whole city: every triangle lands in exactly one sector, inside that sector's bounds, and
// cells ascend by key after the large list.
TEST(Sectors, CityPartitionKeepsEveryTriangleWithinBounds) {
  CityGeometry city;
  buildCity(city);
  const std::vector<SectorGeometry> sectors = buildSectors(city.vertices);
  std::size_t total = 0;
  for (const SectorGeometry& s : sectors) {
    total += s.vertices.size();
    for (const Vertex& v : s.vertices) {
      ASSERT_GE(v.position.x, s.boundsMin.x);
      ASSERT_LE(v.position.x, s.boundsMax.x);
      ASSERT_GE(v.position.y, s.boundsMin.y);
      ASSERT_LE(v.position.z, s.boundsMax.z);
    }
  }
  EXPECT_EQ(total, city.vertices.size());
  // The ground slab is the very first triangle of the city and far wider than a sector.
  EXPECT_EQ(std::memcmp(&sectors[0].vertices[0], &city.vertices[0], sizeof(Vertex)), 0);
  for (std::size_t k = 2; k < sectors.size(); ++k) {
    EXPECT_LT(keyOf(sectors[k - 1].vertices.data()), keyOf(sectors[k].vertices.data()));
  }
}

}  // namespace
