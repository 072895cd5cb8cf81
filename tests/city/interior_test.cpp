// The three rooms: table, obstacles, lights, reachability, and furniture kept inside its
// footprints.

#include "city/city.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// x and z give the centre and the other two the full extents, so half of each lies on either side.
// The first café entry, z -4.8 with depth 0.94, spans z from -5.27 to -4.33.
struct Rect {
  float x, z, width, depth;  // relative to the room's origin
};

// Indexed by room. The order within a room is free, because the test searches for each rectangle.
const std::vector<Rect> kExpectedFootprints[3] = {
    {{-1.2f, -4.8f, 8.4f, 0.94f},
     {-3, -2.1f, 1.23f, 1.23f},
     {-3, 3.28f, 1.23f, 1.23f},
     {3, -2.1f, 1.23f, 1.23f},
     {3, 3.28f, 1.23f, 1.23f},
     {6.1f, 6.7f, 0.67f, 0.67f},
     {-6.18f, 5.8f, 0.67f, 0.67f}},
    {{-6.58f, 0.6f, 0.28f, 0.37f},
     {-2.23f, 0.6f, 0.28f, 0.37f},
     {0, -6.92f, 1.36f, 0.62f},
     {4.38f, -8.36f, 5.42f, 1.42f},
     {6.52f, 2.5f, 1.44f, 1.05f},
     {5.64f, -3.08f, 1.41f, 0.94f}},
    {{-1.52f, -3.54f, 5.2f, 1.02f},
     {-5.55f, -6.59f, 0.95f, 0.75f},
     {-4.5f, -6.59f, 0.95f, 0.75f},
     {4.78f, 0.4f, 2.49f, 0.73f},
     {-5.61f, 4.83f, 0.67f, 0.67f},
     {5.68f, 5.67f, 0.67f, 0.67f}},
};

// Only x is offset by the room's origin in the comparison; y and z are compared as they stand,
// which relies on every room's origin having z = 0.
struct ExpectedLight {
  Float3 offset;
  float red, green, blue, intensity;
};

// Unlike the footprints, these are compared index by index, so the order matters: the two lights
// at negative x first, and within each pair the smaller z first.
const ExpectedLight kExpectedLights[3][4] = {
    {{{-3.3f, 2.77f, -2.45f}, 1, 0.76f, 0.48f, 4.3f},
     {{-3.3f, 2.77f, 3.55f}, 1, 0.8f, 0.58f, 4.0f},
     {{3.3f, 2.77f, -2.45f}, 1, 0.76f, 0.48f, 4.3f},
     {{3.3f, 2.77f, 3.55f}, 1, 0.8f, 0.58f, 4.0f}},
    {{{-4.4f, 4.11f, -4.64f}, 0.82f, 0.92f, 1, 6.4f},
     {{-4.4f, 4.15f, 3.65f}, 0.9f, 0.97f, 1, 5.9f},
     {{4.4f, 4.11f, -4.64f}, 0.82f, 0.92f, 1, 6.4f},
     {{4.4f, 4.15f, 3.65f}, 0.9f, 0.97f, 1, 5.9f}},
    {{{-3.44f, 3.15f, -3.72f}, 0.94f, 0.96f, 1, 4.7f},
     {{-3.44f, 3.15f, 3.3f}, 1, 0.87f, 0.71f, 4.4f},
     {{3.44f, 3.15f, -3.72f}, 0.94f, 0.96f, 1, 4.7f},
     {{3.44f, 3.15f, 3.3f}, 1, 0.87f, 0.71f, 4.4f}},
};

// The edges count as inside, and a positive margin widens the rectangle on all four sides.
bool inside(const Footprint& f, Float3 p, float margin) {
  return p.x >= f.minX - margin && p.x <= f.maxX + margin && p.z >= f.minZ - margin &&
         p.z <= f.maxZ + margin;
}

// The test parameter is the room index, used alike for the info table, the meshes and the expected
// tables. The meshes are shared by all tests of the suite and handed out as const, so no test can
// affect another.
class InteriorTest : public testing::TestWithParam<int> {
 protected:
  // GoogleTest runs this once before the suite's first test, which spares a rebuild of the rooms
  // for each test.
  static void SetUpTestSuite() {
    for (int i = 0; i < 3; ++i) meshes[i] = buildInterior(i);
  }
  const InteriorInfo& info() const { return kInteriors[static_cast<std::size_t>(GetParam())]; }
  const InteriorMesh& mesh() const { return meshes[GetParam()]; }
  InteriorCollision collision() const { return interiorCollision(GetParam(), mesh()); }
  static InteriorMesh meshes[3];
};
InteriorMesh InteriorTest::meshes[3];

TEST_P(InteriorTest, ObstaclesAreTheFurnitureTable) {
  const std::vector<Rect>& expected = kExpectedFootprints[GetParam()];
  // Equal counts together with the search below also rule out surplus obstacles, as the expected
  // rectangles of a room are all different.
  ASSERT_EQ(mesh().footprints.size(), expected.size());
  for (const Rect& r : expected) {
    const float cx = info().origin.x + r.x, cz = info().origin.z + r.z;
    const bool found =
        std::any_of(mesh().footprints.begin(), mesh().footprints.end(), [&](const Footprint& f) {
          // The tolerance is needed because the rooms lie beyond x = 280, where neighbouring
          // floats are about 0.00003 apart and sums built in a different order may not match
          // exactly.
          return std::abs(f.minX - (cx - r.width / 2)) < 1e-4f &&
                 std::abs(f.maxX - (cx + r.width / 2)) < 1e-4f &&
                 std::abs(f.minZ - (cz - r.depth / 2)) < 1e-4f &&
                 std::abs(f.maxZ - (cz + r.depth / 2)) < 1e-4f;
        });
    EXPECT_TRUE(found) << "footprint at (" << r.x << ", " << r.z << ")";
  }
}

TEST_P(InteriorTest, RoomLightsFollowTheFixtures) {
  for (int i = 0; i < 4; ++i) {
    const ExpectedLight& e = kExpectedLights[GetParam()][i];
    const RoomLight& l = mesh().roomLights[static_cast<std::size_t>(i)];
    EXPECT_NEAR(l.position.x, info().origin.x + e.offset.x, 1e-4f) << "light " << i;
    EXPECT_NEAR(l.position.y, e.offset.y, 1e-4f) << "light " << i;
    EXPECT_NEAR(l.position.z, e.offset.z, 1e-4f) << "light " << i;
    EXPECT_FLOAT_EQ(l.red, e.red);
    EXPECT_FLOAT_EQ(l.green, e.green);
    EXPECT_FLOAT_EQ(l.blue, e.blue);
    EXPECT_FLOAT_EQ(l.intensity, e.intensity);
  }
}

// Each point is tested twice: as a walker of radius 0.32 through the collision code, then as a
// bare point directly against the rectangles, which does not depend on that code.
TEST_P(InteriorTest, CounterEntryAndExitPointsAreReachable) {
  const InteriorCollision c = collision();
  EXPECT_EQ(c.room.minX, info().room.minX);
  EXPECT_EQ(c.room.maxZ, info().room.maxZ);
  for (Float3 p : {info().counterPoint, info().entryPoint, info().exitPoint}) {
    EXPECT_FALSE(isBlockedIndoors(c, p, 0.32f)) << p.x << ", " << p.z;
    for (const Footprint& f : c.footprints) EXPECT_FALSE(inside(f, p, 0)) << p.x << ", " << p.z;
  }
  // The attendant stands behind the counter, on the far side from the counter point.
  EXPECT_LT(info().attendantPoint.z, info().counterPoint.z);
}

// Whatever rises from the floor inside the room (walls, skirting and door excluded) lies within
// a footprint, so nothing solid stands where a walker may pass.
TEST_P(InteriorTest, FurnitureOnTheFloorStaysInsideFootprints) {
  const VertexList& v = mesh().vertices;
  const Footprint& room = info().room;
  int checked = 0;
  for (std::size_t i = 0; i + 3 <= v.size(); i += 3) {
    float low = 1e9f, high = -1e9f;
    for (std::size_t k = i; k < i + 3; ++k) {
      low = std::min(low, v[k].position.y);
      high = std::max(high, v[k].position.y);
    }
    // Keeps only triangles that start at floor level and rise above it. A floor tile at y = 0
    // fails the second condition and a table top at 0.7 the first, so raised parts may overhang
    // their footprint.
    if (low > 0.02f || high <= 0.02f) continue;
    for (std::size_t k = i; k < i + 3; ++k) {
      const Float3 p = v[k].position;
      // Skips single corners in the 0.25 m strip along the walls, where skirting and door stand;
      // the triangle's other corners are still checked.
      if (p.x < room.minX + 0.25f || p.x > room.maxX - 0.25f || p.z < room.minZ + 0.25f ||
          p.z > room.maxZ - 0.25f)
        continue;
      ++checked;
      const bool covered = std::any_of(mesh().footprints.begin(), mesh().footprints.end(),
                                       [&](const Footprint& f) { return inside(f, p, 0.001f); });
      EXPECT_TRUE(covered) << "vertex at (" << p.x - info().origin.x << ", " << p.y << ", "
                           << p.z - info().origin.z << ")";
    }
  }
  // Without this the test would pass with nothing examined, for example if the filters above
  // rejected every triangle.
  EXPECT_GT(checked, 0);
}

// The half extents come from the maximum sides only and are applied both ways, so the room must be
// centred on its origin. The shell may reach 0.25 m beyond the room sideways, 0.26 below the floor
// and 0.28 above the wall height; the extra 1e-4 absorbs rounding.
TEST_P(InteriorTest, EverythingIsInsideTheShell) {
  const Float3 o = info().origin;
  const float hx = info().room.maxX - o.x, hz = info().room.maxZ - o.z;
  for (const Vertex& v : mesh().vertices) {
    ASSERT_LE(std::abs(v.position.x - o.x), hx + 0.25f + 1e-4f);
    ASSERT_LE(std::abs(v.position.z - o.z), hz + 0.25f + 1e-4f);
    ASSERT_GE(v.position.y, -0.26f - 1e-4f);
    ASSERT_LE(v.position.y, info().wallHeight + 0.28f + 1e-4f);
  }
  EXPECT_EQ(mesh().vertices.size() % 3, 0u);
}

// "SALIDA" glows on the plate above the exit door, facing into the room.
TEST_P(InteriorTest, ExitSignFacesIntoTheRoomOnItsPlate) {
  const Float3 o = info().origin;
  // The dots lie 0.146 m inward from the room's far z side, the sum of the two offsets.
  const float signZ = info().room.maxZ - 0.092f - 0.054f;
  int dots = 0;
  for (const Vertex& v : mesh().vertices) {
    // The sign is recognised solely by this exact material value, so any other piece of a room
    // using 1.35 would be held to the sign's position and fail.
    if (v.material[2] != 1.35f) continue;
    ++dots;
    EXPECT_EQ(v.normal.z, -1);
    EXPECT_NEAR(v.position.z, signZ, 1e-4f);
    EXPECT_LT(std::abs(v.position.x - o.x), 0.51f);
    EXPECT_LT(std::abs(v.position.y - 2.73f), 0.14f);
  }
  EXPECT_GT(dots, 0);
}

// The values index the three-element arrays above, so a further room needs those arrays and the
// loop in SetUpTestSuite extended as well.
INSTANTIATE_TEST_SUITE_P(Rooms, InteriorTest, testing::Values(0, 1, 2));

// Covers one past the last room and a negative index. The room lights are checked for zero
// intensity rather than for emptiness.
TEST(InteriorTable, IndexWithoutRoomGivesEmptyResult) {
  for (int index : {3, -1}) {
    const InteriorMesh mesh = buildInterior(index);
    EXPECT_TRUE(mesh.vertices.empty());
    EXPECT_TRUE(mesh.footprints.empty());
    EXPECT_TRUE(mesh.lightPoints.empty());
    for (const RoomLight& l : mesh.roomLights) EXPECT_EQ(l.intensity, 0);
  }
}

TEST(InteriorTable, CafeCounterFrontStopsAWalker) {
  const InteriorMesh cafe = buildInterior(0);
  const InteriorCollision c = interiorCollision(0, cafe);
  // The counter's front edge from the footprint table: -4.8 + 0.94 / 2 = -4.33. A walker of radius
  // 0.32 overlaps it from 0.31 away and clears it from 0.33.
  const float front = -4.33f;
  EXPECT_TRUE(isBlockedIndoors(c, {318.8f, 0, front + 0.31f}, 0.32f));
  EXPECT_FALSE(isBlockedIndoors(c, {318.8f, 0, front + 0.33f}, 0.32f));
  // The hanging lamps are the café's light points, at the room lights' positions.
  ASSERT_EQ(cafe.lightPoints.size(), 4u);
  // Only the heights are compared here; the count asserted above keeps the indexing within range.
  for (std::size_t i = 0; i < 4; ++i)
    EXPECT_EQ(cafe.lightPoints[i].y, cafe.roomLights[i].position.y);
}

}  // namespace
