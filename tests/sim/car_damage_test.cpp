/*
 * Checks how the speed of a crash turns into lost integrity and front or rear damage, first on a
 * bare CarCondition and then through a whole Game. crashedGame writes an impact into carDrive by
 * hand, so the later tests need no driving. handleCarImpact applies that record to the player's
 * car, with its cooldown, crash effect and notification, while damageOtherCar passes the same
 * impact on to the traffic car that was hit.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "sim/sim.h"
#include "sim_world.h"

namespace {

// The amounts fit 2.9 x (speed - 4), with 88 as the most one hit takes: 10 gives 2.9 x 6 = 17.4,
// and 34.4 would give 88.16. Below 5 nothing is taken, so the loss starts with a jump to 2.9.
TEST(ImpactDamage, Amounts) {
  struct Case {
    float speed;
    bool frontal;
    float health, front, rear;
    bool taken;
  } cases[] = {
      {4.99f, true, 100, 0, 0, false}, {5, true, 97.1f, 2.9f, 0, true},
      {5, false, 97.1f, 0, 2.9f, true}, {10, true, 82.6f, 17.4f, 0, true},
      {34.4f, true, 12, 88, 0, true},  {60, false, 12, 0, 88, true},
  };
  for (const Case& c : cases) {
    CarCondition condition;
    EXPECT_EQ(applyImpactDamage(condition, c.speed, c.frontal), c.taken) << c.speed;
    EXPECT_NEAR(condition.health, c.health, 1e-4f) << c.speed;
    EXPECT_NEAR(condition.frontDamage, c.front, 1e-4f) << c.speed;
    EXPECT_NEAR(condition.rearDamage, c.rear, 1e-4f) << c.speed;
  }
}

TEST(ImpactDamage, StopsAtZeroAndAWreckTakesNoMore) {
  CarCondition condition{20, 50, 0};
  // A hit at 30 costs 2.9 x 26 = 75.4, more than the 20 left, so health stops at 0 while the front
  // still gains the full amount.
  EXPECT_TRUE(applyImpactDamage(condition, 30, true));
  EXPECT_EQ(condition.health, 0.0f);
  EXPECT_NEAR(condition.frontDamage, 50 + 75.4f, 1e-3f);  // damage is not capped
  EXPECT_FALSE(applyImpactDamage(condition, 30, true));
  EXPECT_NEAR(condition.frontDamage, 125.4f, 1e-3f);
}

TEST(DamageLevel, FromTheDamageAmount) {
  EXPECT_EQ(damageLevel(7.9f), 0);
  EXPECT_EQ(damageLevel(8), 1);
  EXPECT_EQ(damageLevel(44.9f), 1);
  EXPECT_EQ(damageLevel(45), 2);
}

// The state packs both ends into one number, front level + 3 x rear level: front 8 and rear 45
// give 1 + 3 x 2 = 7.
TEST(DamageState, LevelsAndExamples) {
  struct Case {
    float front, rear;
    int state;
  } cases[] = {{0, 0, 0}, {7.99f, 0, 0}, {8, 0, 1}, {44.9f, 0, 1}, {45, 0, 2},
               {8, 45, 7}, {0, 8, 3},  {100, 100, 8}};
  for (const Case& c : cases) {
    EXPECT_EQ(damageState(CarCondition{100, c.front, c.rear}), c.state) << c.front << " " << c.rear;
  }
}

Game crashedGame(float impactSpeed, bool frontal) {
  Game game = openWorld();
  game.carPos = {10, 0, 10};
  game.carHeading = 0.5f;
  game.inCar = true;
  game.carDrive.impactSpeed = impactSpeed;
  game.carDrive.frontImpact = frontal;
  game.carDrive.impactPos = game.carPos;
  game.carDrive.impactHeading = game.carHeading;
  return game;
}

TEST(HandleCarImpact, CooldownCrashEffectAndNotifications) {
  Game game = crashedGame(10, true);
  handleCarImpact(game);
  EXPECT_NEAR(game.carHealth, 82.6f, 1e-4f);
  EXPECT_FLOAT_EQ(game.carDamageCooldown, 0.24f);
  EXPECT_FLOAT_EQ(game.crashEffectTime, 0.42f);
  const Float3 forward{-std::sin(0.5f), 0, -std::cos(0.5f)};
  EXPECT_NEAR(game.crashEffectPos.x, 10 + 2.16f * forward.x, 1e-5f);
  EXPECT_NEAR(game.crashEffectPos.y, 0.59f, 1e-6f);
  EXPECT_NEAR(game.crashEffectPos.z, 10 + 2.16f * forward.z, 1e-5f);
  EXPECT_NEAR(game.crashEffectHeading, 0.5f + std::numbers::pi_v<float>, 1e-6f);
  EXPECT_EQ(game.notificationText, u"Coche dañado · 82 % de integridad.");
  EXPECT_FLOAT_EQ(game.notificationTimer, 4);

  // A second small hit that leaves the damage state as it was says nothing.
  game.notificationText.clear();
  game.notificationTimer = 0;
  // Front damage goes from 17.4 to 34.8, still level 1 because level 2 starts at 45. The first
  // hit's cooldown is still 0.24 here, so handleCarImpact itself does not wait for it.
  handleCarImpact(game);
  EXPECT_NEAR(game.carHealth, 65.2f, 1e-4f);
  EXPECT_TRUE(game.notificationText.empty());
}

TEST(HandleCarImpact, RearHitAndEngineFailure) {
  Game game = crashedGame(40, false);
  game.carHealth = 50;
  handleCarImpact(game);
  EXPECT_EQ(game.carHealth, 0.0f);
  EXPECT_NEAR(game.carRearDamage, 88, 1e-4f);
  EXPECT_FLOAT_EQ(game.crashEffectHeading, 0.5f);
  // Forward is (-sin, -cos), so a point behind the car has +sin in x. The rear effect keeps the
  // car's heading, while the front one is turned by pi.
  EXPECT_NEAR(game.crashEffectPos.x, 10 + 2.08f * std::sin(0.5f), 1e-5f);
  EXPECT_EQ(game.notificationText, u"Motor averiado. Baja y pulsa F cerca del coche para repararlo.");
}

TEST(HandleCarImpact, BelowFiveNothingHappens) {
  Game game = crashedGame(4.9f, true);
  handleCarImpact(game);
  EXPECT_EQ(game.carHealth, 100.0f);
  EXPECT_EQ(game.carDamageCooldown, 0.0f);
  EXPECT_TRUE(game.notificationText.empty());
}

TEST(DamageOtherCar, TheTrafficCarHitTakesTheSameImpact) {
  Game game = crashedGame(14, true);
  game.carHeading = 0;
  game.carDrive.impactHeading = 0;
  TrafficCar ahead;  // the player's car drives into its back: it faces away (heading 0)
  ahead.position = {10, 0, 6};
  game.trafficCars.push_back(ahead);
  TrafficCar oncoming = ahead;  // faces the player's car
  oncoming.position = {10, 0, 6};
  oncoming.heading = std::numbers::pi_v<float>;
  game.trafficCars.push_back(oncoming);
  damageOtherCar(game);
  EXPECT_NEAR(game.trafficCars[0].condition.health, 71, 1e-4f);
  EXPECT_NEAR(game.trafficCars[0].condition.rearDamage, 29, 1e-4f);  // the player's car is behind it
  EXPECT_EQ(game.trafficCars[1].condition.health, 100.0f);          // only the first car found

  game.trafficCars.erase(game.trafficCars.begin());
  damageOtherCar(game);
  // The oncoming car is now at index 0. It faces +z, towards the player's car, so the same 29
  // lands on its front.
  EXPECT_NEAR(game.trafficCars[0].condition.frontDamage, 29, 1e-4f);
}

TEST(DamageOtherCar, AWallTakesTheImpactFirst) {
  Game game = crashedGame(14, true);
  game.carDrive.impactHeading = 0;
  addWall(game, 9, 7.5f, 11, 9);  // under the first body circle (z = 8.47)
  TrafficCar car;
  car.position = {10, 0, 13};  // overlaps the last one
  game.trafficCars.push_back(car);
  damageOtherCar(game);
  EXPECT_EQ(game.trafficCars[0].condition.health, 100.0f);
}

}  // namespace
