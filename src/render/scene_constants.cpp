// The Scene block of a frame: sun and sky, camera, sun camera, lamps and effect lights.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "render/render_local.h"

namespace {

// Both planes feed the camera's perspective matrix in sceneConstants; the sun camera has its own
// depth range in sunViewProjection.
constexpr float nearPlane = 0.15f;
constexpr float farPlane = 650.0f;
// castsIntoView in shadow_casters.cpp works out its filter margin from the same width, held there
// as kSunViewWidth, so the two values have to change together.
constexpr float shadowExtent = 124.0f;  // the sun camera's square, in units

std::array<float, 4> row(Float3 v, float w) { return {v.x, v.y, v.z, w}; }

// Moves p along the axis so its coordinate on it is a whole number of texels.
Float3 snapAlong(Float3 p, Float3 axis, float texel) {
  // The axis must have unit length for the dot product to be a distance along it. With texel 0.5
  // and along 3.3, the ratio 6.6 rounds to 7, so p moves 0.2 to reach 3.5.
  const float along = dot(axis, p);
  return p + axis * (std::round(along / texel) * texel - along);
}

// Writes the lamp count into palette[3], so it has to run after sceneConstants has assigned the
// whole palette, which would otherwise reset the count to 0.
void fillLights(SceneConstants& scene, const WorldPassInputs& inputs, float day, int quality) {
  const auto lamps = inputs.interior ? std::vector<Float3>{}
                                     : selectLamps(inputs.lamps, inputs.focus, day, inputs.rain, quality);
  // The w component carries the brightness: 13 at day 0, falling to 2.21 at day 1.
  for (std::size_t i = 0; i < lamps.size(); ++i) scene.lights[i] = row(lamps[i], (1 - 0.83f * day) * 13);
  scene.palette[3] = static_cast<float>(lamps.size());
  for (std::size_t i = 0; i < inputs.effects.size(); ++i) {
    const EffectLight& light = inputs.effects[i];
    scene.effectPositions[i] = {light.x, light.y, light.z, light.intensity};
    scene.effectColors[i] = {light.r, light.g, light.b, 1};
    scene.effectDirections[i] = {light.axisX, light.axisY, light.axisZ, light.cone};
  }
}

}  // namespace

SunState sunAt(float hour, float rain) {
  // Hour 7 gives angle 0, hour 13 the peak at a quarter turn and hour 19 half a turn, so s is
  // negative through the night.
  const float a = (hour - 7) * std::numbers::pi_v<float> / 12;
  const float s = std::sin(a);
  SunState sun;
  // Daylight starts before sunrise, at s = -0.12, and is full from about s = 0.33; at hour 7 it is
  // 0.264.
  sun.day = std::clamp((s + 0.12f) * 2.2f, 0.0f, 1.0f);
  // The second factor reaches 0 at |s| = 0.5, so there is no dusk colour from hour 9 to hour 17.
  sun.dusk = std::min(1.7f * sun.day, 1.0f) * std::clamp(1 - 2 * std::abs(s), 0.0f, 1.0f);
  // The floor of 0.16 keeps the direction above the horizon at night too, and the constant z keeps
  // it off the vertical, which sunViewProjection needs for its axes.
  sun.direction = normalize({-0.85f * std::cos(a), std::max(s, 0.16f), -0.48f});
  sun.strength = (1 - 0.76f * rain) * (0.97f * std::max(s, 0.0f) + 0.65f) * sun.day;
  return sun;
}

Mat4 sunViewProjection(Float3 focus, Float3 sunDirection, int shadowMapSize) {
  Float3 p = focus + Float3{0, 4, 0};
  const float texel = shadowExtent / static_cast<float>(shadowMapSize);
  // This axis is horizontal and perpendicular to the sun; with up2 it spans the plane of the
  // shadow map. Snapping the focus to whole texels in that plane keeps shadow edges from
  // shimmering as the focus moves. The axes are perpendicular, so the second snap leaves the first
  // intact.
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
  // The nearest lamps survive the cut below, and lamps at equal distance keep their input order,
  // so the choice doesn't depend on the sort.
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
  // Interiors replace the outdoor light with a fixed day level and drop rain, dusk and sun
  // strength, whatever the hour.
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
  // Level 0 is used indoors and in near darkness; otherwise the level equals the quality, which
  // keeps to the limit shaderProgramSource builds the shader for.
  const float shadowLevel = (inside || day <= 0.15f) ? 0.0f : static_cast<float>(quality);
  scene.viewport = {width, height, 1.0f / static_cast<float>(shadowMapSize), shadowLevel};
  scene.actorContact = {inputs.focus.x, inputs.focus.z, inputs.focus.y, inputs.contactShadow ? 1.0f : 0.0f};
  scene.vehicleContact = {inputs.carGround.x, inputs.carGround.z, std::cos(inputs.carYaw),
                          std::sin(inputs.carYaw)};
  fillLights(scene, inputs, day, quality);
  scene.frameOptions = {static_cast<float>(msaaCount), static_cast<float>(quality), inside ? 1.0f : 0.0f, 0};
  return scene;
}

// slot is the next free index, shared by the callers through the reference. Once it reaches 4 a
// light is dropped and slot stays put, so whoever adds first has priority.
bool addEffectLight(std::array<EffectLight, 4>& lights, int& slot, const EffectLight& light) {
  if (slot < 0 || slot >= static_cast<int>(lights.size())) return false;
  lights[static_cast<std::size_t>(slot++)] = light;
  return true;
}
