/*
 * Checks how a crash turns into damage, from the bare formula up to the whole game state.
 * applyImpactDamage works on a CarCondition alone, and damageLevel and damageState grade the
 * result. handleCarImpact and damageOtherCar read the impact that a driving step leaves in
 * carDrive, which crashedGame() fills in by hand, so no car has to be driven here.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "sim/sim.h"
#include "sim_world.h"

namespace {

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
  // From 5 m/s on, the damage is 2.9 * (speed - 4) with a limit of 88 a hit. 10 m/s gives 17.4,
  // while 34.4 m/s would give 88.16 and is cut to 88. The same amount leaves the health and goes
  // to the end that was hit.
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
  // 30 m/s costs 2.9 * 26 = 75.4, more than the 20 of health left, so the health stops at zero.
  // With no health left, the next hit returns false and adds nothing to the front either.
  EXPECT_TRUE(applyImpactDamage(condition, 30, true));
  EXPECT_EQ(condition.health, 0.0f);
  EXPECT_NEAR(condition.frontDamage, 50 + 75.4f, 1e-3f);  // damage is not capped
  EXPECT_FALSE(applyImpactDamage(condition, 30, true));
  EXPECT_NEAR(condition.frontDamage, 125.4f, 1e-3f);
}

TEST(DamageLevel, FromTheDamageAmount) {
  // The limits belong to the higher level: 8 is already level 1, and 45 is level 2.
  EXPECT_EQ(damageLevel(7.9f), 0);
  EXPECT_EQ(damageLevel(8), 1);
  EXPECT_EQ(damageLevel(44.9f), 1);
  EXPECT_EQ(damageLevel(45), 2);
}

TEST(DamageState, LevelsAndExamples) {
  struct Case {
    float front, rear;
    int state;
  } cases[] = {{0, 0, 0}, {7.99f, 0, 0}, {8, 0, 1}, {44.9f, 0, 1}, {45, 0, 2},
               {8, 45, 7}, {0, 8, 3},  {100, 100, 8}};
  // The state is the front level plus three times the rear level, which gives 0 to 8. Front 8 and
  // rear 45 make 1 + 3 * 2 = 7.
  for (const Case& c : cases) {
    EXPECT_EQ(damageState(CarCondition{100, c.front, c.rear}), c.state) << c.front << " " << c.rear;
  }
}

Game crashedGame(float impactSpeed, bool frontal) {
  Game game = openWorld();
  game.playerCar.carPos = {10, 0, 10};
  game.playerCar.carHeading = 0.5f;
  game.player.inCar = true;
  game.playerCar.carDrive.impactSpeed = impactSpeed;
  game.playerCar.carDrive.frontImpact = frontal;
  game.playerCar.carDrive.impactPos = game.playerCar.carPos;
  game.playerCar.carDrive.impactHeading = game.playerCar.carHeading;
  return game;
}

TEST(HandleCarImpact, CooldownCrashEffectAndNotifications) {
  Game game = crashedGame(10, true);
  handleCarImpact(game);
  EXPECT_NEAR(game.playerCar.carHealth, 82.6f, 1e-4f);
  EXPECT_FLOAT_EQ(game.playerCar.carDamageCooldown, 0.24f);
  EXPECT_FLOAT_EQ(game.playerCar.crashEffectTime, 0.42f);
  // At heading 0 the car faces -z, and a positive heading turns it towards -x. The crash effect
  // sits 2.16 m along this direction.
  const Float3 forward{-std::sin(0.5f), 0, -std::cos(0.5f)};
  EXPECT_NEAR(game.playerCar.crashEffectPos.x, 10 + 2.16f * forward.x, 1e-5f);
  EXPECT_NEAR(game.playerCar.crashEffectPos.y, 0.59f, 1e-6f);
  EXPECT_NEAR(game.playerCar.crashEffectPos.z, 10 + 2.16f * forward.z, 1e-5f);
  EXPECT_NEAR(game.playerCar.crashEffectHeading, 0.5f + std::numbers::pi_v<float>, 1e-6f);
  // The health of 82.6 is shown without its fraction, not rounded up to 83.
  EXPECT_EQ(game.ui.notificationText, u"Coche dañado · 82 % de integridad.");
  EXPECT_FLOAT_EQ(game.ui.notificationTimer, 4);

  // A second small hit that leaves the damage state as it was says nothing.
  game.ui.notificationText.clear();
  game.ui.notificationTimer = 0;
  // The cooldown from the first hit is still running, yet this call does damage, so the caller has
  // to check it. Front damage goes from 17.4 to 34.8, both level 1, hence no new message.
  handleCarImpact(game);
  EXPECT_NEAR(game.playerCar.carHealth, 65.2f, 1e-4f);
  EXPECT_TRUE(game.ui.notificationText.empty());
}

TEST(HandleCarImpact, RearHitAndEngineFailure) {
  Game game = crashedGame(40, false);
  game.playerCar.carHealth = 50;
  handleCarImpact(game);
  EXPECT_EQ(game.playerCar.carHealth, 0.0f);
  // 2.9 * 36 = 104.4 is cut to 88. A rear hit puts the effect 2.08 m behind the centre and keeps
  // the car's own heading.
  EXPECT_NEAR(game.playerCar.carRearDamage, 88, 1e-4f);
  EXPECT_FLOAT_EQ(game.playerCar.crashEffectHeading, 0.5f);
  EXPECT_NEAR(game.playerCar.crashEffectPos.x, 10 + 2.08f * std::sin(0.5f), 1e-5f);
  EXPECT_EQ(game.ui.notificationText, u"Motor averiado. Baja y pulsa F cerca del coche para repararlo.");
}

TEST(HandleCarImpact, BelowFiveNothingHappens) {
  Game game = crashedGame(4.9f, true);
  handleCarImpact(game);
  EXPECT_EQ(game.playerCar.carHealth, 100.0f);
  EXPECT_EQ(game.playerCar.carDamageCooldown, 0.0f);
  EXPECT_TRUE(game.ui.notificationText.empty());
}

TEST(DamageOtherCar, TheTrafficCarHitTakesTheSameImpact) {
  Game game = crashedGame(14, true);
  game.playerCar.carHeading = 0;
  // crashedGame() copied the heading of 0.5 into the impact, so both must be set to point the car
  // straight at z = 6.
  game.playerCar.carDrive.impactHeading = 0;
  TrafficCar ahead;  // the player's car drives into its back: it faces away (heading 0)
  ahead.position = {10, 0, 6};
  game.traffic.trafficCars.push_back(ahead);
  TrafficCar oncoming = ahead;  // faces the player's car
  oncoming.position = {10, 0, 6};
  oncoming.heading = std::numbers::pi_v<float>;
  game.traffic.trafficCars.push_back(oncoming);
  damageOtherCar(game);
  // 14 m/s gives 2.9 * 10 = 29, the amount the formula would also take from the player's car.
  EXPECT_NEAR(game.traffic.trafficCars[0].condition.health, 71, 1e-4f);
  EXPECT_NEAR(game.traffic.trafficCars[0].condition.rearDamage, 29, 1e-4f);  // the player's car is behind it
  EXPECT_EQ(game.traffic.trafficCars[1].condition.health, 100.0f);          // only the first car found

  // With the first car gone, the oncoming one in the same place is found. It faces the player, so
  // its front takes the damage.
  game.traffic.trafficCars.erase(game.traffic.trafficCars.begin());
  damageOtherCar(game);
  EXPECT_NEAR(game.traffic.trafficCars[0].condition.frontDamage, 29, 1e-4f);
}

TEST(DamageOtherCar, AWallTakesTheImpactFirst) {
  Game game = crashedGame(14, true);
  game.playerCar.carDrive.impactHeading = 0;
  addWall(game, 9, 7.5f, 11, 9);  // under the first body circle (z = 8.47)
  TrafficCar car;
  car.position = {10, 0, 13};  // overlaps the last one
  game.traffic.trafficCars.push_back(car);
  // The body circles are tried from the nose backwards. The wall answers at the first one, which
  // ends the search before the last circle can find the traffic car.
  damageOtherCar(game);
  EXPECT_EQ(game.traffic.trafficCars[0].condition.health, 100.0f);
}

}  // namespace
