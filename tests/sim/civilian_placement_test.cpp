/*
 * Checks where placeCivilians puts walkers and plaza figures. Most tests use flat ground with few
 * or no obstacles, where position, size, speed and direction follow from a walker's index; one
 * block then shows how a route is shortened or dropped. The last test runs the built city with its
 * real ground height and checks rules instead of exact values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "city/city.h"
#include "sim/sim.h"

namespace {

float flatGround(Float3) { return 0; }

struct Placement {
  std::vector<Civilian> civilians;
  std::array<PlazaFigure, 6> figures{};
};

// Returns both outputs of one placement run. The list starts with one default entry, so the exact
// counts in the tests would be one too high if placeCivilians appended without clearing.
Placement place(const std::vector<Footprint>& obstacles, HeightFunction height = flatGround) {
  Placement p;
  p.civilians.push_back({});  // a stale entry must not survive
  placeCivilians(p.civilians, p.figures, obstacles, height);
  return p;
}

TEST(PlaceCivilians, OpenGroundGivesOneWalkerPerSegmentWithTheVariationValues) {
  const Placement p = place({});
  ASSERT_EQ(p.civilians.size(), 54u);  // 48 is only the reservation
  const Civilian& first = p.civilians[0];
  EXPECT_FLOAT_EQ(first.routeA.x, -137.1f);
  EXPECT_FLOAT_EQ(first.routeA.z, -118);
  EXPECT_FLOAT_EQ(first.routeB.z, -75);
  // The route is 43 m long and the start is a fraction of it: 0.18 + 0.29 = 0.47, so z = -118 +
  // 20.21 = -97.79.
  EXPECT_NEAR(first.pos.z, -118 + 43 * 0.47f, 1e-4f);  // 0.18 + 0.01 * 29
  EXPECT_EQ(first.variant, 0u);
  EXPECT_FALSE(first.towardB);
  EXPECT_FLOAT_EQ(first.heading, 0);  // facing -z, toward routeA
  EXPECT_FLOAT_EQ(first.size, 0.94f);
  EXPECT_FLOAT_EQ(first.strollSpeed, 1.12f);
  EXPECT_EQ(first.health, 100);
  EXPECT_FLOAT_EQ(first.home.z, first.pos.z);
  const Civilian& fifth = p.civilians[4];  // c = 4
  EXPECT_EQ(fifth.variant, 1u);
  EXPECT_TRUE(fifth.towardB);
  // The sign is dropped because a yaw of pi and one of -pi face the same way.
  EXPECT_NEAR(std::fabs(fifth.heading), std::numbers::pi_v<float>, 1e-6f);  // facing +z
  EXPECT_FLOAT_EQ(fifth.size, 0.94f + 0.013f * 1);                // (7 * 4) mod 9 = 1
  EXPECT_FLOAT_EQ(fifth.strollSpeed, 1.12f + 0.052f * 5);         // (3 * 4) mod 7 = 5
  EXPECT_FLOAT_EQ(fifth.walkPhase, 0.78f * 4);
  EXPECT_NEAR(fifth.pos.z - fifth.routeA.z, 43 * (0.18f + 0.01f * 41), 1e-4f);  // 177 mod 68
  const Civilian& quay = p.civilians[50];
  EXPECT_FLOAT_EQ(quay.routeA.x, 200.9f);
  EXPECT_FLOAT_EQ(quay.routeA.z, -164);
}

TEST(PlaceCivilians, AvenueSegmentsAtTheCentreHaveFixedStartsAndKinds) {
  const Placement p = place({});
  // a = 0 is the third street and b = 0 the third row: c = 2 * 10 + 2 * 2.
  const Civilian& west = p.civilians[24];
  const Civilian& east = p.civilians[25];
  EXPECT_FLOAT_EQ(west.routeA.x, -9.24f);
  EXPECT_FLOAT_EQ(east.routeA.x, 9.24f);
  // The two sides start at fixed fractions, 0.08 and 0.14, so z is 13.44 and 16.02 and not what
  // the index formula would give.
  EXPECT_NEAR(west.pos.z, 10 + 43 * 0.08f, 1e-4f);
  EXPECT_NEAR(east.pos.z, 10 + 43 * 0.14f, 1e-4f);
  EXPECT_EQ(west.variant, 2u);
  EXPECT_EQ(east.variant, 1u);
  EXPECT_FALSE(west.towardB);  // 24 mod 3 = 0
  EXPECT_TRUE(east.towardB);
}

TEST(PlaceCivilians, OnlyTheLongestFreeStretchOfAtLeastFiveMetres) {
  // First segment: x = -137.1, z -118..-75. Block z -100..-90 (grown by 0.34).
  const Placement split = place({{-138, -100, -136, -90}});
  ASSERT_EQ(split.civilians.size(), 54u);
  const Civilian& w = split.civilians[0];
  // Free before: -118..-100.34 (17.7 m); after: -89.66..-75 (14.7 m). The first is longer.
  EXPECT_FLOAT_EQ(w.routeA.z, -118);
  // The route must stop before the grown block, but may end up to about 0.76 m short of it.
  EXPECT_LT(w.routeB.z, -100.34f);
  EXPECT_GT(w.routeB.z, -101.1f);
  // Leave only 4 m free at the far end: no walker for that segment.
  const Placement none = place({{-138, -120, -136, -79.4f}});
  ASSERT_EQ(none.civilians.size(), 53u);
  // A dropped walker leaves no gap in the list, so the walker on the street's other side moves up
  // to index 0.
  EXPECT_FLOAT_EQ(none.civilians[0].routeA.x, -118.9f);
}

TEST(PlaceCivilians, PlazaFiguresStandBesideTheFountains) {
  const Placement p = place({});
  // The columns are x, z and model.
  const float expected[6][3] = {{23, 26, 3}, {41, 38, 4},    {151, -38, 3},
                                {169, -26, 4}, {-105, 90, 3}, {-87, 102, 4}};
  for (int m = 0; m < 6; ++m) {
    EXPECT_FLOAT_EQ(p.figures[m].pos.x, expected[m][0]);
    EXPECT_FLOAT_EQ(p.figures[m].pos.y, 0.18f);
    EXPECT_FLOAT_EQ(p.figures[m].pos.z, expected[m][1]);
    EXPECT_EQ(p.figures[m].model, static_cast<std::int64_t>(expected[m][2]));
    EXPECT_FLOAT_EQ(p.figures[m].phase, 1.7f * static_cast<float>(m));
    EXPECT_EQ(p.figures[m].heading, 0);
  }
}

TEST(PlaceCivilians, InTheCityEveryWalkerStartsFreeOnItsRoute) {
  CityGeometry city;
  buildCity(city);
  const Placement p = place(city.cityObstacles, groundHeight);
  // Buildings may cost some of the 54 possible walkers, so only a lower bound is checked.
  EXPECT_GE(p.civilians.size(), 40u);
  for (const Civilian& c : p.civilians) {
    // The radius 0.34 is the margin by which obstacles are grown when routes are cut.
    EXPECT_FALSE(isBlockedOutdoors(city.cityObstacles, c.pos, 0.34f)) << c.pos.x << ", " << c.pos.z;
    EXPECT_FLOAT_EQ(c.pos.y, groundHeight(c.pos));
    const Float3 route = c.routeB - c.routeA;
    EXPECT_GE(std::sqrt(dot(route, route)), 5);
  }
}

}  // namespace
