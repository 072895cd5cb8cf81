// The frame's maths: Direct3D-style right-handed matrices with depth 0..1, the row-vector object
// transform order, culling by outcodes.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "render/render_local.h"

namespace {

std::array<float, 4> clip(Float3 p, const Mat4& m) { return transform({p.x, p.y, p.z, 1}, m); }

TEST(FrameMath, LookAtPutsTheTargetStraightAheadOnMinusZ) {
  const Mat4 view = lookAt({10, 5, 20}, {10, 5, 0}, {0, 1, 0});
  const auto p = clip({10, 5, 0}, view);
  EXPECT_NEAR(p[0], 0, 1e-5);
  EXPECT_NEAR(p[1], 0, 1e-5);
  EXPECT_NEAR(p[2], -20, 1e-4);
  const auto right = clip({11, 5, 20}, view);  // +x is to the right when looking down -z
  EXPECT_NEAR(right[0], 1, 1e-5);
}

TEST(FrameMath, PerspectiveMapsNearToZeroAndFarToOne) {
  const Mat4 projection = perspective(std::numbers::pi_v<float> / 3, 16.0f / 9, 0.15f, 650);
  const auto nearPoint = clip({0, 0, -0.15f}, projection);
  const auto farPoint = clip({0, 0, -650}, projection);
  EXPECT_NEAR(nearPoint[2] / nearPoint[3], 0, 1e-5);
  EXPECT_NEAR(farPoint[2] / farPoint[3], 1, 1e-5);
  // The top edge of a 60 degree view at distance 1 is y = tan 30 degrees.
  const auto top = clip({0, std::tan(std::numbers::pi_v<float> / 6), -1}, projection);
  EXPECT_NEAR(top[1] / top[3], 1, 1e-5);
}

TEST(FrameMath, OrthographicMapsItsBoxToTheUnitCube) {
  const Mat4 projection = orthographic(124, 124, 5, 325);
  const auto corner = clip({62, -62, -5}, projection);
  EXPECT_NEAR(corner[0], 1, 1e-6);
  EXPECT_NEAR(corner[1], -1, 1e-6);
  EXPECT_NEAR(corner[2], 0, 1e-6);
  EXPECT_NEAR(clip({0, 0, -325}, projection)[2], 1, 1e-5);
}

TEST(FrameMath, InverseUndoesAViewProjection) {
  const Mat4 vp = multiply(lookAt({3, 2, 18}, {0, 1, 0}, {0, 1, 0}),
                           perspective(1.0f, 1.7f, 0.15f, 650));
  const Mat4 product = multiply(vp, inverse(vp));
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(product[i], identity()[i], 1e-4) << i;
}

TEST(FrameMath, ObjectTransformScalesThenPitchesThenYawsThenMoves) {
  DrawItem item;
  item.x = 10, item.y = 1, item.z = -4;
  item.scale = 2;
  item.yaw = std::numbers::pi_v<float> / 2;
  const Mat4 world = objectTransform(item);
  // The forward direction -z turns to (-sin yaw, 0, -cos yaw) = (-1, 0, 0), scaled by 2.
  const auto forward = clip({0, 0, -1}, world);
  EXPECT_NEAR(forward[0], 10 - 2, 1e-5);
  EXPECT_NEAR(forward[1], 1, 1e-5);
  EXPECT_NEAR(forward[2], -4, 1e-5);
  // Pitch before yaw: a nose raised by pitch stays raised after turning.
  item.scale = 1;
  item.pitch = std::numbers::pi_v<float> / 2;
  const auto nose = clip({0, 0, -1}, objectTransform(item));
  EXPECT_NEAR(nose[1], 1 + 1, 1e-5);
}

TEST(IsVisible, KeepsABoxStraddlingTheNearPlaneAndCullsOneBehind) {
  const Mat4 vp = multiply(lookAt({0, 1, 0}, {0, 1, -10}, {0, 1, 0}),
                           perspective(1.0f, 1.0f, 0.15f, 650));
  EXPECT_TRUE(isVisible({-0.5f, 0.5f, -0.3f, 0.5f, 1.5f, 0.1f}, vp));  // spans z = -0.15
  EXPECT_FALSE(isVisible({-1, 0, 2, 1, 2, 4}, vp));                    // behind the eye
  EXPECT_FALSE(isVisible({-1, 0, -700, 1, 2, -660}, vp));              // beyond far
  EXPECT_FALSE(isVisible({50, 0, -12, 52, 2, -10}, vp));               // far off to the right
  EXPECT_TRUE(isVisible({-100, -1, -20, 100, 0, -15}, vp));            // wider than the view
}

TEST(IsVisible, ItemsWithoutBoundsUseTheScaledRadiusCube) {
  GpuMesh mesh;
  mesh.radius = 1.6f;
  mesh.vertexCount = 3;
  mesh.bounds = {-0.3f, 0, -0.2f, 0.3f, 1.6f, 0.2f};
  DrawItem item;
  item.mesh = &mesh;
  item.x = 5;
  item.scale = 0.5f;
  item.scaleZ = 2;
  const auto box = itemBox(item);
  EXPECT_FLOAT_EQ(box[0], 5 - 2.0f);  // (1.6 + 0.4) * 0.5 * 2
  EXPECT_FLOAT_EQ(box[5], 2.0f);
  const std::array<float, 6> sector{1, 2, 3, 4, 5, 6};
  item.bounds = &sector;
  EXPECT_EQ(itemBox(item), sector);
  EXPECT_EQ(fittedItemBox(item), sector);
}

struct FittedCase {
  const char* name;
  DrawItem item;
  std::array<float, 6> expected;  // before the centimetre of padding
};

TEST(FittedItemBox, IsTheMeshBoxTurnedScaledMovedAndWidenedByThePose) {
  GpuMesh figure;  // a character 1.8 m tall, 0.6 m wide and 0.4 m deep, standing on its origin
  figure.vertexCount = 3;
  figure.radius = 1.85f;
  figure.bounds = {-0.3f, 0, -0.2f, 0.3f, 1.8f, 0.2f};
  figure.posed = true;
  GpuMesh crate;
  crate.vertexCount = 3;
  crate.radius = 1.2f;
  crate.bounds = {-1, 0, -0.5f, 1, 1, 0.5f};
  const float quarter = std::numbers::pi_v<float> / 2;
  DrawItem turned = placedItem(crate, 5, 1, -3, quarter);
  turned.scale = 2;
  DrawItem resting = placedItem(figure, 0, 0.185f, 0, 0);
  // At rest only the breathing moves a character: 11, 5 and 9 mm.
  const std::vector<FittedCase> cases = {
      {"a crate turned a quarter and doubled", turned, {5 - 1, 1, -3 - 2, 5 + 1, 3, -3 + 2}},
      {"a character at rest", resting, {-0.311f, 0.18f, -0.209f, 0.311f, 1.99f, 0.209f}},
  };
  for (const FittedCase& c : cases) {
    SCOPED_TRACE(c.name);
    const auto box = fittedItemBox(c.item);
    for (std::size_t i = 0; i < 6; ++i) EXPECT_NEAR(box[i], c.expected[i] + (i < 3 ? -0.01f : 0.01f), 1e-4f) << i;
  }
  // Walking at the longest stride and aiming, the feet step 0.40 of the stride forward and back,
  // and the aiming arm rises 0.25 and reaches 0.35 forward; the box still starts within 0.6 m of the
  // feet, not at the radius cube's 2 m below them.
  DrawItem striding = resting;
  striding.motionY = 1.72f;
  striding.motionZ = 1;
  const auto box = fittedItemBox(striding);
  EXPECT_LE(box[2], -0.2f - 0.40f * 1.72f - 0.35f);
  EXPECT_GE(box[5], 0.2f + 0.40f * 1.72f + 0.35f);
  EXPECT_GE(box[4], 0.185f + 1.8f + 0.25f);
  EXPECT_GT(box[1], 0.185f - 0.6f);
  EXPECT_LT(itemBox(striding)[1], 0.185f - 2);
}

}  // namespace
