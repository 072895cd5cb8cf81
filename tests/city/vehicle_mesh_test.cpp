// Car bodies, damage variants, doors, plates, wheels, police details, weapons.


#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "city/city_local.h"

namespace {

// Compares raw bytes, so even a last-bit rounding difference fails. Both ranges must hold count
// vertices, which is why callers assert the sizes first.
bool sameBytes(const Vertex* a, const Vertex* b, std::size_t count) {
  return std::memcmp(a, b, count * sizeof(Vertex)) == 0;
}

// The fixed colour and material are the starting values behind the expected numbers in the crush
// test, such as 0.5 * 0.948172 for red.
Vertex vertexAt(Float3 p, Float3 n = {0, 0, 1}) {
  return Vertex{p, n, {0.5f, 0.4f, 0.3f}, {0.5f, 0.2f, 1, 15}, {0, 0}};
}

// Starts inside out, so the first vertex replaces both ends. An empty list stays inside out, with
// min above max.
struct Bounds {
  Float3 min{1e9f, 1e9f, 1e9f}, max{-1e9f, -1e9f, -1e9f};
};

Bounds boundsOf(const VertexList& list) {
  Bounds b;
  for (const Vertex& v : list) {
    b.min = {std::min(b.min.x, v.position.x), std::min(b.min.y, v.position.y),
             std::min(b.min.z, v.position.z)};
    b.max = {std::max(b.max.x, v.position.x), std::max(b.max.y, v.position.y),
             std::max(b.max.z, v.position.z)};
  }
  return b;
}

// The meshes are built once for the whole suite and shared, so tests must only read them; a change
// made in one would leak into the next.
class VehicleMeshTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { meshes = new VehicleMeshes(buildVehicleMeshes()); }
  static void TearDownTestSuite() { delete meshes; }
  static VehicleMeshes* meshes;
};
VehicleMeshes* VehicleMeshTest::meshes = nullptr;

TEST_F(VehicleMeshTest, VariantZeroIsTheUndamagedBody) {
  VertexList left, right, body;
  // The door lists have to be passed although they are not compared: they take the door vertices
  // out of the body, as in the player's mesh.
  DoorLists doors{left, right};
  addCarBody(body, kPaintTeal, false, &doors);
  ASSERT_EQ(meshes->playerBodies[0].size(), body.size());
  EXPECT_TRUE(sameBytes(meshes->playerBodies[0].data(), body.data(), body.size()));

  // Traffic variant 0 is the plain body followed by its four wheels.
  VertexList traffic;
  addCarBody(traffic, kPaintRed, false, nullptr);
  // With nine variants per paint, 18 = 2 * 9 is variant 0 of the third paint and 19 is its first
  // damaged one.
  const VertexList& zero = meshes->trafficBodies[18];
  ASSERT_EQ(zero.size(), traffic.size() + meshes->trafficWheels.size());
  EXPECT_TRUE(sameBytes(zero.data(), traffic.data(), traffic.size()));
  EXPECT_TRUE(sameBytes(zero.data() + traffic.size(), meshes->trafficWheels.data(),
                        meshes->trafficWheels.size()));
  EXPECT_EQ(meshes->trafficBodies[19].size(), traffic.size());  // damaged: no wheels
}

TEST_F(VehicleMeshTest, VariantEightCrushesBothEnds) {
  const Bounds whole = boundsOf(meshes->playerBodies[0]);
  const Bounds front = boundsOf(meshes->playerBodies[2]);  // front 2, rear 0
  // The variant number is front + 3 * rear, each level from 0 to 2, so 8 = 2 + 3 * 2. The front of
  // the car is at -z, so crushing it raises min.z.
  const Bounds both = boundsOf(meshes->playerBodies[8]);
  EXPECT_GT(front.min.z, whole.min.z + 0.2f);
  // Compared without a wide margin, because an end at level 0 must not move at all.
  EXPECT_FLOAT_EQ(front.max.z, whole.max.z);
  EXPECT_GT(both.min.z, whole.min.z + 0.2f);
  EXPECT_LT(both.max.z, whole.max.z - 0.2f);
}

TEST(DamageVariant, LeavesTheMiddleTheLevelZeroEndAndTheUnderside) {
  const VertexList body = {vertexAt({0.4f, 0.8f, 1.03f}), vertexAt({0.4f, 0.8f, -1.03f}),
                           vertexAt({0.4f, 0.8f, 0.5f}), vertexAt({0.4f, 0.26f, -2.0f}),
                           vertexAt({0.4f, 0.8f, 2.0f})};
  // Each vertex stays for its own reason: the first and last are at the rear, which has level 0;
  // the second and third are too near the middle; the fourth is far forward but too low, at y
  // 0.26.
  const VertexList crushed = damageVariant(body, 2, 0);
  ASSERT_EQ(crushed.size(), body.size());
  EXPECT_TRUE(sameBytes(crushed.data(), body.data(), body.size()));
}

TEST(DamageVariant, MovesCrushedVerticesByTheRule) {
  const VertexList body = {vertexAt({0.5f, 0.8f, -2.19f}), vertexAt({-0.3f, 0.5f, 1.6f})};
  // The front vertex, at level 2, moves about 0.72 towards the middle and rises by 0.28; the rear
  // one, at level 1, moves only about 0.08.
  const VertexList crushed = damageVariant(body, 2, 1);
  const Vertex& f = crushed[0];
  EXPECT_NEAR(f.position.x, 0.464924f, 1e-5f);
  EXPECT_NEAR(f.position.y, 1.077804f, 1e-5f);
  EXPECT_NEAR(f.position.z, -1.470074f, 1e-5f);
  const Vertex& r = crushed[1];
  EXPECT_NEAR(r.position.x, -0.302092f, 1e-5f);
  EXPECT_NEAR(r.position.y, 0.479196f, 1e-5f);
  EXPECT_NEAR(r.position.z, 1.521822f, 1e-5f);
  // The normal started as (0, 0, 1). Crushing tilts it by these x and y amounts, and it is then
  // brought back to unit length.
  const float length = std::sqrt(0.012957f * 0.012957f + 0.014936f * 0.014936f + 1);
  EXPECT_NEAR(r.normal.x, 0.012957f / length, 1e-5f);
  EXPECT_NEAR(r.normal.y, 0.014936f / length, 1e-5f);
  EXPECT_NEAR(r.color.x, 0.5f * 0.948172f, 1e-5f);
  EXPECT_NEAR(r.material[0], 0.534884f, 1e-5f);
  // The second material entry keeps its value, while the first rises and the third falls.
  EXPECT_NEAR(r.material[1], 0.2f, 1e-6f);
  EXPECT_NEAR(r.material[2], 0.891346f, 1e-5f);
}

// The swept shell's normals point away from the car's axis; the end caps face out along z.
TEST(CarShell, NormalsPointOutwards) {
  VertexList shell;
  vehicle::addCarShell(shell, kPaintTeal, nullptr);
  for (const Vertex& v : shell) {
    const Float3 n = v.normal, p = v.position;
    // Exact zeros in x and y pick out the end caps; their normal must have the same sign as their
    // z.
    if (n.x == 0 && n.y == 0) {
      EXPECT_GT(n.z * p.z, 0);
    } else {
      // The dot product in the x-y plane with the offset from an axis at height 0.6. An underside
      // vertex at y 0.3 with normal (0, -1) gives -1 * (0.3 - 0.6) = 0.3, which counts as outward.
      EXPECT_GT(n.x * p.x + n.y * (p.y - 0.6f), 0) << p.x << ", " << p.y << ", " << p.z;
    }
  }
}

TEST_F(VehicleMeshTest, DoorsHangBehindTheirHingesOnTheirOwnSide) {
  for (int i = 0; i < 2; ++i) {
    const VertexList& door = meshes->playerDoors[static_cast<std::size_t>(i)];
    ASSERT_FALSE(door.empty());
    const Bounds b = boundsOf(door);
    // Door vertices are stored relative to the hinge, so z starts near 0 there and grows towards
    // the rear. Turning the door about its own origin therefore swings it on the hinge.
    EXPECT_GT(b.min.z, -0.02f);
    EXPECT_LT(b.max.z, 1.87f);
    // Back in the body's frame the door stays on its side of the car.
    const float side = i == 0 ? -1.0f : 1.0f;
    for (const Vertex& v : door) ASSERT_GT((v.position.x + kDoorHinges[i].x) * side, 0.5f);
    // Each door panel quad is followed by its lining 0.055 further in, facing the other way.
    for (std::size_t k = 0; k < 6; ++k) {
      const Vertex& outer = door[k];
      const Vertex& inner = door[k + 6];
      // The sign follows the side: the left door's lining is shifted by +0.055 and the right one's
      // by -0.055, both towards the middle of the car.
      EXPECT_NEAR(inner.position.x - outer.position.x, -0.055f * side, 1e-5f);
      EXPECT_EQ(inner.position.z, outer.position.z);
      EXPECT_EQ(inner.normal.x, -outer.normal.x);
      EXPECT_EQ(inner.normal.y, -outer.normal.y);
    }
    EXPECT_EQ(door[6].color.x, vehicle::kDoorLining.red);
    EXPECT_EQ(door[6].material[0], vehicle::kDoorLining.roughness);
  }
  // The body keeps nothing of the door panels beside the sill.
  for (const Vertex& v : meshes->playerBodies[0]) {
    // This window in z and y is where the door panels were; whatever the body still has there must
    // lie less than 0.9 from the centre line.
    if (v.position.z > -0.9f && v.position.z < 0.88f && v.position.y > 0.45f &&
        v.position.y < 0.9f) {
      ASSERT_LT(std::abs(v.position.x), 0.9f) << v.position.z;
    }
  }
}

// "0618 SA" sits on each plate, clear of the blue band at the plate's left end.
TEST_F(VehicleMeshTest, PlateLetteringStaysOnThePlateBesideTheBand) {
  const struct {
    // The lettering stands 0.017 outside each plate. The band changes sign because left is taken
    // as seen by someone facing the plate: +x at the front, -x at the rear.
    float z, y, bandX;
  } plates[2] = {{-2.271f - 0.017f, 0.594f, 0.196f}, {2.143f + 0.017f, 0.62f, -0.196f}};
  for (const auto& plate : plates) {
    int dots = 0;
    for (const Vertex& v : meshes->playerBodies[0]) {
      // The lettering is recognised by its plane and its dark trim colour; everything else on the
      // body is skipped.
      if (std::abs(v.position.z - plate.z) > 1e-4f || v.color.x != vehicle::kDarkTrim.red) continue;
      ++dots;
      EXPECT_LT(std::abs(v.position.x), 0.215f);
      EXPECT_LT(std::abs(v.position.y - plate.y), 0.0525f);
      EXPECT_GT(std::abs(v.position.x - plate.bandX), 0.0205f);
    }
    // Without this count, a plate with no lettering would pass, since the loop would check
    // nothing.
    EXPECT_GT(dots, 0);
  }
}

TEST(Wheels, AxleAlongXOuterFaceTowardsTheSide) {
  for (int side : {-1, 1}) {
    const VertexList wheel = buildWheel(side);
    const Bounds b = boundsOf(wheel);
    // For side -1 the two ends are mirrored, so the longer reach, 0.1815, is always on the outside
    // and 0.122 faces the car.
    EXPECT_NEAR(side > 0 ? b.max.x : -b.min.x, 0.1815f, 1e-5f);
    EXPECT_NEAR(side > 0 ? -b.min.x : b.max.x, 0.122f, 1e-5f);
    for (const Vertex& v : wheel) ASSERT_LE(std::hypot(v.position.y, v.position.z), 0.39f + 1e-5f);
  }
}

TEST(Wheels, StaticSetStandsAtTheFourCorners) {
  VertexList set;
  addStaticWheels(set);
  const Float3 centres[4] = {
      {-0.91f, 0.4f, -1.39f}, {0.91f, 0.4f, -1.39f}, {-0.91f, 0.4f, 1.32f}, {0.91f, 0.4f, 1.32f}};
  for (const Float3 c : centres) {
    const auto near = std::count_if(set.begin(), set.end(), [&](const Vertex& v) {
      return std::abs(v.position.x - c.x) < 0.2f && std::abs(v.position.z - c.z) < 0.4f &&
             std::abs(v.position.y - c.y) < 0.4f;
    });
    // The four search boxes do not overlap, so a quarter of the vertices in each means that none
    // lies elsewhere.
    EXPECT_EQ(static_cast<std::size_t>(near), set.size() / 4);
  }
  // Axle height 0.4 less the wheel radius 0.39.
  EXPECT_NEAR(boundsOf(set).min.y, 0.01f, 1e-5f);
}

// POLICÍA reads from the front on the left door and from the rear on the right one, with the
// accent over the second I.
TEST_F(VehicleMeshTest, PoliceLetteringAndAccent) {
  const VertexList& body = meshes->policeBody;
  // Finds a dot by one of its corners, 0.010563 below and to the -z side of its centre. Rows count
  // downwards, so the accent has negative rows. Column 0 is at z -0.318 on the left door and 0.522
  // on the right, which makes both read from left to right.
  auto hasDot = [&](float s, int column, int row) {
    const float y = 0.658f - 0.021f * static_cast<float>(row);
    const float z = 0.102f + s * (0.42f - 0.021f * static_cast<float>(column));
    return std::any_of(body.begin(), body.end(), [&](const Vertex& v) {
      return std::abs(v.position.x - 0.985f * s) < 1e-5f &&
             std::abs(v.position.y - (y - 0.010563f)) < 1e-5f &&
             std::abs(v.position.z - (z - 0.010563f)) < 1e-5f && v.normal.x == s;
    });
  };
  for (float s : {-1.0f, 1.0f}) {
    EXPECT_TRUE(hasDot(s, 0, 0)) << s;    // top left of P
    EXPECT_TRUE(hasDot(s, 33, -2)) << s;  // accent
    EXPECT_TRUE(hasDot(s, 32, -1)) << s;
    EXPECT_FALSE(hasDot(s, 34, -2)) << s;
    // Letters start every 6 columns, 5 of dots and 1 blank. The seventh starts at column 36, so
    // its last is 40; row 6 is the lowest.
    EXPECT_TRUE(hasDot(s, 40, 6)) << s;  // bottom right of A
    EXPECT_FALSE(hasDot(s, 5, 0)) << s;  // the blank column after P
  }
}

TEST_F(VehicleMeshTest, LightBarLensesBlueLeftRedRight) {
  for (int i = 0; i < 2; ++i) {
    const VertexList& lens = meshes->policeLenses[static_cast<std::size_t>(i)];
    ASSERT_FALSE(lens.empty());
    for (const Vertex& v : lens) {
      // The factor turns both sides into one test: lens 0 must lie wholly at negative x, lens 1
      // wholly at positive x.
      ASSERT_LT(v.position.x * (i == 0 ? 1.0f : -1.0f), 0);
      ASSERT_EQ(v.material[2], 4.8f);
    }
    EXPECT_EQ(lens[0].color.z, i == 0 ? 1.0f : 0.16f);
  }
  // The police body carries its own wheels.
  EXPECT_NEAR(boundsOf(meshes->policeBody).min.y, 0.01f, 1e-5f);
}

TEST(Weapons, PointAlongMinusZWithinTheirPieces) {
  const struct {
    int kind;
    float minZ, maxZ, minY, maxY;
  } cases[] = {{1, -0.135f, 0.041f, -0.107f, 0.0485f}, {2, -0.452f, 0.192f, -0.113f, 0.082f}};
  for (const auto& c : cases) {
    // Both ends of y and z are pinned, so a moved or missing outer piece shows. Most of the length
    // lies at negative z: kind 2 reaches 0.452 forward and 0.192 back.
    const Bounds b = boundsOf(buildWeapon(c.kind));
    EXPECT_NEAR(b.min.z, c.minZ, 1e-4f) << c.kind;
    EXPECT_NEAR(b.max.z, c.maxZ, 1e-4f) << c.kind;
    EXPECT_NEAR(b.min.y, c.minY, 1e-4f) << c.kind;
    EXPECT_NEAR(b.max.y, c.maxY, 1e-4f) << c.kind;
  }
  // Kind 0 gives an empty mesh, so callers can ask for it without a special case.
  EXPECT_TRUE(buildWeapon(0).empty());
}

}  // namespace
