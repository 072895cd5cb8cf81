/*
 * Checks how the player gets in and out of the car, and the refill at its boot. useCarDoor picks a
 * door with enough room and starts a transition, or leaves the car idle, mostly with a message.
 * carTransitionStep then plays the transition over time and changes the player's place partway
 * through. besideCar() fixes the car at (50, 50) with heading 0, so the walls and door points can
 * be given as plain world coordinates.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "sim/sim.h"
#include "sim_world.h"

namespace {

// The car at heading 0 (right is +x) on an open road, the player beside the given door.
Game besideCar(float playerX, bool inCar) {
  Game game = openWorld();
  game.playerCar.carPos = {50, 0, 50};
  game.player.inCar = inCar;
  game.player.playerPos = {playerX, 0, 50.5f};
  return game;
}

TEST(CarDoor, GettingOutPrefersTheLeftDoor) {
  Game game = besideCar(50, true);
  useCarDoor(game);
  EXPECT_EQ(game.playerCar.carTransition, CarTransition::leaving);
  EXPECT_EQ(game.playerCar.carDoorSide, -1);
  // The exit point lies 1.66 m to the side and 1.12 m behind the centre, as +z is backwards at
  // heading 0.
  EXPECT_NEAR(game.playerCar.carExitPos.x, 50 - 1.66f, 1e-5f);
  EXPECT_NEAR(game.playerCar.carExitPos.z, 50 + 1.12f, 1e-5f);
  // Opening the door only starts the transition; the player is still in the seat at this point.
  EXPECT_FALSE(game.playerCar.carSwitchDone);
}

TEST(CarDoor, AWallOnTheLeftUsesTheRightDoor) {
  Game game = besideCar(50, true);
  // The left exit point at x = 48.34 lies inside this wall, which leaves the right door.
  addWall(game, 40, 40, 48.5f, 60);
  useCarDoor(game);
  EXPECT_EQ(game.playerCar.carTransition, CarTransition::leaving);
  EXPECT_EQ(game.playerCar.carDoorSide, 1);
  EXPECT_NEAR(game.playerCar.carExitPos.x, 51.66f, 1e-5f);
}

TEST(CarDoor, TheDoorsSwingNeedsRoomToo) {
  // The door point itself is free, but the fully open right door reaches x = 52.29.
  Game game = besideCar(50, true);
  addWall(game, 40, 40, 48.5f, 60);
  addWall(game, 52.4f, 40, 60, 60);
  // Makes sure that the exit point is not what blocks the door: 51.66 + 0.33 = 51.99 stays short
  // of the wall at 52.4. The open door ends 0.11 m from the wall, and that is too little room.
  ASSERT_FALSE(worldBlocked(game, {51.66f, 0, 51.12f}, 0.33f));
  useCarDoor(game);
  EXPECT_EQ(game.playerCar.carTransition, CarTransition::idle);
  EXPECT_EQ(game.ui.notificationText, u"No hay espacio para salir del coche.");
}

TEST(CarDoor, TheHalfOpenDoorNeedsRoomAsWell) {
  // A post where only the half-open right door's end (51.69, 50.54) would touch it.
  Game game = besideCar(50, true);
  addWall(game, 40, 40, 48.5f, 60);
  // The exit point at z = 51.12 is 0.52 m from the post, more than the player's radius of 0.33, so
  // a check of that point alone would let the player out.
  addWall(game, 51.6f, 50.45f, 51.75f, 50.6f);
  useCarDoor(game);
  EXPECT_EQ(game.playerCar.carTransition, CarTransition::idle);
  EXPECT_EQ(game.ui.notificationText, u"No hay espacio para salir del coche.");
}

TEST(CarDoor, AMovingCarCannotBeLeft) {
  Game game = besideCar(50, true);
  game.playerCar.carSpeed = 1.5f;
  // Sideways sliding counts as well: the square root of 1.5² + 1.2² is 1.92.
  game.playerCar.carDrive.lateralSpeed = 1.2f;  // 1.92 m/s in the plane
  useCarDoor(game);
  EXPECT_EQ(game.playerCar.carTransition, CarTransition::idle);
  EXPECT_EQ(game.ui.notificationText, u"Detén el coche para bajarte.");
}

TEST(CarDoor, GettingInUsesTheSideThePlayerStandsOn) {
  struct Case {
    float playerX;
    int side;
  } cases[] = {{48, -1}, {52, 1}};
  for (const Case& c : cases) {
    Game game = besideCar(c.playerX, false);
    game.playerCar.carSpeed = 3;  // whatever the car did, it is stopped
    useCarDoor(game);
    EXPECT_EQ(game.playerCar.carTransition, CarTransition::entering);
    EXPECT_EQ(game.playerCar.carDoorSide, c.side);
    // Getting in stops a rolling car, whereas getting out of one is refused.
    EXPECT_EQ(game.playerCar.carSpeed, 0.0f);
  }
}

TEST(CarDoor, FarFromTheCarNothingHappensAndNearButBlockedItSaysSo) {
  // 3.7 m from the centre is out of reach, and the key stays silent there because it may be meant
  // for something else nearby.
  Game far = besideCar(50 - 3.7f, false);
  far.player.playerPos.z = 50;
  useCarDoor(far);
  EXPECT_EQ(far.playerCar.carTransition, CarTransition::idle);
  EXPECT_TRUE(far.ui.notificationText.empty());

  Game walled = besideCar(48, false);
  addWall(walled, 40, 40, 48.5f, 60);
  addWall(walled, 52.4f, 40, 60, 60);
  // At 2.6 m the player is near enough to mean the car, but the walls block both doors, so a
  // message explains why nothing opens.
  walled.player.playerPos = {50, 0, 52.6f};  // behind the car, between the walls
  useCarDoor(walled);
  EXPECT_EQ(walled.playerCar.carTransition, CarTransition::idle);
  EXPECT_EQ(walled.ui.notificationText, u"Acércate a una puerta del coche.");
}

TEST(CarDoor, TransitionSwitchesAtAThirdOfASecondAndEnds) {
  Game game = besideCar(48, false);
  game.playerCar.carHeading = 0.4f;
  game.camera.cameraRecentreDelay = 1;
  game.player.walkBlend = 1;
  useCarDoor(game);
  ASSERT_EQ(game.playerCar.carTransition, CarTransition::entering);
  for (int i = 0; i < 6; ++i) carTransitionStep(game, 0.05f);  // 0.30 s
  EXPECT_FALSE(game.player.inCar);
  // The walk fades by a factor of exp(-17 * dt) a step, so six steps of 0.05 s give the same 0.006
  // as one of 0.3 s.
  EXPECT_NEAR(game.player.walkBlend, std::exp(-17 * 0.3f), 1e-4f);
  carTransitionStep(game, 0.05f);
  carTransitionStep(game, 0.05f);  // 0.40 s
  EXPECT_TRUE(game.player.inCar);
  // Taking the seat turns the camera to the car's heading and drops the delay left from the last
  // camera movement.
  EXPECT_FLOAT_EQ(game.camera.cameraYaw, 0.4f);
  EXPECT_EQ(game.camera.cameraRecentreDelay, 0.0f);
  // The transition ends between 0.80 and 0.85 s, well after the seat change, so the car is not
  // idle as soon as the player sits in it.
  for (int i = 0; i < 8; ++i) carTransitionStep(game, 0.05f);  // 0.80 s
  EXPECT_EQ(game.playerCar.carTransition, CarTransition::entering);
  carTransitionStep(game, 0.05f);
  EXPECT_EQ(game.playerCar.carTransition, CarTransition::idle);

  useCarDoor(game);
  ASSERT_EQ(game.playerCar.carTransition, CarTransition::leaving);
  for (int i = 0; i < 8; ++i) carTransitionStep(game, 0.05f);
  EXPECT_FALSE(game.player.inCar);
  // The player appears at the exit point stored when the door was chosen, facing the way the car
  // does.
  EXPECT_FLOAT_EQ(game.player.playerPos.x, game.playerCar.carExitPos.x);
  EXPECT_FLOAT_EQ(game.player.playerFacing, 0.4f);
}

TEST(RefillAtCar, RefusedWhileWantedOrFarFromTheCar) {
  Game wanted = besideCar(48, false);
  wanted.police.wantedLevel = 1;
  wanted.combat.weaponReserves = {0, 3, 4};
  refillAtCar(wanted);
  EXPECT_EQ(wanted.ui.notificationText, u"Pierde a la policía antes de reponer munición.");
  EXPECT_EQ(wanted.combat.weaponReserves[1], 3);

  // 4.1 m from the centre is too far for the boot.
  Game far = besideCar(45.9f, false);
  far.player.playerPos.z = 50;
  refillAtCar(far);
  EXPECT_EQ(far.ui.notificationText, u"Acércate al coche para reponer munición.");
}

TEST(RefillAtCar, RepairsAnyCarBelowFullIntegrityAndAlwaysRefills) {
  struct Case {
    float health;
    const char16_t* text;
  } cases[] = {{0, u"Coche reparado y munición repuesta."},
               {40, u"Coche reparado y munición repuesta."},
               {99.5f, u"Coche reparado y munición repuesta."},
               {100, u"Munición repuesta desde el maletero."}};
  for (const Case& c : cases) {
    Game game = besideCar(48, false);
    game.combat.weaponReserves = {0, 3, 4};
    // With weapon 2 in hand, reserve must follow the refilled entry 2, otherwise the current
    // weapon would keep its old count.
    game.combat.weaponIndex = 2;
    game.playerCar.carHealth = c.health;
    // Set in all four cases: at full health the message speaks of ammunition alone, but the front
    // damage is cleared there too.
    game.playerCar.carFrontDamage = 60;
    game.playerCar.carDamageCooldown = 0.1f;
    refillAtCar(game);
    EXPECT_EQ(game.ui.notificationText, c.text) << c.health;
    EXPECT_EQ(game.combat.weaponReserves[1], 60) << c.health;
    EXPECT_EQ(game.combat.weaponReserves[2], 120) << c.health;
    EXPECT_EQ(game.combat.reserve, 120) << c.health;
    EXPECT_EQ(game.playerCar.carHealth, 100.0f) << c.health;
    EXPECT_EQ(game.playerCar.carFrontDamage, 0.0f) << c.health;
    EXPECT_EQ(game.playerCar.carDamageCooldown, 0.0f) << c.health;
  }
}

}  // namespace
