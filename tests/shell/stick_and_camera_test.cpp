/*
 * Checks how stick values are shaped and how mouse and pad input turn the camera in
 * applyCameraInput.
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
  // Travel beyond the dead zone is stretched to the full range: (0.59 - 0.18) / (1 - 0.18) = 0.5.
  EXPECT_NEAR(applyDeadZone(0.59f), 0.5f, 1e-6f);
  EXPECT_NEAR(applyDeadZone(-0.59f), -0.5f, 1e-6f);
}

TEST(CameraInput, MouseTurnsYawWithinPiAndClampsPitch) {
  Game game;
  game.cameraYaw = 3.1f;
  game.mouseDeltaX = -100;  // 0.27 rad to the left
  game.mouseDeltaY = 1000;
  applyCameraInput(game, FrameInput{}, 0.016f);
  // 3.1 + 0.27 = 3.37 lies past pi, so a full turn is taken off, giving about -2.91.
  EXPECT_NEAR(game.cameraYaw, 3.1f + 0.27f - 2 * std::numbers::pi_v<float>, 1e-5f);
  EXPECT_FLOAT_EQ(game.cameraPitch, 0.82f);
  EXPECT_EQ(game.mouseDeltaX, 0);
  EXPECT_EQ(game.mouseDeltaY, 0);
  EXPECT_NEAR(game.cameraRecentreDelay, 1.9f - 0.016f, 1e-6f);
}

TEST(CameraInput, RecentreDelayRunsDownWithoutTurning) {
  Game game;
  game.cameraRecentreDelay = 0.03f;
  FrameInput input;
  // If this small deflection counted as turning, the delay would start again instead of running
  // out.
  input.pad.rightX = 0.1 * 32767;  // inside the dead zone
  applyCameraInput(game, input, 0.05f);
  EXPECT_FLOAT_EQ(game.cameraRecentreDelay, 0.0f);
  EXPECT_FLOAT_EQ(game.cameraYaw, 0.0f);
}

}  // namespace
