/*
 * Checks the camera that follows the player or the car. freeEye recomputes the unobstructed eye
 * from the game's yaw, pitch, aim and recoil, and the tests compare updateFollowCamera with it. A
 * step of one second stands for a settled camera, while steps of 0.01 s expose the smoothing: 0.26
 * of the way when pulled in, 0.12 when moving back out. Walls, the ground and indoor ceilings then
 * limit the eye.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "sim/sim.h"
#include "sim_world.h"

namespace {

// The eye the camera aims for with nothing in the way: look-at point plus the full offset.
Float3 freeEye(const Game& game, float distance, float shoulder, float height) {
  const float yaw = game.camera.cameraYaw;
  // Aiming lowers the pitch by 0.18 and full recoil by another 0.1.
  const float e = game.camera.cameraPitch - (game.combat.aiming ? 0.18f : 0.0f) - 0.1f * game.combat.weaponRecoil;
  const Float3 followed = game.player.inCar ? game.playerCar.carPos : game.player.playerPos;
  // The shoulder shift goes along the camera's right, (cos yaw, -sin yaw) in x and z, so it moves
  // the look-at point and the eye together.
  const Float3 target = followed + Float3{std::cos(yaw) * shoulder, height, -std::sin(yaw) * shoulder};
  const float r = std::cos(e) * distance;
  return target + Float3{r * std::sin(yaw), std::sin(e) * distance + 0.38f, r * std::cos(yaw)};
}

void expectNear(Float3 a, Float3 b, float tolerance) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST(FollowCamera, OneSecondLandsOnTheDesiredEye) {
  Game game = openWorld();
  game.player.playerPos = {2, 0, 5};
  game.camera.cameraYaw = 0.8f;
  game.camera.cameraPitch = 0.23f;
  game.camera.cameraFov = 47;
  // The eye starts far away, so landing on the target shows that a one-second step leaves nothing
  // of the old position.
  game.camera.cameraEye = {-40, 9, 30};
  EXPECT_FALSE(updateFollowCamera(game, 1));
  const Float3 eye = freeEye(game, 3.45f, 0.5f, 1.34f);
  EXPECT_FLOAT_EQ(game.camera.cameraEye.x, eye.x);
  EXPECT_FLOAT_EQ(game.camera.cameraEye.z, eye.z);
  EXPECT_NEAR(game.camera.cameraEye.y, eye.y, 1e-6f);
  EXPECT_NEAR(game.camera.cameraFov, 60, 60 * 0.0004f);
  expectNear(game.camera.cameraTarget, {2 + std::cos(0.8f) * 0.5f, 1.34f, 5 - std::sin(0.8f) * 0.5f}, 1e-6f);
}

TEST(FollowCamera, DistancesAndFieldsOfView) {
  struct Case {
    bool inCar, aiming;
    float carSpeed, distance, fov, shoulder, height;
  } cases[] = {
      {true, false, 20, 6.54f, 64.4f, 0, 1.05f},  {true, false, 0, 5.62f, 60, 0, 1.05f},
      {true, false, 40, 7.46f, 67, 0, 1.05f},     {false, true, 0, 2.66f, 47, 0.62f, 1.46f},
      {false, false, 0, 3.45f, 60, 0.5f, 1.34f},
  };
  for (const Case& c : cases) {
    Game game = openWorld();
    game.player.inCar = c.inCar;
    game.combat.aiming = c.aiming;
    game.playerCar.carPos = {10, 0, 10};
    game.player.playerPos = {-10, 0, -10};
    game.playerCar.carSpeed = c.carSpeed;
    // Aiming takes 0.18 off the pitch, so 0.18 here cancels out. In the car the distance is 5.62 +
    // 0.046 x speed and the field of view 60 + 0.22 x speed: 6.54 and 64.4 at 20 m/s. At 40 the
    // view would reach 68.8 and is held at 67.
    game.camera.cameraPitch = c.aiming ? 0.18f : 0;  // a level view, so the distance is horizontal
    updateFollowCamera(game, 1);
    const Float3 offset = game.camera.cameraEye - game.camera.cameraTarget;
    EXPECT_NEAR(std::hypot(offset.x, offset.z), c.distance, 1e-4f) << c.carSpeed << c.aiming;
    EXPECT_NEAR(game.camera.cameraFov, c.fov, c.fov * 0.0004f);
    expectNear(game.camera.cameraEye, freeEye(game, c.distance, c.shoulder, c.height), 1e-4f);
  }
}

TEST(FollowCamera, PulledInAgainstAWallFastThenOutSlowly) {
  Game game = openWorld();
  game.player.playerPos = {0, 0, 0};
  game.camera.cameraYaw = 0;  // the eye lies towards +z
  const Float3 full = freeEye(game, 3.45f, 0.5f, 1.34f);
  updateFollowCamera(game, 1);
  expectNear(game.camera.cameraEye, full, 1e-5f);

  addWall(game, -10, 0.5f, 10, 3);  // the first sample (0.34 m out) is within 0.26 m of it
  const Float3 target = game.camera.cameraTarget;
  // 0.12 of the full offset is the closest the eye is pulled in, even when the first sample is
  // already blocked.
  const Float3 pulled = target + 0.12f * (full - target);
  EXPECT_TRUE(updateFollowCamera(game, 0.01f));
  const Float3 expected = full + 0.26f * (pulled - full);
  // The wall holds the smoothed eye, so the final check puts it on the pulled-in point.
  EXPECT_TRUE(worldBlocked(game, expected, 0.15f));
  expectNear(game.camera.cameraEye, pulled, 1e-5f);

  game.city.cityObstacles.clear();
  updateFollowCamera(game, 0.01f);
  // With the wall gone the eye moves out from the pulled-in point, at less than half the inward
  // rate.
  expectNear(game.camera.cameraEye, pulled + 0.12f * (full - pulled), 1e-5f);
}

TEST(FollowCamera, PulledInAgainstALowWallMovesInAtTheFastRate) {
  Game game = openWorld();
  game.camera.cameraYaw = 0;
  const Float3 full = freeEye(game, 3.45f, 0.5f, 1.34f);
  updateFollowCamera(game, 1);
  addWall(game, -10, 2.4f, 10, 2.6f);  // a thin wall: blocks from the sample at k = 0.7 (2.35 m out)
  const Float3 target = game.camera.cameraTarget;
  // The eye aims 0.12 before the first blocked sample, at 0.58 of the offset.
  const Float3 pulled = target + (0.7f - 0.12f) * (full - target);
  // The smoothed eye is still at 1 - 0.26 x 0.42 = 0.89 of the offset, about 3 m out and clear
  // beyond the thin wall, so the final check leaves it there and the call returns false.
  EXPECT_FALSE(updateFollowCamera(game, 0.01f));
  expectNear(game.camera.cameraEye, full + 0.26f * (pulled - full), 1e-5f);
}

TEST(FollowCamera, LookingDownNearTheGroundKeepsTheEyeUp) {
  Game game = openWorld();
  game.camera.cameraPitch = -0.36f;
  game.combat.aiming = true;
  game.combat.weaponRecoil = 1;  // e = -0.36 - 0.18 - 0.1
  updateFollowCamera(game, 1);
  // Unhindered, the eye would be at 1.46 + 0.38 - 2.66 x sin 0.64 = 0.25 m, below the limit.
  EXPECT_GE(game.camera.cameraEye.y, 0.3f);  // the samples below 0.3 m pull it in
  const Float3 offset = game.camera.cameraEye - game.camera.cameraTarget;
  EXPECT_LT(std::hypot(offset.x, offset.z), 2.66f * std::cos(0.64f) - 0.1f);
}

TEST(FollowCamera, IndoorCeiling) {
  struct Case {
    int interior;
    float ceiling;
  } cases[] = {{2, 3.12f}, {0, 3.38f}};
  for (const Case& c : cases) {
    Game game = openWorld();
    game.interiorCollisions.resize(3);
    // The rooms are 100 m wide, so their walls can't pull the eye in and only the ceiling acts.
    for (InteriorCollision& room : game.interiorCollisions) room.room = {-50, -50, 50, 50};
    game.player.interiorIndex = c.interior;
    game.camera.cameraPitch = 0.82f;
    updateFollowCamera(game, 1);
    // Unlimited, the eye would be at 1.34 + 0.38 + 2.45 x sin 0.82 = 3.51 m, above both ceilings.
    // Only the height is cut; the horizontal distance stays that of the indoor 2.45 m.
    EXPECT_NEAR(game.camera.cameraEye.y, c.ceiling, 1e-5f) << c.interior;
    const Float3 offset = game.camera.cameraEye - game.camera.cameraTarget;
    EXPECT_NEAR(std::hypot(offset.x, offset.z), std::cos(0.82f) * 2.45f, 1e-4f);
  }
}

}  // namespace
