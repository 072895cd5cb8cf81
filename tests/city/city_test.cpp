#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

#include "city/city.h"

namespace {

// One city for the whole suite: it is the same on every build.
const CityGeometry& city() {
  static const CityGeometry built = [] {
    CityGeometry c;
    buildCity(c);
    return c;
  }();
  return built;
}

bool isBuildingFootprint(const Footprint& f) {
  return f.maxX - f.minX >= 18 && f.maxX - f.minX <= 22 && f.maxZ - f.minZ >= 16 &&
         f.maxZ - f.minZ <= 20;
}

TEST(City, TwoBuildsAreByteIdentical) {
  CityGeometry again;
  buildCity(again);
  buildCity(again);  // building twice into one record replaces, never accumulates
  const CityGeometry& first = city();
  ASSERT_EQ(again.vertices.size(), first.vertices.size());
  EXPECT_EQ(std::memcmp(again.vertices.data(), first.vertices.data(),
                        first.vertices.size() * sizeof(Vertex)),
            0);
  ASSERT_EQ(again.cityObstacles.size(), first.cityObstacles.size());
  EXPECT_EQ(std::memcmp(again.cityObstacles.data(), first.cityObstacles.data(),
                        first.cityObstacles.size() * sizeof(Footprint)),
            0);
  EXPECT_EQ(first.vertices.size() % 3, 0u);
}

// The start-up log line reports this count; it moves only when the construction is changed on
// purpose (a shifted random draw changes building heights, hence storeys, and breaks it).
TEST(City, TriangleCountIsStable) {
  EXPECT_EQ(triangleCount(city().vertices), 290752u);
  EXPECT_EQ(city().cityObstacles.size(), 197u);
}

TEST(City, OrdinaryBuildingsStandOnTheirBlockQuarters) {
  int buildings = 0;
  for (const Footprint& f : city().cityObstacles) {
    if (!isBuildingFootprint(f)) continue;
    ++buildings;
    const float cx = (f.minX + f.maxX) / 2, cz = (f.minZ + f.maxZ) / 2;
    // Centres at block centre +-12, i.e. 64 k + 20 or 64 k + 44.
    const float rx = std::fmod(cx + 256, 64.0f), rz = std::fmod(cz + 256, 64.0f);
    EXPECT_TRUE(std::fabs(rx - 20) < 1e-3f || std::fabs(rx - 44) < 1e-3f) << cx;
    EXPECT_TRUE(std::fabs(rz - 20) < 1e-3f || std::fabs(rz - 44) < 1e-3f) << cz;
    // Walls stay on the pavement, clear of the kerb at 8 m from the street centre lines.
    EXPECT_GT(groundHeight({f.minX, 0, f.minZ}), 0.16f);
    EXPECT_GT(groundHeight({f.maxX, 0, f.maxZ}), 0.16f);
  }
  EXPECT_EQ(buildings, 132);
}

TEST(City, NoBuildingOnThePlazaBlocks) {
  const float plazas[3][2] = {{32, 32}, {-96, 96}, {160, -32}};
  for (const Footprint& f : city().cityObstacles) {
    if (!isBuildingFootprint(f)) continue;
    for (const auto& p : plazas) {
      EXPECT_FALSE(std::fabs((f.minX + f.maxX) / 2 - p[0]) < 32 &&
                   std::fabs((f.minZ + f.maxZ) / 2 - p[1]) < 32);
    }
  }
}

TEST(City, LampListInConstructionOrder) {
  const std::vector<Float3>& lamps = city().lampPositions;
  // 24 avenue lamps, 7 quay lamps, 5 terminal strips, the crane, 3 dock-façade lamps.
  ASSERT_EQ(lamps.size(), 40u);
  EXPECT_FLOAT_EQ(lamps[0].x, -7.04f);
  EXPECT_FLOAT_EQ(lamps[0].z, -173);
  EXPECT_FLOAT_EQ(lamps[1].z, -146);
  EXPECT_FLOAT_EQ(lamps[2].x, 7.04f);
  for (int k = 0; k < 24; ++k) {
    EXPECT_FLOAT_EQ(std::fabs(lamps[k].x), 7.04f);
    EXPECT_FLOAT_EQ(lamps[k].y, 5.36f);
  }
  EXPECT_FLOAT_EQ(lamps[24].x, 202.6f);
  EXPECT_FLOAT_EQ(lamps[24].z, -164);
  EXPECT_FLOAT_EQ(lamps[31].z, -69.9f);
  EXPECT_FLOAT_EQ(lamps[36].x, 237);
  EXPECT_FLOAT_EQ(lamps[39].x, 224.969f);
  EXPECT_FLOAT_EQ(lamps[39].z, -116.4f);
}

TEST(City, QuayRailingOpensOntoTheCustomsPier) {
  const std::vector<Footprint>& obstacles = city().cityObstacles;
  const std::vector<InteriorCollision> noInteriors;
  // Along the quay, the railing blocks the way to the water...
  EXPECT_TRUE(isBlocked(obstacles, noInteriors, -1, {205.8f, 0, 0}, 0.3f));
  EXPECT_TRUE(isBlocked(obstacles, noInteriors, -1, {205.8f, 0, -140}, 0.3f));
  // ...but at z between -123 and -72 the quay runs out onto the pier deck.
  for (float x = 199; x < 239; x += 0.5f) {
    EXPECT_FALSE(isBlocked(obstacles, noInteriors, -1, {x, 0, -80}, 0.3f)) << x;
  }
  EXPECT_FLOAT_EQ(groundHeight({230, 0, -80}), 0.185f);
}

TEST(City, FootprintsOfLandmarksBlockAndDecorationDoesNot) {
  const std::vector<Footprint>& obstacles = city().cityObstacles;
  const std::vector<InteriorCollision> none;
  const struct {
    float x, z;
    bool blocked;
  } cases[] = {
      {32, 32, true},         // fountain
      {-25, -169, true},      // clock tower
      {217.6f, -110, true},   // warehouse
      {234, -100, false},     // under the crane, between its feet
      {231, -104, true},      // a crane foot
      {216, -91, true},       // the lower container of the stack
      {23.2f, 37, true},      // café table
      {8.45f, -9, true},      // bollard
      {41, 32, false},        // plaza paving beside the fountain
      {0, 0, false},          // the avenue
      {11, 24, false},        // under the bus stop roof, in front of the bench
  };
  for (const auto& c : cases) {
    EXPECT_EQ(isBlocked(obstacles, none, -1, {c.x, 0, c.z}, 0.05f), c.blocked)
        << c.x << ", " << c.z;
  }
}

// Dashes are the marking boxes 3.9 m long; none is centred within 12 m of an intersection.
TEST(City, CentreDashesStayClearOfIntersections) {
  const VertexList& v = city().vertices;
  int dashes = 0;
  for (std::size_t k = 0; k + 36 <= v.size(); k += 36) {
    if (v[k].material[3] != 14) continue;
    float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f;
    for (std::size_t i = k; i < k + 36; ++i) {
      minX = std::min(minX, v[i].position.x), maxX = std::max(maxX, v[i].position.x);
      minZ = std::min(minZ, v[i].position.z), maxZ = std::max(maxZ, v[i].position.z);
    }
    const bool alongZ = std::fabs(maxZ - minZ - 3.9f) < 1e-3f;
    const bool alongX = std::fabs(maxX - minX - 3.9f) < 1e-3f;
    if (!alongZ && !alongX) continue;
    ++dashes;
    const float d = alongZ ? (minZ + maxZ) / 2 : (minX + maxX) / 2;
    EXPECT_GE(std::fabs(std::remainder(d, 64.0f)), 12) << d;
  }
  // Per line and direction 51 positions, 21 of them at or 8 m from an intersection.
  EXPECT_EQ(dashes, 7 * 2 * (51 - 21));
}

TEST(City, PlazaPlantersBlockButTheGridDoesNot) {
  const std::vector<InteriorCollision> none;
  const std::vector<Footprint>& obstacles = city().cityObstacles;
  EXPECT_TRUE(isBlocked(obstacles, none, -1, {-96 + 9, 0, 96 + 13}, 0.3f));
  EXPECT_TRUE(isBlocked(obstacles, none, -1, {160 - 9, 0, -32 - 13}, 0.3f));
  EXPECT_FALSE(isBlocked(obstacles, none, -1, {-96 + 12, 0, 96}, 0.3f));  // on a grid line
}

bool hasObstacle(const Footprint& expected) {
  return std::any_of(city().cityObstacles.begin(), city().cityObstacles.end(),
                     [&](const Footprint& f) {
                       return std::fabs(f.minX - expected.minX) < 1e-3f &&
                              std::fabs(f.minZ - expected.minZ) < 1e-3f &&
                              std::fabs(f.maxX - expected.maxX) < 1e-3f &&
                              std::fabs(f.maxZ - expected.maxZ) < 1e-3f;
                     });
}

TEST(City, LandmarkObstaclesAreTheListedRectangles) {
  const Footprint expected[] = {
      {205.66f, -205, 205.94f, -123},            // quay railing, south section
      {205.66f, -72, 205.94f, 205},              // quay railing, north section
      {-29.5f, -173.5f, -20.5f, -164.5f},        // clock tower
      {28.35f, 28.35f, 35.65f, 35.65f},          // Plaza Central fountain
      {21.805f, 18.265f, 24.195f, 19.735f},      // a plaza planter (x + 9p, z + 13q)
      {40.08f, 37.69f, 41.92f, 38.31f},          // a plaza bench
      {10.92f, 21.58f, 11.08f, 21.74f},          // bus stop post
      {12.59f, 21.65f, 12.81f, 26.35f},          // bus stop glass wall
      {11.755f, 22.61f, 12.485f, 25.59f},        // bus stop bench
      {198.805f, -69.865f, 199.235f, -69.435f},  // terminal column
      {204.005f, -69.03f, 204.335f, -62.17f},    // kiosk
      {201.885f, -53.785f, 203.955f, -53.195f},  // terminal bench
      {210.8f, -118.9f, 224.4f, -102.1f},        // warehouse
      {212.975f, -92.275f, 219.025f, -89.725f},  // the container under the stack
      {220.975f, -106.675f, 227.025f, -104.125f},  // container beside the warehouse
      {236.37f, -96.63f, 237.63f, -95.37f},      // crane foot
      {14.2f, 51.45f, 15.4f, 52.55f},            // stone planter
      {8.37f, -9.08f, 8.53f, -8.92f},            // bollard
      {21.31f, 20.1f, 21.41f, 20.9f},            // bicycle stand n = 3
      {22.645f, 40.845f, 23.755f, 41.955f},      // café table
  };
  for (const Footprint& f : expected) {
    EXPECT_TRUE(hasObstacle(f)) << f.minX << ", " << f.minZ << " .. " << f.maxX << ", " << f.maxZ;
  }
  // The stacked container has no footprint of its own: nothing at 2.43 m is recorded twice.
  const Footprint lower{212.975f, -92.275f, 219.025f, -89.725f};
  EXPECT_EQ(std::count_if(city().cityObstacles.begin(), city().cityObstacles.end(),
                          [&](const Footprint& f) {
                            return std::fabs(f.minX - lower.minX) < 1e-3f &&
                                   std::fabs(f.minZ - lower.minZ) < 1e-3f;
                          }),
            1);
}

// Tiles (type 13) cover both panels beside the avenue face of every named façade's building.
TEST(City, EveryNamedFacadeIsBuilt) {
  const float entries[8][2] = {{-20, -44}, {20, -44}, {-20, -20}, {20, -20},
                               {-20, 20},  {-20, 44}, {-20, 84},  {20, 84}};
  for (const auto& e : entries) {
    const auto building = std::find_if(
        city().cityObstacles.begin(), city().cityObstacles.end(), [&](const Footprint& f) {
          return std::hypot((f.minX + f.maxX) / 2 - e[0], (f.minZ + f.maxZ) / 2 - e[1]) <= 0.01f;
        });
    ASSERT_NE(building, city().cityObstacles.end()) << e[0] << ", " << e[1];
    const float face = e[0] < 0 ? building->maxX : building->minX;
    for (float u : {-7.12f, 7.12f}) {
      const bool found = std::any_of(city().vertices.begin(), city().vertices.end(),
                                     [&](const Vertex& v) {
                                       return v.material[3] == 13 &&
                                              std::fabs(v.position.x - face) < 0.3f &&
                                              std::fabs(v.position.z - (e[1] + u)) < 0.6f;
                                     });
      EXPECT_TRUE(found) << e[0] << ", " << e[1] << " panel " << u;
    }
  }
}

TEST(City, EverythingOutdoorsLiesWithinTheWorld) {
  for (const Vertex& v : city().vertices) {
    ASSERT_TRUE(std::isfinite(v.position.x) && std::isfinite(v.position.y) &&
                std::isfinite(v.position.z));
    ASSERT_TRUE(std::isfinite(v.normal.x) && std::isfinite(v.normal.y) &&
                std::isfinite(v.normal.z));
    // Nothing reaches the interiors east of x = 280 except the sea (the hills lie beyond -z).
    if (v.position.x > 280 && v.position.z > -230) {
      ASSERT_EQ(v.material[3], 6);
    }
  }
}

}  // namespace
