#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "city/city_local.h"

namespace {

struct Scratch {
  VertexList vertices;
  std::vector<Footprint> footprints;
  std::vector<Float3> lamps;
  CityBuilder builder{vertices, footprints, lamps, 0x1234567u};
};

// Heights of the upper-floor window boxes (type 8, not the ground floor).
std::set<int> windowStoreys(const VertexList& vertices) {
  std::set<int> storeys;
  for (std::size_t k = 0; k < vertices.size(); k += 36) {
    const Vertex& v = vertices[k];
    if (v.material[3] != 8) continue;
    float y = 0;
    for (std::size_t i = 0; i < 36; ++i) y += vertices[k + i].position.y;
    y /= 36;
    if (y > 4) storeys.insert(static_cast<int>(std::lround(y * 100)));
  }
  return storeys;
}

TEST(Building, StoreysRunWhileBelowHeightMinusOne) {
  // 9.8 m: 5.05 and 8.17. 40 m: from 5.05 in steps of 3.12 while y < 39, so the last is 36.25
  // (eleven storeys; a twelfth at 39.37 would stand above h - 1).
  const struct {
    float height;
    std::size_t storeys;
    int last;
  } cases[] = {{9.8f, 2, 817}, {40, 11, 3625}, {8.0f, 1, 505}, {6.0f, 0, 0}};
  for (const auto& c : cases) {
    Scratch s;
    addBuilding(s.builder, 20, 20, 1, 1, c.height, false, 0);
    const std::set<int> storeys = windowStoreys(s.vertices);
    EXPECT_EQ(storeys.size(), c.storeys) << c.height;
    if (!storeys.empty()) {
      EXPECT_EQ(*storeys.rbegin(), c.last) << c.height;
    }
  }
}

TEST(Building, DrawsSizeThenTwoPerWindowPair) {
  const struct {
    bool shop;
    float height;
    int draws;
  } cases[] = {{false, 9.8f, 2 + 2 * 5 * 2}, {true, 9.8f, 2 + 2 * 7 * 2}, {true, 20, 2 + 2 * 7 * 5}};
  for (const auto& c : cases) {
    Scratch built, counted;
    addBuilding(built.builder, 0, 0, -1, 1, c.height, c.shop, 4);
    for (int k = 0; k < c.draws; ++k) nextRandom(counted.builder);
    EXPECT_EQ(built.builder.rngState, counted.builder.rngState) << c.shop << " " << c.height;
  }
}

TEST(Building, FootprintFromTheFirstTwoDraws) {
  Scratch built, drawn;
  addBuilding(built.builder, 100, -50, 1, -1, 12, false, 2);
  const float w = 18 + 4 * nextRandom(drawn.builder), d = 16 + 4 * nextRandom(drawn.builder);
  ASSERT_EQ(built.footprints.size(), 1u);
  EXPECT_FLOAT_EQ(built.footprints[0].minX, 100 - w / 2);
  EXPECT_FLOAT_EQ(built.footprints[0].maxZ, -50 + d / 2);
}

// Shop names as lettered: the emissive sign dots split by the plane they face.
TEST(Building, ShopSignsOnBothStreetFacesDiffer) {
  for (int style = 0; style < 8; ++style) {
    Scratch s;
    addBuilding(s.builder, 0, 0, 1, 1, 12, true, style);
    std::size_t facingZ = 0, facingX = 0;
    for (const Vertex& v : s.vertices) {
      if (v.material[2] != 0.68f || v.normal.y != 0) continue;
      if (v.normal.z == 1 && v.normal.x == 0) ++facingZ;
      if (v.normal.x == 1 && v.normal.z == 0) ++facingX;
    }
    // The light bar shares the sign surface: its +x and +z faces add 6 vertices each.
    EXPECT_GT(facingZ, 6u);
    EXPECT_GT(facingX, 6u);
    EXPECT_NE(facingZ, facingX) << "style " << style;
  }
}

TEST(NamedFacades, EntriesWithoutTheirBuildingAreSkipped) {
  Scratch s;
  addNamedFacades(s.builder);
  EXPECT_TRUE(s.vertices.empty());
  // A building of the right size at one entry gets its façade; a narrow one does not count.
  s.footprints.push_back({-30.25f, 10, -9.75f, 30});  // (-20, 20): 20.5 x 20
  s.footprints.push_back({-28, -52, -12, -36});    // (-20, -44): only 16 wide
  addNamedFacades(s.builder);
  ASSERT_FALSE(s.vertices.empty());
  for (const Vertex& v : s.vertices) {
    EXPECT_GT(v.position.z, 10) << "only the façade at z = 20 is built";
    EXPECT_GT(v.position.x, -9.8f);  // on and in front of the avenue face
  }
}

}  // namespace
