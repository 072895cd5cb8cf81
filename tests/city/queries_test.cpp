/*
 * Checks the functions that answer questions about the city or feed its construction: the random
 * sequence, footprint rectangles, ground height and whether a circle may stand at a point. The
 * collision and height tests run tables of points, many of them in pairs just either side of a
 * limit, so moving a border in the city shows up as one named point. Each failure in a table loop
 * prints its coordinates.
 */
#include <gtest/gtest.h>

#include <vector>

#include "city/city.h"

namespace {

TEST(NextRandom, XorshiftFromTheCitySeed) {
  VertexList vertices;
  std::vector<Footprint> footprints;
  std::vector<Float3> lamps;
  CityBuilder builder{vertices, footprints, lamps, 0xD5E3AE19u};
  // The result is the new state divided by 2^32: 0xA43B1F29 / 4294967296 is about 0.6415. Checking
  // the state too shows that each call advances it once.
  EXPECT_FLOAT_EQ(nextRandom(builder), 0.6415271162986755f);
  EXPECT_EQ(builder.rngState, 0xA43B1F29u);
  EXPECT_FLOAT_EQ(nextRandom(builder), 0.23470711708068848f);
  EXPECT_FLOAT_EQ(nextRandom(builder), 0.08687680959701538f);
  EXPECT_EQ(builder.rngState, 0x163D8FCCu);
  for (int k = 0; k < 10000; ++k) {
    const float r = nextRandom(builder);
    ASSERT_GE(r, 0);
    ASSERT_LT(r, 1);
  }
}

TEST(AddFootprint, AppendsTheRectangleAroundTheCentre) {
  VertexList vertices;
  std::vector<Footprint> footprints;
  std::vector<Float3> lamps;
  CityBuilder builder{vertices, footprints, lamps, 1};
  // Centre first, then full sizes: x is 10 ± 1 and z is -4 ± 3, giving -7 to -1.
  addFootprint(builder, 10, -4, 2, 6);
  ASSERT_EQ(footprints.size(), 1u);
  EXPECT_EQ(footprints[0].minX, 9);
  EXPECT_EQ(footprints[0].minZ, -7);
  EXPECT_EQ(footprints[0].maxX, 11);
  EXPECT_EQ(footprints[0].maxZ, -1);
}

TEST(GroundHeight, LevelsOfRoadKerbPavementAndQuay) {
  const struct {
    float x, z, height;
  } cases[] = {
      {8.2f, 8.2f, 0.162f},   {7.8f, 20, 0.132f},    {7.0f, 20, 0},      {-60, 3, 0},
      {200, 500, 0.185f},     {300, 0, 0},           {198.5f, 0, 0.185f}, {280, -90, 0.185f},
      {197, 40, 0},           {-100, 192, 0},        {-96, 96, 0.162f},  {56.2f, 40, 0.132f},
      {-32, -119.5f, 0.162f}, {-32, -135.5f, 0.132f}, {160, -136, 0.132f},
      {160, -135, 0},
      // under the wheels of the player's car
      {300, 0, 0}, {280, 0, 0.185f}, {198.5f, 40, 0.185f}, {20, 20, 0.162f}, {-20, 40, 0.162f},
      {7.7f, 20, 0.132f}, {20, -7.6f, 0.132f}, {3, 20, 0}, {64, 20, 0}, {100, 195, 0}, {-195, 20, 0},
  };
  for (const auto& c : cases) {
    // The y of 123 is far from every expected height, so the result must depend on x and z alone.
    EXPECT_FLOAT_EQ(groundHeight({c.x, 123, c.z}), c.height) << c.x << ", " << c.z;
  }
}

TEST(IsBlockedOutdoors, CityBoundsAndTheCustomsPierStrip) {
  // The limits apply to the edge of the circle, not its centre: at z 0, x 203.4 with radius 0.5
  // reaches 203.9 and is free, while 203.6 reaches 204.1 and is blocked. On the strip around z
  // -100 the same 203.6 is free, and the limit comes only after x 239.
  const struct {
    float x, z, radius;
    bool blocked;
  } cases[] = {
      {203.6f, 0, 0.5f, true},     {203.6f, -100, 0.5f, false}, {203.4f, 0, 0.5f, false},
      {239.0f, -100, 0.5f, false}, {239.3f, -100, 0.5f, true},  {210, -122.4f, 0.5f, false},
      {210, -122.6f, 0.5f, true},  {210, -72.4f, 0.5f, true},   {210, -73, 0.5f, false},
      {-203.4f, 0, 0.5f, false},   {-203.6f, 0, 0.5f, true},    {0, 201.6f, 0.5f, true},
      {0, -201.4f, 0.5f, false},   {205, -122.6f, 0.5f, true},
  };
  for (const auto& c : cases) {
    // The empty obstacle list leaves the bounds as the only reason to block.
    EXPECT_EQ(isBlockedOutdoors({}, {c.x, 0, c.z}, c.radius), c.blocked) << c.x << ", " << c.z;
  }
}

TEST(IsBlockedOutdoors, FootprintsGrowByTheRadiusWithStrictEdges) {
  // With radius 0.5 the first rectangle grows to x 9.5 to 12.5 and z 9.5 to 14.5. The second lies
  // away from it, so a hit there shows that the search goes past the first entry.
  const std::vector<Footprint> obstacles = {{10, 10, 12, 14}, {-5, -5, -4, -4}};
  const struct {
    float x, z;
    bool blocked;
  } cases[] = {
      {11, 12, true},      {9.51f, 12, true},  {9.5f, 12, false},   {12.5f, 12, false},
      {12.49f, 14.49f, true},  // square corners: the grown rectangle, not a rounded one
      {11, 9.5f, false},   {11, 14.5f, false}, {-4.6f, -4.6f, true}, {0, 0, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(isBlockedOutdoors(obstacles, {c.x, 0, c.z}, 0.5f), c.blocked) << c.x << ", " << c.z;
  }
}

TEST(IsBlocked, InteriorRoomAndTrueCircleAgainstFurniture) {
  // Values exactly representable in binary, so "touching" is exact.
  const std::vector<InteriorCollision> interiors = {
      {{313, -8, 327, 8}, {{315, -5.5f, 323, -4.5f}}},
  };
  // This footprint covers the whole room, so a free point inside proves that the outdoor obstacles
  // are ignored while an interior is active.
  const std::vector<Footprint> outdoors = {{310, -10, 330, 10}};
  // Walls and furniture treat contact differently. At x 313.25 the circle just touches the wall at
  // 313 and is free, but touching the furniture blocks. Off the corner, 0.2 in x and 0.2 in z make
  // a distance of about 0.283, more than 0.25.
  const struct {
    float x, z;
    bool blocked;
  } cases[] = {
      {320, -4.25f, true},     // exactly the radius from the front face: touching blocks
      {320, -4.0f, false},     {320, -5, true},
      {323.2f, -4.3f, false},  // off the corner diagonally: a circle, not a grown box
      {313.25f, 0, false},     {313.24f, 0, true},
      {326.75f, 7.75f, false}, {326.76f, 7.75f, true}, {320, 8, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(isBlocked(outdoors, interiors, 0, {c.x, 0, c.z}, 0.25f), c.blocked)
        << c.x << ", " << c.z;
  }
  // Index -1 means outdoors, so the footprint around the room blocks a point that the room itself
  // leaves free.
  EXPECT_TRUE(isBlocked(outdoors, interiors, -1, {320, 0, 0}, 0.3f));
  EXPECT_FALSE(isBlocked({}, interiors, -1, {20, 0, 20}, 0.3f));
  // Index 1 is one past the only interior and must still give an answer: blocked.
  EXPECT_TRUE(isBlocked(outdoors, interiors, 1, {320, 0, 0}, 0.3f));
}

}  // namespace
