/*
 * Walking is tested by running stepOnFoot on a small world and comparing the player's position,
 * facing and gait with values worked out by hand. Input is relative to the camera: at yaw 0
 * forward is -z, and in general it is (-sin yaw, -cos yaw). Most walks start at the origin, so the
 * length of the position is the distance covered. The helpers for gait, angles and blocking are
 * then checked directly with boundary values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "sim/sim.h"
#include "sim_world.h"

namespace {

constexpr float pi = std::numbers::pi_v<float>;

TEST(OnFoot, DiagonalInputIsNoFasterThanStraight) {
  // Input longer than 1 is cut to full speed, but shorter input keeps its size: 0.5 forward gives
  // half of 2.65. The run flag is a number here so that a row stays uniform.
  struct Case {
    float forward, strafe, run, expected;
  } cases[] = {{1, 0, 0, 2.65f}, {1, 1, 0, 2.65f}, {-1, 1, 0, 2.65f}, {0.5f, 0, 0, 1.325f},
               {1, 1, 1, 5.2f}};
  for (const Case& c : cases) {
    Game game = openWorld();
    game.camera.cameraYaw = 0.7f;
    stepOnFoot(game, 0.1f, {c.forward, c.strafe, c.run != 0});
    EXPECT_NEAR(length(game.player.playerPos), c.expected * 0.1f, 1e-5f) << c.forward << " " << c.strafe;
    EXPECT_NEAR(game.player.walkSpeed, c.expected, 1e-3f);
  }
}

TEST(OnFoot, AimingSlowsAndTurnsWithTheCameraEvenWalkingBackwards) {
  Game game = openWorld();
  game.combat.aiming = true;
  game.camera.cameraYaw = 1.0f;
  game.player.playerFacing = 0;
  // Running is requested too, yet 0.165 m in 0.1 s is 1.65 m/s: aiming overrides it. Facing must
  // end at the camera's yaw, not at the backward direction of travel.
  stepOnFoot(game, 0.1f, {-1, 0, true});
  EXPECT_NEAR(length(game.player.playerPos), 0.165f, 1e-5f);
  EXPECT_NEAR(game.player.playerFacing, 1.0f, 1e-6f);  // min(19 dt, 1) = 1
}

TEST(OnFoot, HoldingFireTurnsTheBodyWithTheCameraOnlyWithAWeapon) {
  struct Case {
    std::int32_t weapon;
    bool fireHeld;
    float facing;
  } cases[] = {{1, true, 1.0f}, {2, true, 1.0f}, {0, true, 0}, {1, false, 0}};
  for (const Case& c : cases) {
    Game game = openWorld();
    game.combat.weaponIndex = c.weapon;
    game.camera.cameraYaw = 1.0f;
    stepOnFoot(game, 0.1f, {.fireHeld = c.fireHeld});
    EXPECT_NEAR(game.player.playerFacing, c.facing, 1e-6f) << c.weapon << " " << c.fireHeld;
    EXPECT_NEAR(length(game.player.playerPos), 0, 1e-6f);  // standing still, not slowed to aiming pace
  }
}

TEST(OnFoot, ForwardWithCameraYawMovesAlongTheCamerasForward) {
  Game game = openWorld();
  game.camera.cameraYaw = pi / 2;  // forward is -x
  stepOnFoot(game, 0.1f, {1, 0, false});
  EXPECT_NEAR(game.player.playerPos.x, -0.265f, 1e-5f);
  EXPECT_NEAR(game.player.playerPos.z, 0, 1e-5f);
  EXPECT_NEAR(game.player.playerFacing, angleLerp(0, pi / 2, 1.0f), 1e-5f);
}

TEST(OnFoot, SlidesAlongAWallParallelToX) {
  Game game = openWorld();
  addWall(game, -50, -3, 50, -2);  // its near face at z = -2, grown by 0.32
  game.player.playerPos = {0, 0, -1.5f};
  game.camera.cameraYaw = -pi / 4;  // forward points to +x and -z, into the wall at 45 degrees
  // The walker's centre may come no nearer than z = -1.68, only 0.18 m from the start, so nearly
  // the whole second is spent against the wall.
  for (int i = 0; i < 20; ++i) stepOnFoot(game, 0.05f, {1, 0, false});
  EXPECT_GT(game.player.playerPos.z, -2 + 0.32f);
  // The part of the speed along the wall must survive in full: 2.65 * 0.707 is about 1.87 m in one
  // second. A walker that stopped dead on contact would fall far short.
  EXPECT_NEAR(game.player.playerPos.x, 20 * 0.05f * 2.65f * std::sqrt(0.5f), 0.01f);
}

TEST(OnFoot, StopsAtTheParkedCarsRectangleWhateverItsHeading) {
  for (const float heading : {0.0f, 0.6f, pi / 2, 2.4f, -1.1f}) {
    for (const bool along : {true, false}) {
      Game game = openWorld();
      game.playerCar.carPos = {10, 0, 10};
      game.playerCar.carHeading = heading;
      // Walk from 6 m out towards the car centre along its length or across it.
      const Float3 axis = along ? Float3{-std::sin(heading), 0, -std::cos(heading)}
                                : Float3{std::cos(heading), 0, -std::sin(heading)};
      game.player.playerPos = game.playerCar.carPos + 6 * axis;
      game.camera.cameraYaw = std::atan2(axis.x, axis.z);  // the camera's forward is -axis
      // Two seconds at 2.65 m/s is 5.3 m, enough to end 0.7 m from the centre if nothing blocked
      // the way, which is inside both limits below.
      for (int i = 0; i < 100; ++i) stepOnFoot(game, 0.02f, {1, 0, false});
      const float reach = dot(game.player.playerPos - game.playerCar.carPos, axis);
      const float half = along ? 2.25f : 1.18f;
      EXPECT_GE(reach, half - 1e-3f) << heading << " " << along;
      // The walker may halt up to one step (0.053 m) short of the edge, since the next step would
      // have crossed it.
      EXPECT_LT(reach, half + 0.02f * 2.65f + 1e-3f) << heading << " " << along;
    }
  }
}

TEST(OnFoot, NoInputKeepsFacingAndTheStrideDiesOut) {
  Game game = openWorld();
  game.player.playerFacing = 1.3f;
  game.player.walkBlend = 1.0f;
  game.player.walkPhase = 2.0f;
  const float dt = 0.02f;
  float expectedBlend = 1.0f;
  for (int i = 0; i < 40; ++i) {
    stepOnFoot(game, dt, {0, 0, false});
    // The blend loses 24 % of its value per step at this dt. The expected value is multiplied step
    // by step as well, so the decay is checked at every frame and not just at the end.
    expectedBlend *= 1 - 12 * dt;
    EXPECT_FLOAT_EQ(game.player.playerFacing, 1.3f);
    EXPECT_NEAR(game.player.walkBlend, expectedBlend, 1e-5f);
    EXPECT_EQ(game.player.walkSpeed, 0.0f);
    EXPECT_EQ(game.player.walkPhase, 2.0f);  // standing still, the gait does not advance
  }
}

TEST(OnFoot, PhaseStaysInsideOneTurn) {
  Game game = openWorld();
  for (int i = 0; i < 200; ++i) {
    stepOnFoot(game, 0.05f, {1, 0, true});
    if (std::fabs(game.player.playerPos.z) > 150) game.player.playerPos = {0, 0, 0};
    // The range is half open: 0 is allowed, a full turn is not. ASSERT ends the test at the first
    // bad phase instead of reporting it for each remaining step.
    ASSERT_GE(game.player.walkPhase, 0.0f);
    ASSERT_LT(game.player.walkPhase, 2 * pi);
  }
  EXPECT_NEAR(game.player.walkBlend, 1.72f, 1e-3f);
}

TEST(GaitRate, ExampleAndStandingStill) {
  EXPECT_NEAR(gaitRate(2.65f, 1.637f, 1), 7.63f, 0.005f);
  EXPECT_NEAR(gaitRate(2.65f, 1.637f, 1), 2.65f * 3.7699115f / (1.637f * 0.8f), 1e-4f);
  // Below a small speed or stride the rate is exactly 0, not merely low; without that cutoff this
  // call would give about 0.19.
  EXPECT_EQ(gaitRate(0.04f, 1, 1), 0.0f);
  EXPECT_EQ(gaitRate(2, 0.04f, 1), 0.0f);
  // A short stride is measured against 0.68 of the nominal one; a tiny scale counts as 0.1.
  EXPECT_NEAR(gaitRate(1, 0.1f, 1), 1 * 3.7699115f / (0.68f * 1.01f * 0.8f), 1e-4f);
  // Without the lower limit on the scale this rate would be ten times as high.
  EXPECT_NEAR(gaitRate(1, 1.01f, 0.01f), 1 * 3.7699115f / (1.01f * 0.8f * 0.1f), 1e-3f);
}

TEST(AngleLerp, TakesTheShortWayRound) {
  EXPECT_NEAR(angleLerp(3.0f, -3.0f, 0.5f), 3.0f + (2 * pi - 6) / 2, 1e-5f);
  // The short way from -3 to 3 is 0.283 rad downwards, so the result is about -3.283. It is not
  // brought back into -pi to pi, and callers must cope with that.
  EXPECT_NEAR(angleLerp(-3.0f, 3.0f, 1.0f), -3.0f - (2 * pi - 6), 1e-5f);
  EXPECT_NEAR(angleLerp(0.2f, 0.6f, 0.25f), 0.3f, 1e-6f);
}

// Points lie 1 cm inside or outside each rectangle grown by the radius of 0.32. Offsets in x probe
// the half widths (0.98 for traffic, 1.2 for police), offsets in z the half lengths (2.15 and
// 2.1).
TEST(VehicleBlocked, TrafficAndPoliceRectangles) {
  Game game = openWorld();
  TrafficCar traffic;
  traffic.position = {0, 0, 0};
  game.traffic.trafficCars.push_back(traffic);
  PoliceCar police;
  police.position = {20, 0, 0};
  game.police.policeCars.push_back(police);
  struct Case {
    Float3 point;
    bool blocked;
  } cases[] = {
      {{0.98f + 0.31f, 0, 0}, true},  {{0.98f + 0.33f, 0, 0}, false},
      {{0, 0, 2.15f + 0.31f}, true},  {{0, 0, -2.15f - 0.33f}, false},
      {{21.2f + 0.31f, 0, 0}, true},  {{21.2f + 0.33f, 0, 0}, false},
      {{20, 0, 2.1f + 0.31f}, true},  {{20, 0, 2.1f + 0.33f}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(vehicleBlocked(game, c.point, 0.32f), c.blocked) << c.point.x << " " << c.point.z;
    // No radius is passed here, so equal answers pin the walker's own radius to between 0.31 and
    // 0.33.
    EXPECT_EQ(walkerBlocked(game, c.point), c.blocked);
  }
}

}  // namespace
