/*
 * Checks where returnToCheckpoint puts the player and the car, and which state it resets. The
 * first test goes through the progress values that choose the place; the second spoils the player,
 * car and camera fields, makes one call and reads them back. Both work on a plain Game with no log
 * folder or save file. The wanted level and health must come through unchanged, so a caller that
 * wants them reset has to do it itself.
 */
#include <gtest/gtest.h>

#include "shell/game.h"
#include "story/story.h"

namespace {

TEST(Checkpoint, PlaceFollowsTheProgress) {
  struct Case {
    bool prologueDone;
    int jobStage;
    Float3 player, car;
  } cases[] = {
      {true, 3, {199, 0.185f, -60.5f}, {195, 0, -64.6f}},  // beside the terminal
      {true, 0, {199, 0.185f, -60.5f}, {195, 0, -64.6f}},  // a running job does not move it
      {false, 2, {125.2f, 0, -60}, {124.5f, 0, -54.2f}},   // beside the service post
      {false, 1, {3, 0, 18}, {4, 0, 11}},                  // the start
      {false, 0, {3, 0, 18}, {4, 0, 11}},
  };
  // A finished prologue outranks the job stage: stage 0 gives the terminal when it is done and the
  // start when it is not. While it is unfinished, only stage 2 moves the place away from the
  // start.
  for (const Case& c : cases) {
    // A new Game for each row, so a position left by the previous row cannot satisfy the check.
    Game game;
    game.progress.prologueDone = c.prologueDone;
    game.progress.jobStage = c.jobStage;
    returnToCheckpoint(game);
    EXPECT_FLOAT_EQ(game.player.playerPos.x, c.player.x) << c.jobStage;
    EXPECT_FLOAT_EQ(game.player.playerPos.y, c.player.y) << c.jobStage;
    EXPECT_FLOAT_EQ(game.player.playerPos.z, c.player.z) << c.jobStage;
    EXPECT_FLOAT_EQ(game.playerCar.carPos.x, c.car.x);
    EXPECT_FLOAT_EQ(game.playerCar.carPos.y, c.car.y);
    EXPECT_FLOAT_EQ(game.playerCar.carPos.z, c.car.z);
  }
}

TEST(Checkpoint, ResetsThePlayerTheCarAndTheCamera) {
  Game game;
  // The values from here on differ from the ones expected after the call, so a field that the
  // reset misses makes its check fail.
  game.player.interiorIndex = 1;
  game.player.inCar = true;
  game.camera.cameraYaw = 2;
  game.camera.cameraPitch = -0.3f;
  game.playerCar.carHeading = 1;
  game.player.playerFacing = 1;
  game.playerCar.carSpeed = 12;
  game.player.walkBlend = 1;
  game.camera.cameraRecentreDelay = 1.5f;
  game.playerCar.carDrive.lateralSpeed = 3;
  game.playerCar.carDrive.drifting = true;
  game.playerCar.carHealth = 10;
  game.playerCar.carFrontDamage = 50;
  game.playerCar.carRearDamage = 20;
  game.playerCar.carDamageCooldown = 0.2f;
  game.playerCar.crashEffectTime = 0.3f;
  game.playerCar.carTransition = CarTransition::leaving;
  game.playerCar.carDoorSide = 1;
  game.police.wantedLevel = 2;
  game.combat.health = 30;
  returnToCheckpoint(game);
  EXPECT_EQ(game.player.interiorIndex, -1);
  EXPECT_FALSE(game.player.inCar);
  EXPECT_EQ(game.camera.cameraYaw, 0.0f);
  EXPECT_FLOAT_EQ(game.camera.cameraPitch, 0.23f);
  EXPECT_EQ(game.playerCar.carHeading, 0.0f);
  EXPECT_EQ(game.player.playerFacing, 0.0f);
  EXPECT_EQ(game.playerCar.carSpeed, 0.0f);
  EXPECT_EQ(game.player.walkBlend, 0.0f);
  EXPECT_EQ(game.camera.cameraRecentreDelay, 0.0f);
  EXPECT_EQ(game.playerCar.carDrive.lateralSpeed, 0.0f);
  EXPECT_FALSE(game.playerCar.carDrive.drifting);
  EXPECT_EQ(game.playerCar.carHealth, 100.0f);
  // The two damages are checked as one sum; neither 50 nor 20 may remain.
  EXPECT_EQ(game.playerCar.carFrontDamage + game.playerCar.carRearDamage, 0.0f);
  EXPECT_EQ(game.playerCar.carDamageCooldown + game.playerCar.crashEffectTime, 0.0f);
  EXPECT_EQ(game.playerCar.carTransition, CarTransition::idle);
  EXPECT_EQ(game.playerCar.carDoorSide, -1);
  // Health and the wanted level are the callers' business.
  EXPECT_EQ(game.police.wantedLevel, 2);
  EXPECT_EQ(game.combat.health, 30.0f);
  // The camera jumped behind the player at once.
  EXPECT_FLOAT_EQ(game.camera.cameraTarget.x, 3.5f);
  EXPECT_FLOAT_EQ(game.camera.cameraTarget.y, 1.34f);
  EXPECT_FLOAT_EQ(game.camera.cameraTarget.z, 18);
  // At yaw 0 the camera sits behind the player towards positive z, more than 2 units away.
  EXPECT_GT(game.camera.cameraEye.z, 18 + 2);
}

}  // namespace
