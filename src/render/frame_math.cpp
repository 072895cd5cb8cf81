// Vectors and row-major matrices of the frame (Direct3D's right-handed conventions, depth 0..1).

#include <cmath>

#include "render/render_local.h"

// Builds and combines the 4x4 matrices that carry points from an object's own space to clip space.
// Points are row vectors multiplied from the left, so translation sits in elements 12 to 14, and
// in multiply(a, b) the effect of a comes first. A full chain is therefore objectTransform, then
// lookAt, then perspective or orthographic, and inverse leads back from its result.
Mat4 identity() { return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}; }

Mat4 multiply(const Mat4& a, const Mat4& b) {
  Mat4 result{};
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) {
      float sum = 0;
      for (int k = 0; k < 4; ++k) sum += a[row * 4 + k] * b[k * 4 + column];
      result[row * 4 + column] = sum;
    }
  }
  return result;
}

// Does not divide by w: after a perspective matrix, or the inverse of one, the caller must do so.
// A fourth component of 1 lets the translation row act; 0 leaves it out.
std::array<float, 4> transform(std::array<float, 4> row, const Mat4& m) {
  std::array<float, 4> result{};
  for (int column = 0; column < 4; ++column) {
    result[column] = row[0] * m[column] + row[1] * m[4 + column] + row[2] * m[8 + column] +
                     row[3] * m[12 + column];
  }
  return result;
}

Mat4 inverse(const Mat4& m) {
  // Cofactors of the 2x2 minors of the top and bottom row pairs.
  const float s0 = m[0] * m[5] - m[4] * m[1], s1 = m[0] * m[6] - m[4] * m[2];
  const float s2 = m[0] * m[7] - m[4] * m[3], s3 = m[1] * m[6] - m[5] * m[2];
  const float s4 = m[1] * m[7] - m[5] * m[3], s5 = m[2] * m[7] - m[6] * m[3];
  const float c5 = m[10] * m[15] - m[14] * m[11], c4 = m[9] * m[15] - m[13] * m[11];
  const float c3 = m[9] * m[14] - m[13] * m[10], c2 = m[8] * m[15] - m[12] * m[11];
  const float c1 = m[8] * m[14] - m[12] * m[10], c0 = m[8] * m[13] - m[12] * m[9];
  const float det = s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
  // A singular matrix gives all zeros instead of a division by zero, so points sent through that
  // result come out with w = 0.
  const float k = det != 0 ? 1.0f / det : 0.0f;
  return {(m[5] * c5 - m[6] * c4 + m[7] * c3) * k,  (-m[1] * c5 + m[2] * c4 - m[3] * c3) * k,
          (m[13] * s5 - m[14] * s4 + m[15] * s3) * k, (-m[9] * s5 + m[10] * s4 - m[11] * s3) * k,
          (-m[4] * c5 + m[6] * c2 - m[7] * c1) * k, (m[0] * c5 - m[2] * c2 + m[3] * c1) * k,
          (-m[12] * s5 + m[14] * s2 - m[15] * s1) * k, (m[8] * s5 - m[10] * s2 + m[11] * s1) * k,
          (m[4] * c4 - m[5] * c2 + m[7] * c0) * k,  (-m[0] * c4 + m[1] * c2 - m[3] * c0) * k,
          (m[12] * s4 - m[13] * s2 + m[15] * s0) * k, (-m[8] * s4 + m[9] * s2 - m[11] * s0) * k,
          (-m[4] * c3 + m[5] * c1 - m[6] * c0) * k, (m[0] * c3 - m[1] * c1 + m[2] * c0) * k,
          (-m[12] * s3 + m[13] * s1 - m[14] * s0) * k, (m[8] * s3 - m[9] * s1 + m[10] * s0) * k};
}

// The camera looks down its own negative z, hence eye - target. An up parallel to the line of
// sight makes the cross product zero and leaves no x axis.
Mat4 lookAt(Float3 eye, Float3 target, Float3 up) {
  const Float3 z = normalize(eye - target);
  const Float3 x = normalize(cross(up, z));
  const Float3 y = cross(z, x);
  // The axes stand in the columns, which inverts the rotation; the dot products then move the eye
  // to the origin.
  return {x.x, y.x, z.x, 0, x.y, y.y, z.y, 0, x.z, y.z, z.z, 0,
          -dot(x, eye), -dot(y, eye), -dot(z, eye), 1};
}

Mat4 perspective(float fovY, float aspect, float nearZ, float farZ) {
  const float yScale = 1.0f / std::tan(fovY * 0.5f);
  const float xScale = yScale / aspect;
  // With w = -z, near 1 and far 101 give range -1.01: z = -1 yields depth 0, and z = -101 yields
  // 101 / 101 = 1.
  const float range = farZ / (nearZ - farZ);
  return {xScale, 0, 0, 0, 0, yScale, 0, 0, 0, 0, range, -1, 0, 0, range * nearZ, 0};
}

Mat4 orthographic(float width, float height, float nearZ, float farZ) {
  // Depth is linear here because w stays 1: z = -nearZ gives 0 and z = -farZ gives 1.
  const float range = 1.0f / (nearZ - farZ);
  return {2.0f / width, 0, 0, 0, 0, 2.0f / height, 0, 0, 0, 0, range, 0, 0, 0, range * nearZ, 1};
}

namespace {

// A positive quarter turn takes +y to +z here, +z to +x in rotationY, and +x to +y in rotationZ.
Mat4 rotationX(float a) {
  const float c = std::cos(a), s = std::sin(a);
  return {1, 0, 0, 0, 0, c, s, 0, 0, -s, c, 0, 0, 0, 0, 1};
}
Mat4 rotationY(float a) {
  const float c = std::cos(a), s = std::sin(a);
  return {c, 0, -s, 0, 0, 1, 0, 0, s, 0, c, 0, 0, 0, 0, 1};
}
Mat4 rotationZ(float a) {
  const float c = std::cos(a), s = std::sin(a);
  return {c, s, 0, 0, -s, c, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
}

}  // namespace

Mat4 objectTransform(const DrawItem& item) {
  Mat4 scale = identity();
  scale[0] = item.scale * item.scaleX;
  scale[5] = item.scale * item.scaleY;
  scale[10] = item.scale * item.scaleZ;
  // Scale comes first, so it stretches along the object's own axes; pitch, roll and yaw follow in
  // that order, and swapping them changes the pose.
  Mat4 world = multiply(multiply(multiply(scale, rotationX(item.pitch)), rotationZ(item.roll)),
                        rotationY(item.yaw));
  // The product so far has no translation, so writing the position straight in equals multiplying
  // by a translation last, unscaled and unrotated.
  world[12] = item.x;
  world[13] = item.y;
  world[14] = item.z;
  return world;
}
