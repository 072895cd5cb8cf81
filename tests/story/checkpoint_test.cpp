/*
 * Checks where returning to the checkpoint puts the player and the car, and which state it resets
 * or leaves alone. The first test varies the story progress and reads the two positions. The
 * second changes many fields, makes one call and compares them all afterwards. returnToCheckpoint
 * works on the Game alone, so no simulation step is needed before the checks.
 */
#include <gtest/gtest.h>

#include "shell/game.h"
#include "story/story.h"

namespace {

// A finished prologue decides first, whatever the job stage: stages 0 and 3 both give the
// terminal. Only without it does the stage count, where 2 gives the service post and 0 or 1 the
// start.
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
  for (const Case& c : cases) {
    Game game;
    game.prologueDone = c.prologueDone;
    game.jobStage = c.jobStage;
    returnToCheckpoint(game);
    EXPECT_FLOAT_EQ(game.playerPos.x, c.player.x) << c.jobStage;
    EXPECT_FLOAT_EQ(game.playerPos.y, c.player.y) << c.jobStage;
    EXPECT_FLOAT_EQ(game.playerPos.z, c.player.z) << c.jobStage;
    EXPECT_FLOAT_EQ(game.carPos.x, c.car.x);
    EXPECT_FLOAT_EQ(game.carPos.y, c.car.y);
    EXPECT_FLOAT_EQ(game.carPos.z, c.car.z);
  }
}

TEST(Checkpoint, ResetsThePlayerTheCarAndTheCamera) {
  Game game;
  // The fields are set away from their reset values, so a field the call forgets fails its check.
  // The progress stays at its default, which makes the start the destination.
  game.interiorIndex = 1;
  game.inCar = true;
  game.cameraYaw = 2;
  game.cameraPitch = -0.3f;
  game.carHeading = 1;
  game.playerFacing = 1;
  game.carSpeed = 12;
  game.walkBlend = 1;
  game.cameraRecentreDelay = 1.5f;
  game.carDrive.lateralSpeed = 3;
  game.carDrive.drifting = true;
  game.carHealth = 10;
  game.carFrontDamage = 50;
  game.carRearDamage = 20;
  game.carDamageCooldown = 0.2f;
  game.crashEffectTime = 0.3f;
  game.carTransition = CarTransition::leaving;
  game.carDoorSide = 1;
  game.wantedLevel = 2;
  game.health = 30;
  returnToCheckpoint(game);
  EXPECT_EQ(game.interiorIndex, -1);
  EXPECT_FALSE(game.inCar);
  EXPECT_EQ(game.cameraYaw, 0.0f);
  EXPECT_FLOAT_EQ(game.cameraPitch, 0.23f);
  EXPECT_EQ(game.carHeading, 0.0f);
  EXPECT_EQ(game.playerFacing, 0.0f);
  EXPECT_EQ(game.carSpeed, 0.0f);
  EXPECT_EQ(game.walkBlend, 0.0f);
  EXPECT_EQ(game.cameraRecentreDelay, 0.0f);
  EXPECT_EQ(game.carDrive.lateralSpeed, 0.0f);
  EXPECT_FALSE(game.carDrive.drifting);
  EXPECT_EQ(game.carHealth, 100.0f);
  EXPECT_EQ(game.carFrontDamage + game.carRearDamage, 0.0f);
  EXPECT_EQ(game.carDamageCooldown + game.crashEffectTime, 0.0f);
  EXPECT_EQ(game.carTransition, CarTransition::idle);
  EXPECT_EQ(game.carDoorSide, -1);
  // Health and the wanted level are the callers' business.
  EXPECT_EQ(game.wantedLevel, 2);
  EXPECT_EQ(game.health, 30.0f);
  // The camera jumped behind the player at once.
  EXPECT_FLOAT_EQ(game.cameraTarget.x, 3.5f);
  EXPECT_FLOAT_EQ(game.cameraTarget.y, 1.34f);
  EXPECT_FLOAT_EQ(game.cameraTarget.z, 18);
  // With yaw 0 the player looks along -z, so behind the player means a larger z. The eye must be
  // more than 2 m beyond the player's 18, without any camera step having run.
  EXPECT_GT(game.cameraEye.z, 18 + 2);
}

}  // namespace
