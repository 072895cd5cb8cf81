/*
 * Builds small meshes with the shape functions and checks them vertex by vertex: position, normal,
 * colour, material and texture coordinates. The shape functions append to the list they are given,
 * so a second call's vertices start where the first call's end. Many expectations read fixed
 * indices, which makes the order of faces, triangles and corners part of what is checked, not just
 * the shape. Size assertions come before most of these reads, so a short list ends the test
 * instead of being indexed past its end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "city/city.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// The last four numbers differ from each other, as do the three colour bytes, so two swapped
// channels or material entries cannot go unnoticed.
const Surface kPaint = makeSurface(0x336699, 0.5f, 0.25f, 1.5f, 8);

// The tolerance applies to each component separately, not to the distance between the two points.
void expectNear(Float3 actual, Float3 expected, float tolerance = 1e-5f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Half the length of the cross product of two edges; v must point at three consecutive vertices.
float triangleArea(const Vertex* v) {
  const Float3 n = cross(v[1].position - v[0].position, v[2].position - v[0].position);
  return std::sqrt(dot(n, n)) / 2;
}

TEST(Surface, TableColourIsDividedBy255AndCopiedIntoEveryVertex) {
  VertexList list;
  addQuad(list, {0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1}, kPaint);
  for (const Vertex& v : list) {
    expectNear(v.color, {0x33 / 255.0f, 0x66 / 255.0f, 0x99 / 255.0f});
    EXPECT_EQ(v.material, (std::array<float, 4>{0.5f, 0.25f, 1.5f, 8}));
  }
}

TEST(Box, FacesComeInNormalOrderWithCornerOrderAndTextureCoordinates) {
  VertexList list;
  addBox(list, {10, 1, 20}, {2, 4, 6}, kPaint);
  ASSERT_EQ(list.size(), 36u);
  const Float3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (int f = 0; f < 6; ++f) {
    for (int k = 0; k < 6; ++k) expectNear(list[6 * f + k].normal, normals[f]);
  }
  // +x face: t = (0, 0, 1), b = n x t = (0, -1, 0); first corner n - t - b.
  expectNear(list[0].position, {11, 3, 17});
  // With centre (10, 1, 20) and half sizes (1, 2, 3), the corners go on as n + t - b, n + t + b
  // and n - t + b. Going from the first corner to this one changes only the sign of t, so z moves
  // from 17 to 23.
  expectNear(list[1].position, {11, 3, 23});
  expectNear(list[2].position, {11, -1, 23});
  expectNear(list[5].position, {11, -1, 17});
  // The corners run 0, 1, 2 and 0, 2, 3, so index 5 is the fourth corner and has texture
  // coordinate (0, 1).
  const float uv[6][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 0}, {1, 1}, {0, 1}};
  for (int f = 0; f < 6; ++f) {
    for (int k = 0; k < 6; ++k) {
      EXPECT_EQ(list[6 * f + k].texcoord, (std::array<float, 2>{uv[k][0], uv[k][1]}));
    }
  }
  // +y face: t = (1, 0, 0), b = (0, 0, -1): the first corner lies at -x, +z.
  expectNear(list[12].position, {9, 3, 23});
}

TEST(Box, YawTurnsSizeAndNormals) {
  VertexList list;
  // A quarter turn swaps the horizontal sizes: x spans 5 ± 2, that is 3 to 7, and z spans -3 ± 1,
  // that is -4 to -2.
  addBox(list, {5, 0.5f, -3}, {2, 1, 4}, kPaint, kPi / 2);
  float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f;
  for (const Vertex& v : list) {
    minX = std::min(minX, v.position.x), maxX = std::max(maxX, v.position.x);
    minZ = std::min(minZ, v.position.z), maxZ = std::max(maxZ, v.position.z);
  }
  EXPECT_NEAR(minX, 3, 1e-5f);
  EXPECT_NEAR(maxX, 7, 1e-5f);
  EXPECT_NEAR(minZ, -4, 1e-5f);
  EXPECT_NEAR(maxZ, -2, 1e-5f);
  // The extents would be the same for a turn the other way; only the normals settle the sign. A
  // positive yaw takes +x to -z.
  expectNear(list[0].normal, {0, 0, -1});
  expectNear(list[24].normal, {1, 0, 0});  // the +z face turns to +x
}

TEST(Frustum, SegmentsGiveTwelveVerticesEachAndNothingBelowOne) {
  VertexList list;
  addFrustum(list, {0, 0, 0}, 1, 1, 2, kPaint, 0);
  addFrustum(list, {0, 0, 0}, 1, 1, 2, kPaint, -3);
  EXPECT_TRUE(list.empty());
  addFrustum(list, {0, 0, 0}, 1, 0.5f, 2, kPaint, 7);
  // 7 segments of 12 vertices: 6 for the side, 3 for the top cap and 3 for the bottom cap.
  EXPECT_EQ(list.size(), 84u);
}

TEST(Frustum, FirstSegmentEmitsSidesThenTopThenBottomCap) {
  VertexList list;
  addFrustum(list, {1, 2, 3}, 2, 1, 4, kPaint, 4);
  ASSERT_EQ(list.size(), 48u);
  // The given point is the middle of the axis: y 2 with height 4 spans 0 to 4. Four segments put
  // the first two rim points at angles 0 and 90 degrees, so the bottom radius 2 gives (3, 0, 3)
  // and (1, 0, 5), and the top radius 1 gives t0 and t1.
  const Float3 b0{3, 0, 3}, b1{1, 0, 5}, t0{2, 4, 3}, t1{1, 4, 4};
  const Float3 expected[12] = {b0, t0, t1, b0, t1, b1, {1, 4, 3}, t1, t0, {1, 0, 3}, b0, b1};
  for (int k = 0; k < 12; ++k) expectNear(list[k].position, expected[k]);
  // Side normal: normalize(cos, (rb - rt) / H, sin) = normalize(1, 0.25, 0) at angle 0.
  expectNear(list[0].normal, normalize({1, 0.25f, 0}));
  // Index 2 is t1, at 90 degrees. Its normal differs from that of index 0 in the same triangle, so
  // side normals belong to the corner, not to the flat face.
  expectNear(list[2].normal, normalize({0, 0.25f, 1}));
  for (int k = 6; k < 9; ++k) expectNear(list[k].normal, {0, 1, 0});
  for (int k = 9; k < 12; ++k) expectNear(list[k].normal, {0, -1, 0});
  for (const Vertex& v : list) EXPECT_EQ(v.texcoord, (std::array<float, 2>{0, 0}));
}

TEST(Frustum, EqualRadiiGiveHorizontalSideNormals) {
  VertexList list;
  addFrustum(list, {0, 0, 0}, 0.7f, 0.7f, 3, kPaint, 9);
  for (std::size_t s = 0; s < 9; ++s) {
    // Only the first six vertices of a segment are sides; the other six are caps, whose normals
    // are vertical.
    for (std::size_t k = 0; k < 6; ++k) {
      EXPECT_EQ(list[12 * s + k].normal.y, 0);
      EXPECT_NEAR(std::hypot(list[12 * s + k].normal.x, list[12 * s + k].normal.z), 1, 1e-6f);
    }
  }
}

TEST(Ellipsoid, EmitsSixVerticesPerSliceAndStackInOrder) {
  VertexList list;
  // The return value is 8, the slice count here, not the 192 vertices appended.
  EXPECT_EQ(addEllipsoid(list, {0, 5, 0}, {2, 1, 3}, kPaint, 8, 4), 8);
  ASSERT_EQ(list.size(), 6u * 8 * 4);
  // First quad: P(0,0), P(1,1), P(0,1), P(0,0), P(1,0), P(1,1); stack 0 starts at the top pole.
  const float s = std::sin(kPi / 4), c = std::cos(kPi / 4);
  expectNear(list[0].position, {0, 6, 0});
  // This is P(1, 1), one stack down and one slice round, both 45 degrees: the offsets from the
  // centre are 2 * 0.5 = 1, about 0.707 and 3 * 0.5 = 1.5.
  expectNear(list[1].position, {2 * s * c, 5 + c, 3 * s * s});
  expectNear(list[4].position, {2 * s, 5 + c, 0});
  // The normal is the offset divided by the squared radii, then normalised: 2s / 4 = s / 2 in x
  // and c / 1 in y. Normalising the offset itself would tilt it wrongly on unequal radii.
  expectNear(list[4].normal, normalize({s / 2, c, 0}));
  expectNear(list.back().position, {0, 4, 0});
  EXPECT_EQ(addEllipsoid(list, {0, 0, 0}, {1, 1, 1}, kPaint, 0, 4), 0);
  EXPECT_EQ(list.size(), 6u * 8 * 4);
}

TEST(Ellipsoid, OneStackDegeneratesToZeroAreaTriangles) {
  VertexList list;
  addEllipsoid(list, {0, 0, 0}, {1, 2, 1}, kPaint, 6, 1);
  ASSERT_EQ(list.size(), 36u);
  // With a single stack both rings shrink to the poles, so a triangle has no more than two
  // distinct corners. The vertices are still emitted, and the tolerance allows for the sine of a
  // rounded pi.
  for (std::size_t t = 0; t < list.size(); t += 3) EXPECT_NEAR(triangleArea(&list[t]), 0, 1e-6f);
}

TEST(Quad, KeepsCornerOrderAndThePassedNormal) {
  VertexList list;
  const Float3 p[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  // The corners wind so that their cross product points to +z; passing -z shows that the normal is
  // taken as given and not computed from them.
  addQuad(list, p[0], p[1], p[2], p[3], {0, 0, -1}, kPaint);
  ASSERT_EQ(list.size(), 6u);
  const int order[6] = {0, 1, 2, 0, 2, 3};
  for (int k = 0; k < 6; ++k) {
    expectNear(list[k].position, p[order[k]]);
    expectNear(list[k].normal, {0, 0, -1});
  }
}

TEST(Beam, SquarePrismAroundTheAxisWithOutwardNormals) {
  VertexList vertices;
  std::vector<Footprint> footprints;
  std::vector<Float3> lamps;
  CityBuilder builder{vertices, footprints, lamps, 1};
  const Float3 from{1, 2, 3}, to{4, 6, 3};  // axis (0.6, 0.8, 0)
  addBeam(builder, from, to, 0.2f, kPaint);
  ASSERT_EQ(vertices.size(), 36u);
  const Float3 axis{0.6f, 0.8f, 0};
  for (std::size_t k = 0; k < 24; ++k) {
    const Float3 offset = vertices[k].position - from;
    // Removing the part along the axis leaves the distance from the axis, which for a corner of a
    // 0.2 square is half its diagonal, about 0.141.
    const Float3 radial = offset - axis * dot(offset, axis);
    EXPECT_NEAR(std::sqrt(dot(radial, radial)), 0.1f * std::sqrt(2.0f), 1e-5f);
    EXPECT_NEAR(dot(vertices[k].normal, axis), 0, 1e-5f);
    EXPECT_GT(dot(vertices[k].normal, radial), 0);
  }
  // After the 24 side vertices comes the cap at the start point, facing backwards, and then the
  // one at the end.
  for (std::size_t k = 24; k < 30; ++k) {
    expectNear(vertices[k].normal, -axis);
    EXPECT_NEAR(dot(vertices[k].position - from, axis), 0, 1e-5f);
  }
  for (std::size_t k = 30; k < 36; ++k) expectNear(vertices[k].normal, axis);
  // A vertical beam takes the z reference and still gives a proper square.
  addBeam(builder, {0, 0, 0}, {0, 3, 0}, 0.4f, kPaint);
  // The second beam is appended to the same list, so its four sides are vertices 36 to 59.
  for (std::size_t k = 36; k < 60; ++k) {
    const Float3 p = vertices[k].position;
    EXPECT_NEAR(std::hypot(p.x, p.z), 0.2f * std::sqrt(2.0f), 1e-5f);
  }
}

TEST(ChamferedPanel, OctagonSidesAndFacesWithClampedChamfer) {
  VertexList list;
  addChamferedPanel(list, {0, 1, 2}, {2, 1, 0.2f}, 5, kPaint);
  ASSERT_EQ(list.size(), 8u * 6 + 16 * 3);
  // c = min(0.85 * min(1, 0.5), 5) = 0.425: the top edge runs from x 0.575 to -0.575.
  expectNear(list[0].position, {0.575f, 1.5f, 1.9f});
  expectNear(list[1].position, {-0.575f, 1.5f, 1.9f});
  for (std::size_t k = 0; k < 48; ++k) {
    const Float3 n = list[k].normal;
    // Measured from the panel's centre line at the vertex's own depth, so the offset has no z
    // part.
    const Float3 offset = list[k].position - Float3{0, 1, list[k].position.z};
    EXPECT_EQ(n.z, 0);
    EXPECT_NEAR(dot(n, n), 1, 1e-5f);
    EXPECT_GT(dot(n, offset), 0);
  }
  // Each face is a fan of 8 triangles, 24 vertices: 48 to 71 at the back of the z range, 72 to 95
  // at its front.
  for (std::size_t k = 48; k < 72; ++k) {
    expectNear(list[k].normal, {0, 0, -1});
    EXPECT_FLOAT_EQ(list[k].position.z, 1.9f);
  }
  for (std::size_t k = 72; k < 96; ++k) {
    expectNear(list[k].normal, {0, 0, 1});
    EXPECT_FLOAT_EQ(list[k].position.z, 2.1f);
  }
}

}  // namespace
