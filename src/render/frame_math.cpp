// The frame's maths: matrices, the Scene block, and which shadow casters can matter.

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "render/render_local.h"

// ----------------------------------------------------------------------------------------------
// Vectors and row-major matrices of the frame (Direct3D's right-handed conventions, depth 0..1).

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

float squaredDistanceToBox(const std::array<float, 6>& box, Float3 point) {
  const std::array<float, 3> p{point.x, point.y, point.z};
  float sum = 0;
  for (int axis = 0; axis < 3; ++axis) {
    const float d = std::max({box[axis] - p[axis], 0.0f, p[axis] - box[axis + 3]});
    sum += d * d;
  }
  return sum;
}

void assignObjectLamps(ObjectConstants& object, const FrameLamps& lamps, const std::array<float, 6>* box) {
  // The shader's reach of a lamp, 16 units, widened for the pixels at a triangle's edge, whose
  // position is interpolated a little beyond it.
  constexpr float kReach = 16 + 2;
  std::int32_t count = 0;
  for (std::size_t slot = 0; slot < static_cast<std::size_t>(lamps.count); ++slot) {
    const std::array<float, 4>& lamp = lamps.lamps[slot];
    if (box == nullptr || squaredDistanceToBox(*box, {lamp[0], lamp[1], lamp[2]}) <= kReach * kReach) {
      object.lights[static_cast<std::size_t>(count++)] = lamp;
    }
  }
  object.lampCount = {count, 0, 0, 0};
}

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

// ----------------------------------------------------------------------------------------------
// The Scene block of a frame (sun and sky, camera, sun camera, effect lights) and its lamps.

namespace {

constexpr float nearPlane = 0.15f;
constexpr float farPlane = 650.0f;
constexpr float shadowExtent = 124.0f;  // the sun camera's square, in units

std::array<float, 4> row(Float3 v, float w) { return {v.x, v.y, v.z, w}; }

// Moves p along the axis so its coordinate on it is a whole number of texels.
Float3 snapAlong(Float3 p, Float3 axis, float texel) {
  const float along = dot(axis, p);
  return p + axis * (std::round(along / texel) * texel - along);
}

}  // namespace

SunState sunAt(float hour, float rain) {
  const float a = (hour - 7) * std::numbers::pi_v<float> / 12;
  const float s = std::sin(a);
  SunState sun;
  sun.day = std::clamp((s + 0.12f) * 2.2f, 0.0f, 1.0f);
  sun.dusk = std::min(1.7f * sun.day, 1.0f) * std::clamp(1 - 2 * std::abs(s), 0.0f, 1.0f);
  sun.direction = normalize({-0.85f * std::cos(a), std::max(s, 0.16f), -0.48f});
  sun.strength = (1 - 0.76f * rain) * (0.97f * std::max(s, 0.0f) + 0.65f) * sun.day;
  return sun;
}

Mat4 sunViewProjection(Float3 focus, Float3 sunDirection, int shadowMapSize) {
  Float3 p = focus + Float3{0, 4, 0};
  const float texel = shadowExtent / static_cast<float>(shadowMapSize);
  const Float3 right = normalize({sunDirection.z, 0, -sunDirection.x});
  const Float3 up2 = cross(sunDirection, right);
  p = snapAlong(p, right, texel);
  p = snapAlong(p, up2, texel);
  const Mat4 view = lookAt(p + sunDirection * 150, p, {0, 1, 0});
  return multiply(view, orthographic(shadowExtent, shadowExtent, 5, 325));
}

std::vector<Float3> selectLamps(std::span<const Float3> lamps, Float3 focus, float day, float rain, int quality) {
  std::vector<std::pair<float, Float3>> near;
  if (day < 0.93f || rain > 0.3f) {
    for (const Float3& lamp : lamps) {
      const float away = distance(lamp, focus);
      if (away < 72) near.push_back({away, lamp});
    }
  }
  std::stable_sort(near.begin(), near.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  near.resize(std::min<std::size_t>(near.size(), quality == 0 ? 6 : 12));
  std::vector<Float3> result;
  for (const auto& entry : near) result.push_back(entry.second);
  return result;
}

SceneConstants sceneConstants(const WorldPassInputs& inputs, int quality, int msaaCount,
                              int shadowMapSize, float width, float height) {
  const SunState sun = sunAt(inputs.hour, inputs.rain);
  const bool inside = inputs.interior;
  const float day = inside ? 0.33f : sun.day;
  const float rain = inside ? 0.0f : inputs.rain;
  SceneConstants scene;
  const Mat4 view = lookAt(inputs.eye, inputs.target, {0, 1, 0});
  const float fov = inputs.fovDegrees * std::numbers::pi_v<float> / 180;
  scene.cameraVP = multiply(view, perspective(fov, width / height, nearPlane, farPlane));
  scene.inverseVP = inverse(scene.cameraVP);
  scene.sunVP = sunViewProjection(inputs.focus, sun.direction, shadowMapSize);
  scene.cameraTime = row(inputs.eye, inputs.clock);
  scene.sunWeather = row(sun.direction, rain);
  scene.palette = {day, inside ? 0.0f : sun.dusk, inside ? 0.0f : sun.strength, 0};
  const float shadowLevel = (inside || day <= 0.15f) ? 0.0f : static_cast<float>(quality);
  scene.viewport = {width, height, 1.0f / static_cast<float>(shadowMapSize), shadowLevel};
  scene.actorContact = {inputs.focus.x, inputs.focus.z, inputs.focus.y, inputs.contactShadow ? 1.0f : 0.0f};
  scene.vehicleContact = {inputs.carGround.x, inputs.carGround.z, std::cos(inputs.carYaw),
                          std::sin(inputs.carYaw)};
  int slotsInUse = 0;  // up to the last lit slot
  for (std::size_t i = 0; i < inputs.effects.size(); ++i) {
    const EffectLight& light = inputs.effects[i];
    scene.effectPositions[i] = {light.x, light.y, light.z, light.intensity};
    scene.effectColors[i] = {light.r, light.g, light.b, 1};
    scene.effectDirections[i] = {light.axisX, light.axisY, light.axisZ, light.cone};
    if (light.intensity > 0) slotsInUse = static_cast<int>(i) + 1;
  }
  scene.frameOptions = {static_cast<float>(msaaCount), static_cast<float>(quality), inside ? 1.0f : 0.0f,
                        static_cast<float>(slotsInUse)};
  return scene;
}

FrameLamps frameLamps(const WorldPassInputs& inputs, int quality) {
  FrameLamps lamps;
  if (inputs.interior) return lamps;
  const float day = sunAt(inputs.hour, inputs.rain).day;
  const auto nearest = selectLamps(inputs.lamps, inputs.focus, day, inputs.rain, quality);
  for (std::size_t i = 0; i < nearest.size(); ++i) lamps.lamps[i] = row(nearest[i], (1 - 0.83f * day) * 13);
  lamps.count = static_cast<int>(nearest.size());
  return lamps;
}

bool addEffectLight(std::array<EffectLight, 4>& lights, int& slot, const EffectLight& light) {
  if (slot < 0 || slot >= static_cast<int>(lights.size())) return false;
  lights[static_cast<std::size_t>(slot++)] = light;
  return true;
}

// ----------------------------------------------------------------------------------------------
// Shadow casters the camera cannot see the effect of. The shadow map is read only by the scene
// pass, at points the camera sees, a few texels around the point's own place in the map (the
// filter taps), comparing that point's depth from the sun. A triangle in the map darkens only
// points farther from the sun than itself, so what it can change lies in its box swept away from
// the sun down to the lowest geometry, widened by the filter's reach; when that whole sweep lies
// outside one side of the camera's view, no pixel reads it.

namespace {

// Texels the filter reaches from a point's place in the map: the widest tap offset (1.78 steps of
// up to 2.44 texels, at dusk in rain) plus the bilinear footprint, rounded up.
constexpr float kFilterTexels = 8;
// The shadow pass's depth bias, and the scene's comparison bias, as a distance along the sun
// (at most about 0.3 m), rounded up.
constexpr float kBiasReach = 0.5f;
// The sun camera's width in world units.
constexpr float kSunViewWidth = 124;

}  // namespace

bool castsIntoView(const std::array<float, 6>& box, const ShadowReceivers& receivers) {
  const Float3 sun = receivers.sunDirection;
  if (!(sun.y > 0.01f)) return true;
  const float margin = kFilterTexels * kSunViewWidth / static_cast<float>(receivers.shadowMapSize) + kBiasReach;
  const float reach = (box[4] + margin - receivers.lowestY) / sun.y;
  unsigned common = 0xf;
  for (int corner = 0; corner < 16 && common != 0; ++corner) {
    const float grow = margin;
    Float3 p{(corner & 1) ? box[3] + grow : box[0] - grow, (corner & 2) ? box[4] + grow : box[1] - grow,
         (corner & 4) ? box[5] + grow : box[2] - grow};
    if (corner & 8) p = p - sun * reach;
    const std::array<float, 4> c = transform({p.x, p.y, p.z, 1}, *receivers.cameraVP);
    const float w = c[3];
    // Only the sides of the view: a pixel's point may lie off its triangle, at any depth.
    common &= (c[0] < -w ? 1u : 0u) | (c[0] > w ? 2u : 0u) | (c[1] < -w ? 4u : 0u) | (c[1] > w ? 8u : 0u);
  }
  return common == 0;
}
