// The Scene block: its layout against the HLSL cbuffer, the sun by the hour, the shadow camera's
// texel snapping, lamp selection, effect-light slots and the swing of the car doors.

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>

#include "render/render_local.h"

namespace {

TEST(SceneBlock, FieldsSitAtTheCbufferOffsets) {
  EXPECT_EQ(sizeof(SceneConstants), 496u);
  EXPECT_EQ(offsetof(SceneConstants, sunVP), 64u);
  EXPECT_EQ(offsetof(SceneConstants, inverseVP), 128u);
  EXPECT_EQ(offsetof(SceneConstants, cameraTime), 192u);
  EXPECT_EQ(offsetof(SceneConstants, palette), 224u);
  EXPECT_EQ(offsetof(SceneConstants, vehicleContact), 272u);
  EXPECT_EQ(offsetof(SceneConstants, effectPositions), 288u);
  EXPECT_EQ(offsetof(SceneConstants, effectColors), 352u);
  EXPECT_EQ(offsetof(SceneConstants, effectDirections), 416u);
  EXPECT_EQ(offsetof(SceneConstants, frameOptions), 480u);
  EXPECT_EQ(sizeof(ObjectConstants), 288u);
  EXPECT_EQ(offsetof(ObjectConstants, motion), 64u);
  EXPECT_EQ(offsetof(ObjectConstants, lampCount), 80u);
  EXPECT_EQ(offsetof(ObjectConstants, lights), 96u);
}

TEST(Sun, HorizonAtSevenAndNineteenNightAtOne) {
  struct Case {
    float hour, day, dusk, strength, height;
  };
  for (const Case& c : {Case{7, 0.264f, 0.449f, 0.1716f, 0.16f}, Case{19, 0.264f, 0.449f, 0.1716f, 0.16f},
                        Case{1, 0, 0, 0, 0.16f}}) {
    const SunState sun = sunAt(c.hour, 0);
    EXPECT_NEAR(sun.day, c.day, 1e-3) << c.hour;
    EXPECT_NEAR(sun.dusk, c.dusk, 1e-3) << c.hour;
    EXPECT_NEAR(sun.strength, c.strength, 1e-3) << c.hour;
    const Float3 raw{-0.85f * std::cos((c.hour - 7) * 3.14159265f / 12), c.height, -0.48f};
    EXPECT_NEAR(sun.direction.y, c.height / std::sqrt(dot(raw, raw)), 1e-4) << c.hour;
  }
  EXPECT_LT(sunAt(13, 0).direction.z, 0);  // the sun stays in the -z half
}

TEST(SunCamera, MovesOnlyInWholeShadowTexels) {
  const Float3 sun = sunAt(10.8f, 0).direction;
  const float texel = 124.0f / 2048;
  const Mat4 a = sunViewProjection({10, 0, 10}, sun, 2048);
  const Mat4 b = sunViewProjection({10 + 0.3f * texel, 0, 10}, sun, 2048);
  const Mat4 c = sunViewProjection({10 + 1.7f * texel, 0, 10}, sun, 2048);
  // A third of a texel does not move the map across the sun (only along the sun's own axis).
  const auto pa0 = transform({3, 0, 7, 1}, a), pb0 = transform({3, 0, 7, 1}, b);
  EXPECT_NEAR(pa0[0], pb0[0], 1e-5);
  EXPECT_NEAR(pa0[1], pb0[1], 1e-5);
  // A fixed world point lands on the map at the same fraction of a texel either way.
  const auto pa = transform({3, 0, 7, 1}, a), pc = transform({3, 0, 7, 1}, c);
  const float texelsMoved = (pc[0] - pa[0]) * 2048 / 2;
  EXPECT_NEAR(texelsMoved, std::round(texelsMoved), 2e-2);
  EXPECT_NE(std::round(texelsMoved), 0);
}

TEST(Lamps, NearestWithinRangeOnlyWhenDarkOrWet) {
  std::vector<Float3> lamps;
  for (int i = 0; i < 20; ++i) lamps.push_back({static_cast<float>(i * 5), 4, 0});
  lamps.push_back({0, 4, 80});  // out of range
  const auto night = selectLamps(lamps, {31, 0, 0}, 0.1f, 0, 1);
  ASSERT_EQ(night.size(), 12u);
  EXPECT_FLOAT_EQ(night[0].x, 30);
  EXPECT_FLOAT_EQ(night[1].x, 35);
  EXPECT_EQ(selectLamps(lamps, {31, 0, 0}, 0.1f, 0, 0).size(), 6u);
  EXPECT_TRUE(selectLamps(lamps, {31, 0, 0}, 0.95f, 0.2f, 2).empty());
  EXPECT_EQ(selectLamps(lamps, {31, 0, 0}, 0.95f, 0.31f, 2).size(), 12u);
  EXPECT_TRUE(selectLamps(lamps, {500, 0, 500}, 0, 1, 2).empty());
  // The frame's lamps get their intensity from the daylight.
  WorldPassInputs inputs;
  inputs.lamps = lamps;
  inputs.focus = {31, 0, 0};
  inputs.hour = 23;
  const FrameLamps frame = frameLamps(inputs, 1);
  EXPECT_EQ(frame.count, 12);
  EXPECT_FLOAT_EQ(frame.lamps[0][0], 30);
  EXPECT_FLOAT_EQ(frame.lamps[0][3], 13);
  inputs.interior = true;
  EXPECT_EQ(frameLamps(inputs, 1).count, 0);
}

// An object gets the frame's lamps that can reach its box, in the frame's order; a lamp whose
// reach (16, widened by 2) stops short of it is left out.
TEST(ObjectLamps, OnlyThoseReachingTheBoxInFrameOrder) {
  FrameLamps frame;
  for (float x : {-30.0f, -17.9f, 5.0f, 17.9f, 18.1f}) {
    frame.lamps[static_cast<std::size_t>(frame.count++)] = {x, 3, 0, 13};
  }
  const std::array<float, 6> box{0, 0, 0, 0, 3, 0};
  ObjectConstants object;
  assignObjectLamps(object, frame, &box);
  ASSERT_EQ(object.lampCount[0], 3);
  EXPECT_FLOAT_EQ(object.lights[0][0], -17.9f);
  EXPECT_FLOAT_EQ(object.lights[1][0], 5);
  EXPECT_FLOAT_EQ(object.lights[2][0], 17.9f);
  EXPECT_FLOAT_EQ(object.lights[2][3], 13);
  // Without a box (culling off) every lamp.
  ObjectConstants all;
  assignObjectLamps(all, frame, nullptr);
  EXPECT_EQ(all.lampCount[0], 5);
}

TEST(SceneBlock, ShadowLevelFollowsQualityInDaylightOnly) {
  WorldPassInputs inputs;
  inputs.eye = {0, 2, 5};
  inputs.hour = 10.8f;
  EXPECT_EQ(sceneConstants(inputs, 2, 4, 3072, 1280, 720).viewport[3], 2);
  EXPECT_FLOAT_EQ(sceneConstants(inputs, 2, 4, 3072, 1280, 720).viewport[2], 1.0f / 3072);
  inputs.hour = 1;
  EXPECT_EQ(sceneConstants(inputs, 2, 4, 3072, 1280, 720).viewport[3], 0);
  inputs.hour = 10.8f;
  inputs.interior = true;
  const SceneConstants inside = sceneConstants(inputs, 2, 4, 3072, 1280, 720);
  EXPECT_EQ(inside.viewport[3], 0);
  EXPECT_FLOAT_EQ(inside.palette[0], 0.33f);
  EXPECT_EQ(inside.palette[2], 0);
  EXPECT_EQ(inside.frameOptions[2], 1);
}

// The pixel stage loops over the slots up to the last lit one (the ones between stay unlit).
TEST(EffectLights, TheSceneCountsTheSlotsUpToTheLastLit) {
  WorldPassInputs inputs;
  inputs.eye = {0, 2, 5};
  inputs.hour = 21;
  EXPECT_EQ(sceneConstants(inputs, 1, 2, 2048, 1280, 720).frameOptions[3], 0);
  inputs.effects[0].intensity = 19;
  inputs.effects[2].intensity = 4.2f;
  const SceneConstants scene = sceneConstants(inputs, 1, 2, 2048, 1280, 720);
  EXPECT_EQ(scene.frameOptions[3], 3);
  EXPECT_FLOAT_EQ(scene.effectPositions[1][3], 0);
  EXPECT_FLOAT_EQ(scene.effectPositions[2][3], 4.2f);
}

TEST(EffectLights, NeverMoreThanFourSlots) {
  std::array<EffectLight, 4> lights{};
  int slot = 0;
  EffectLight light;
  light.intensity = 4.2f;
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(addEffectLight(lights, slot, light));
  light.intensity = 19;
  EXPECT_TRUE(addEffectLight(lights, slot, light));   // the first headlight fits
  EXPECT_FALSE(addEffectLight(lights, slot, light));  // the second does not
  EXPECT_EQ(slot, 4);
  EXPECT_FLOAT_EQ(lights[3].intensity, 19);
}

}  // namespace

namespace {

TEST(Doors, SwingOpensInAQuarterSecondAndClosesAtTheEnd) {
  struct Case {
    float t, swing;
  };
  for (const Case& c : {Case{0, 0}, Case{0.12f, 0.5f}, Case{0.24f, 1}, Case{0.5f, 1}, Case{0.66f, 0.5f},
                        Case{0.82f, 0}, Case{0.9f, 0}}) {
    EXPECT_NEAR(doorSwing(c.t), c.swing, 1e-5) << c.t;
  }
}

}  // namespace
