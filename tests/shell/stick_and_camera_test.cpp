/*
 * Feeds raw stick values and mouse movement to the input functions and checks the axis values and
 * camera angles that come out.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "shell/game.h"
#include "shell/shell.h"

namespace {

TEST(StickShaping, DeadZoneAndFullTravel) {
  EXPECT_FLOAT_EQ(applyDeadZone(stickAxis(0.18 * 32767)), 0.0f);
  EXPECT_FLOAT_EQ(applyDeadZone(stickAxis(32767)), 1.0f);
  EXPECT_FLOAT_EQ(applyDeadZone(stickAxis(-32768)), -1.0f);
  // The travel past 0.18 is stretched over the full range: (0.59 - 0.18) / (1 - 0.18) = 0.5.
  EXPECT_NEAR(applyDeadZone(0.59f), 0.5f, 1e-6f);
  EXPECT_NEAR(applyDeadZone(-0.59f), -0.5f, 1e-6f);
}

TEST(CameraInput, MouseTurnsYawWithinPiAndClampsPitch) {
  Game game;
  game.camera.cameraYaw = 3.1f;
  game.input.mouseDeltaX = -100;  // 0.27 rad to the left
  game.input.mouseDeltaY = 1000;
  applyCameraInput(game.camera, game.input, FrameInput{}, 0.016f);
  // 3.1 + 0.27 = 3.37 lies past pi, so a full turn comes off and the yaw ends near -2.91.
  EXPECT_NEAR(game.camera.cameraYaw, 3.1f + 0.27f - 2 * std::numbers::pi_v<float>, 1e-5f);
  EXPECT_FLOAT_EQ(game.camera.cameraPitch, 0.82f);
  EXPECT_EQ(game.input.mouseDeltaX, 0);
  EXPECT_EQ(game.input.mouseDeltaY, 0);
  // The call that restarts the delay at 1.9 s also takes this frame off it.
  EXPECT_NEAR(game.camera.cameraRecentreDelay, 1.9f - 0.016f, 1e-6f);
}

TEST(CameraInput, RecentreDelayRunsDownWithoutTurning) {
  Game game;
  game.camera.cameraRecentreDelay = 0.03f;
  FrameInput input;
  input.pad.rightX = 0.1 * 32767;  // inside the dead zone
  applyCameraInput(game.camera, game.input, input, 0.05f);
  EXPECT_FLOAT_EQ(game.camera.cameraRecentreDelay, 0.0f);
  EXPECT_FLOAT_EQ(game.camera.cameraYaw, 0.0f);
}

}  // namespace
