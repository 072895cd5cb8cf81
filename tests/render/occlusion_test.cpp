// Culling by the city's solids and by the shadow's reach: what is hidden is culled, and every
// case where something could still show is kept.

#include <gtest/gtest.h>

#include <array>
#include <numbers>
#include <vector>

#include "render/render_local.h"

namespace {

using Box = std::array<float, 6>;

SolidVolume solid(float x0, float y0, float z0, float x1, float y1, float z1) { return {{x0, y0, z0}, {x1, y1, z1}}; }

// The view goes first in the product, the projection second. With +y as the up vector, eye and
// target must not lie on one vertical line.
Mat4 cameraAt(Float3 eye, Float3 target) {
  return multiply(lookAt(eye, target, {0, 1, 0}), perspective(std::numbers::pi_v<float> / 3, 16.0f / 9, 0.15f, 650));
}

// The box holds its least x, y, z, then its greatest; a false hidden means it must still be drawn.
struct ViewCase {
  const char* name;
  Float3 eye, target;
  std::vector<SolidVolume> solids;
  Box box;
  bool hidden;
};

TEST(Occlusion, CullsOnlyWhatTheSolidsHideFromTheCamera) {
  const Float3 eye{0, 1.7f, 0}, ahead{0, 1.7f, -10};
  // The base at 0.2 still covers boxes standing at 0: the line from the eye to the ground at z -35
  // crosses z -20 at 1.7 - 1.7 * 20 / 35 = 0.73.
  const SolidVolume facade = solid(-10, 0.2f, -30, 10, 20, -20);
  // Partial cover is not enough: beside the edge, the corner at x 20, z -35 is seen at 20 * 20 /
  // 35 = 11.4 on the facade's front, past its end at 10, though x 12 falls behind it.
  const std::vector<ViewCase> cases = {
      {"behind a facade", eye, ahead, {facade}, {-3, 0, -40, 3, 5, -35}, true},
      {"far behind a facade", eye, ahead, {facade}, {-8, 0, -400, 8, 15, -380}, true},
      {"in front of the facade", eye, ahead, {facade}, {-3, 0, -15, 3, 5, -12}, false},
      {"through a gap between buildings", eye, ahead,
       {solid(-20, 0.2f, -30, -0.5f, 20, -20), solid(0.5f, 0.2f, -30, 20, 20, -20)}, {-0.2f, 0, -40, 0.2f, 3, -39}, false},
      {"above a low roof", eye, ahead, {solid(-20, 0.2f, -30, 20, 3, -20)}, {-3, 10, -60, 3, 14, -55}, false},
      {"beside the facade's edge", eye, ahead, {facade}, {12, 0, -36, 20, 5, -35}, false},
      {"across the near plane", eye, ahead, {facade}, {-0.5f, 1.5f, -40, 0.5f, 1.9f, 0.05f}, false},
      {"behind a solid within a metre of the eye", {0, 1.7f, -19.5f}, {0, 1.7f, -30}, {facade}, {-3, 0, -40, 3, 5, -35},
       false},
      {"behind, with nothing solid in view", eye, ahead, {solid(-10, 0.2f, 20, 10, 20, 30)}, {-3, 0, -40, 3, 5, -35},
       false},
      {"just behind the facade's front, within the depth margin", eye, ahead, {facade},
       {-3, 0, -20.015f, 3, 5, -20.012f}, false},
  };
  for (const ViewCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new buffer for each case, or one case's solids would hide the next one's box.
    OcclusionBuffer buffer;
    drawSolids(buffer, c.solids, cameraAt(c.eye, c.target), c.eye);
    EXPECT_EQ(isHidden(buffer, c.box), c.hidden);
  }
}

// A character standing in the cross street beyond a building's corner: its radius cube reaches 2 m
// to each side and below the pavement, out past the building's outline as the eye sees it; its
// fitted box does not.
TEST(Occlusion, HidesACharacterBehindABuildingByItsFittedBox) {
  GpuMesh figure;
  figure.vertexCount = 3;
  figure.radius = 1.85f;
  figure.bounds = {-0.3f, 0, -0.2f, 0.3f, 1.8f, 0.2f};
  figure.posed = true;
  // The corner at x 12, z -22 sets the outline at 12 / 22 = 0.545 across per metre ahead. The
  // fitted box reaches 22.3 / 43.8 = 0.51, inside it; a cube of radius 1.85 reaches 23.85 / 42.15
  // = 0.57, outside.
  const DrawItem standing = placedItem(figure, 22, 0.185f, -44, 0);
  const Float3 eye{0, 3.2f, 0};
  OcclusionBuffer buffer;
  drawSolids(buffer, {{solid(-12, 0.18f, -40, 12, 14, -22)}}, cameraAt(eye, {0, 1.5f, -10}), eye);
  EXPECT_TRUE(isHidden(buffer, fittedItemBox(standing)));
  EXPECT_FALSE(isHidden(buffer, itemBox(standing)));
}

struct SunCase {
  const char* name;
  Box box;
  bool hidden;
};

TEST(Occlusion, CullsOnlyWhatTheSolidsHideFromTheSun) {
  // This points towards the sun, so shadows fall to -x and -z, a third of a metre each per metre
  // of height: the 20 m wall at x -10 shades the ground to about x -16.7.
  const Float3 sun = normalize({0.3f, 0.9f, 0.3f});
  const Mat4 sunVP = sunViewProjection({0, 0, 0}, sun, 2048);
  const std::vector<SolidVolume> solids = {solid(-10, 0.2f, -10, 10, 20, 10)};
  const std::vector<SunCase> cases = {
      {"on the ground in the building's shadow", {-13.75f, 0, -0.5f, -13.25f, 0.3f, 0.5f}, true},
      {"under the roof", {-1, 14, -1, 1, 14.5f, 1}, true},
      {"on the ground in the sun", {30, 0, 0, 32, 1, 2}, false},
      {"above the roof", {-2, 25, -2, 2, 26, 2}, false},
      {"on the sunny side of the wall", {10.5f, 0, -2, 11, 15, 2}, false},
  };
  OcclusionBuffer buffer;
  // Solids and sun are the same for every case, so one buffer is sized and filled once, then only
  // queried.
  buffer.width = buffer.height = 256;
  drawSolidsFromSun(buffer, solids, sunVP, 2048);
  for (const SunCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(isHidden(buffer, c.box), c.hidden);
  }
}

// Here true means keep, the opposite sense to hidden above.
struct CasterCase {
  const char* name;
  Float3 sun;
  Box box;
  bool seen;
};

TEST(ShadowCasters, KeepsEveryCasterWhoseShadowCanFallInView) {
  const Mat4 camera = cameraAt({0, 1.7f, 0}, {0, 1.7f, -10});
  // Shadows run 0.6 / 0.8 = 0.75 m along z per metre of height. With the sun behind, the 30 m
  // caster at z 5 throws its shadow to 5 - 22.5 = -17.5, ahead of the eye.
  const Float3 sunAhead = normalize({0, 0.8f, -0.6f}), sunBehind = normalize({0, 0.8f, 0.6f});
  const std::vector<CasterCase> cases = {
      {"behind the camera, shadow falling away", sunAhead, {-1, 0, 20, 1, 2, 22}, false},
      {"ahead of the camera", sunAhead, {-1, 0, -20, 1, 2, -18}, true},
      {"behind the camera, shadow falling into view", sunBehind, {-1, 0, 5, 1, 30, 7}, true},
      {"far to the side, shadow falling away", sunAhead, {200, 0, -5, 202, 2, -3}, false},
      {"just off the edge of the view, within the filter's reach", sunAhead, {-1, 0, 0.3f, 1, 1.2f, 0.6f}, true},
  };
  for (const CasterCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The receivers hold the camera's address, so the matrix must outlive them.
    const ShadowReceivers receivers{&camera, c.sun, 2048, 0};
    EXPECT_EQ(castsIntoView(c.box, receivers), c.seen);
  }
}

}  // namespace
