/*
 * Traffic is tested by giving stepTraffic one time step and reading back where the cars stand.
 * Apart from the check of the starting cars, the tests put a car into an open world through oneCar
 * and measure the one at index 0. Heading 0 drives towards -z and heading pi towards +z, so the
 * distance covered shows as a change in z.
 */
#include <gtest/gtest.h>

#include <numbers>

#include "sim/sim.h"
#include "sim_world.h"

namespace {

constexpr float pi = std::numbers::pi_v<float>;

TEST(Traffic, EightCarsOnTheAvenueLanes) {
  const std::vector<TrafficCar> cars = createTrafficCars();
  ASSERT_EQ(cars.size(), 8u);
  // Columns: x, z, heading, speed, variant.
  const float expected[8][5] = {{-3.7f, -61, pi, 10, 1},  {-3.7f, 58, pi, 9, 2},  {3.7f, -90, 0, 8, 1},
                                {60.3f, -113, pi, 12, 1}, {67.7f, 153, 0, 10, 2}, {124.3f, 28, pi, 10, 2},
                                {131.7f, -124, 0, 9, 1},  {188.3f, -150, pi, 12, 2}};
  for (int i = 0; i < 8; ++i) {
    EXPECT_FLOAT_EQ(cars[i].position.x, expected[i][0]);
    EXPECT_FLOAT_EQ(cars[i].position.y, 0);
    EXPECT_FLOAT_EQ(cars[i].position.z, expected[i][1]);
    EXPECT_FLOAT_EQ(cars[i].heading, expected[i][2]);
    EXPECT_FLOAT_EQ(cars[i].speed, expected[i][3]);
    EXPECT_EQ(cars[i].variant, static_cast<int>(expected[i][4]));
    EXPECT_EQ(cars[i].condition.health, 100.0f);
    EXPECT_EQ(damageState(cars[i].condition), 0);
  }
}

// At the default speed of 10 a step of 0.1 s covers 1 m, which the distances below rely on. The
// player is moved away because openWorld leaves them at the origin, where several tests place the
// car.
Game oneCar(Float3 position, float heading, float speed = 10) {
  Game game = openWorld();
  game.player.playerPos = {100, 0, 100};
  TrafficCar car;
  car.position = position;
  car.heading = heading;
  car.speed = speed;
  game.traffic.trafficCars.push_back(car);
  return game;
}

TEST(Traffic, WrapsAtTheEndsOfTheAvenue) {
  // 197.9 + 10 * 0.05 would give 198.4; the car must land on -198 itself, so the overshoot is
  // dropped, not carried over.
  Game north = oneCar({60.3f, 0, 197.9f}, pi);  // heading pi drives towards +z
  stepTraffic(north.traffic, north.player, north.playerCar, 0.05f);
  EXPECT_FLOAT_EQ(north.traffic.trafficCars[0].position.z, -198);
  Game south = oneCar({3.7f, 0, -197.8f}, 0);
  stepTraffic(south.traffic, south.player, south.playerCar, 0.05f);
  EXPECT_FLOAT_EQ(south.traffic.trafficCars[0].position.z, 198);
}

TEST(Traffic, StopsForWhatIsAheadInItsLane) {
  // The car at the origin drives towards -z; each case puts something at an offset from it.
  struct Case {
    const char* what;
    Float3 offset;
    bool moves;
  } cases[] = {
      {"player 5 m ahead", {0, 0, -5}, false},       {"player 8.9 m ahead", {0, 0, -8.9f}, false},
      {"player 9.5 m ahead", {0, 0, -9.5f}, true},   {"player 0.5 m behind", {0, 0, 0.5f}, false},
      {"player 1.5 m behind", {0, 0, 1.5f}, true},   {"player beside", {2.7f, 0, -4}, true},
      {"parked car 11 m ahead", {0, 0, -11}, false}, {"parked car 1.5 m behind", {0, 0, 1.5f}, false},
      {"parked car beside", {2.9f, 0, -5}, true},    {"traffic 8 m ahead", {1.8f, 0, -8}, false},
      {"traffic behind", {0, 0, 5}, true},           {"traffic in the next lane", {2, 0, -5}, true},
  };
  for (const Case& c : cases) {
    Game game = oneCar({0, 0, 0}, 0);
    const std::string what = c.what;
    // The first word of the name picks what is moved to the offset, so a new case has to begin
    // with one of these three words.
    if (what.starts_with("player")) game.player.playerPos = c.offset;
    if (what.starts_with("parked")) game.playerCar.carPos = c.offset;
    if (what.starts_with("traffic")) {
      TrafficCar other;
      other.position = c.offset;
      other.heading = pi;  // faces the other way so it never waits for the first car
      other.speed = 0;
      game.traffic.trafficCars.push_back(other);
    }
    stepTraffic(game.traffic, game.player, game.playerCar, 0.1f);
    // The car starts at exactly 0, so even a slight creep counts as moving.
    EXPECT_EQ(game.traffic.trafficCars[0].position.z != 0, c.moves) << c.what;
  }
}

TEST(Traffic, TheFocusIsTheCarWhileDriving) {
  Game game = oneCar({0, 0, 0}, 0);
  game.player.playerPos = {0, 0, -5};  // left behind on the road while driving: does not count
  game.player.inCar = true;
  game.playerCar.carPos = {0, 0, 30};
  stepTraffic(game.traffic, game.player, game.playerCar, 0.1f);
  EXPECT_FLOAT_EQ(game.traffic.trafficCars[0].position.z, -1);
}

TEST(Traffic, DamageSlowsTheCarDown) {
  // From health 8 to 80 the distances lie on a line: 0.24 + 0.76 * (44 - 8) / 72 = 0.62. Above 80
  // the speed is full, and at 0 the car stands still instead of following the line down to about
  // 0.16.
  struct Case {
    float health, distance;
  } cases[] = {{100, 1}, {80, 1}, {8, 0.24f}, {44, 0.62f}, {0, 0}};
  for (const Case& c : cases) {
    Game game = oneCar({0, 0, 0}, 0);
    game.traffic.trafficCars[0].condition.health = c.health;
    stepTraffic(game.traffic, game.player, game.playerCar, 0.1f);
    EXPECT_NEAR(-game.traffic.trafficCars[0].position.z, c.distance, 1e-5f) << c.health;
  }
}

}  // namespace
