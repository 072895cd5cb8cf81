/*
 * Steps a car through carStep on flat ground and compares its speed, pose and drive state with
 * values worked out by hand. TestCar owns what carStep changes between frames, so a test sets a
 * starting state, runs frames and reads the same fields back. Several tests use a frame of 0.005 s
 * because it is a single sub-step, which lets one formula predict the result. Other tests check
 * the sub-step count, the engine's power and the collision test directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "sim/sim.h"
#include "sim_world.h"

namespace {

float flatGround(Float3) { return 0; }

// The car in an empty city, driven frame by frame; the pose is put back at the start after each
// frame when only the speed matters, so long runs never reach the city's edge.
struct TestCar {
  Game game = openWorld();
  CarDrive drive;
  Float3 position{0, 0, 0};
  float heading = 0;
  float speed = 0;

  // carStep updates the drive, position, heading and speed in place, so successive calls continue
  // the same motion.
  void frame(const DriveInput& input, float dt, float wetness = 0) {
    carStep(drive, position, heading, speed, input, wetness, dt, game, flatGround);
  }
  // Only the position goes back to the origin; speed, heading and drive state carry over from
  // frame to frame.
  void framesInPlace(const DriveInput& input, int count, float dt = 0.05f) {
    for (int i = 0; i < count; ++i) {
      frame(input, dt);
      position = {0, 0, 0};
    }
  }
};

DriveInput throttle(float t, float power = 1) {
  DriveInput input;
  input.throttle = t;
  input.power = power;
  return input;
}

TEST(CarStep, SubStepsOf120Hz) {
  struct Case {
    float dt;
    int count;
  } cases[] = {{0.01f, 2}, {0.05f, 6}, {0.005f, 1}, {0.0001f, 1}, {0.02f, 3}};
  // The count is dt x 120 rounded up, and at least one: 0.02 s gives 2.4 and so 3 steps, while
  // 0.05 s gives 6 and must not round up to 7.
  for (const Case& c : cases) EXPECT_EQ(carSubSteps(c.dt), c.count) << c.dt;
}

TEST(CarStep, TopSpeedsFollowThePower) {
  struct Case {
    float throttle, integrity, topSpeed;
  } cases[] = {{1, 100, 34}, {1, 80, 34}, {1, 8, 8.16f}, {1, 3, 8.16f}, {-1, 100, -8.3f}, {1, 0, 0}};
  for (const Case& c : cases) {
    TestCar car;
    // 1600 frames of 0.05 s are 80 s, long enough to settle. Integrity 8 gives power 0.24 and 34 x
    // 0.24 = 8.16 m/s; integrity 3 has the same power, and 0 leaves the car standing.
    car.framesInPlace(throttle(c.throttle, enginePower(c.integrity)), 1600);
    EXPECT_NEAR(car.speed, c.topSpeed, 0.02f) << c.throttle << " " << c.integrity;
  }
}

TEST(CarStep, DrivingForwardMovesAlongMinusZAtHeadingZero) {
  TestCar car;
  car.speed = 10;
  car.frame(throttle(0), 0.05f);
  // At 10 m/s the car covers nearly 0.5 m in 0.05 s; forward is -z at heading zero.
  EXPECT_LT(car.position.z, -0.45f);
  EXPECT_NEAR(car.position.x, 0, 1e-5f);
  // Coasting: 10 m/s loses 6 x h x (0.0017 v^2 + 0.61), about 0.039 m/s in 0.05 s.
  EXPECT_NEAR(car.speed, 10 - 0.05f * (0.0017f * 100 + 0.61f), 1e-3f);
  EXPECT_FALSE(car.drive.braking);
}

TEST(CarStep, ReverseKeyBrakesBeforeItReverses) {
  TestCar car;
  car.speed = 6;
  bool reversed = false;
  float previous = car.speed;
  for (int i = 0; i < 60; ++i) {
    car.frame(throttle(-1), 0.05f);
    car.position = {0, 0, 0};
    if (car.speed < 0 && !reversed) {
      reversed = true;
      EXPECT_LE(previous, 0.12f + 1e-4f);  // only once the car had (almost) stopped
    }
    // The speed before the frame decides: above 0.12 m/s the reverse key must still act as a
    // brake.
    if (previous > 0.12f) {
      EXPECT_TRUE(car.drive.braking);
    }
    previous = car.speed;
  }
  EXPECT_TRUE(reversed);
  // The first braking frame removes 6 x 0.05/6 x (10 + 5) = 0.75 m/s.
  TestCar fresh;
  fresh.speed = 6;
  fresh.frame(throttle(-1), 0.05f);
  EXPECT_NEAR(fresh.speed, 5.25f, 1e-4f);
}

TEST(CarStep, HandbrakeDecelerations) {
  struct Case {
    float speed, wetness, deceleration;
  } cases[] = {{10, 0, 7.6f}, {10, 1, 5.776f}, {2.5f, 0, 14}, {2.5f, 1, 14 * 0.76f}};
  for (const Case& c : cases) {
    TestCar car;
    car.speed = c.speed;
    DriveInput input;
    input.handbrake = true;
    car.frame(input, 0.05f, c.wetness);
    EXPECT_NEAR((c.speed - car.speed) / 0.05f, c.deceleration, 1e-3f) << c.speed << " " << c.wetness;
    EXPECT_TRUE(car.drive.braking);
  }
}

TEST(CarStep, SteeringTurnsRightAndIsLimitedAtSpeed) {
  TestCar car;
  car.speed = 5;
  DriveInput input = throttle(0.3f);
  input.steer = 1;
  for (int i = 0; i < 10; ++i) car.frame(input, 0.05f);
  EXPECT_LT(car.heading, -0.1f);  // a right turn lowers the yaw
  EXPECT_GT(car.position.x, 0);
  TestCar fast;  // held at 32 m/s: from 29 m/s on the wheels turn at most 0.115
  for (int i = 0; i < 40; ++i) {
    // Speed and side slip are put back before each frame, so for 2 s the wheels settle at the
    // limit for 32 m/s and not for a slowing car.
    fast.speed = 32;
    fast.drive.lateralSpeed = 0;
    fast.frame(input, 0.05f);
  }
  EXPECT_NEAR(fast.drive.steerAngle, 0.115f, 0.01f);
}

TEST(CarStep, HandbrakeTightensTheTurnAboveWalkingPace) {
  TestCar free, pulled;
  for (TestCar* car : {&free, &pulled}) {
    car->speed = 10;
    car->drive.steerAngle = 0.2f;
  }
  DriveInput handbrake;
  handbrake.handbrake = true;
  free.frame(throttle(0), 0.005f);
  pulled.frame(handbrake, 0.005f);
  // The heading change grows with the speed, and the handbrake has already slowed one car: about
  // 9.962 against 9.996 m/s. Without that ratio the 1.37 would be off by 0.005, more than the
  // tolerance.
  EXPECT_NEAR(pulled.heading / free.heading, 1.37f * pulled.speed / free.speed, 1e-3f);
}

TEST(CarStep, HandbrakeTurnDriftsOnAWetRoad) {
  TestCar car;
  car.speed = 15;
  DriveInput input;
  input.steer = 1;
  input.handbrake = true;
  for (int i = 0; i < 8; ++i) car.frame(input, 0.05f, 1);
  EXPECT_GT(std::fabs(car.drive.lateralSpeed), 1.26f);
  EXPECT_TRUE(car.drive.drifting);
}

TEST(CarStep, SlidesAlongAWallAtAnAngleWithSeventyTwoPercent) {
  TestCar car;
  addWall(car.game, 20, -100, 30, 100);
  car.heading = -0.5f;  // forward is (+0.479, -0.878): into the wall and along it
  // The front body circle lies 1.53 m ahead with radius 1.01 m. Its centre is at 18.24 + 1.53 x
  // sin 0.5 = 18.974, just short of 20 - 1.01 = 18.99; one sub-step adds 0.024 and would touch the
  // wall.
  car.position = {18.24f, 0, 0};
  car.speed = 10;
  ASSERT_FALSE(carBlocked(car.game, car.position, car.heading));
  const float h = 0.005f;  // one sub-step
  car.frame(throttle(0), h);
  const float v = 10 - h * (0.0017f * 100 + 0.61f);
  const float alongWall = v * std::cos(0.5f);  // |forward.z| part of the velocity
  EXPECT_NEAR(car.position.x, 18.24f, 1e-6f);
  EXPECT_NEAR(car.position.z, -h * alongWall, 1e-5f);
  EXPECT_NEAR(std::hypot(car.speed, car.drive.lateralSpeed), 0.72f * alongWall, 2e-3f);
  // The impact is the velocity lost: the whole part into the wall, about 4.79 m/s, and 28% of the
  // part along it, about 2.46, together about 5.4 m/s.
  EXPECT_NEAR(car.drive.impactSpeed, std::hypot(v * std::sin(0.5f), 0.28f * alongWall), 2e-3f);
  EXPECT_FLOAT_EQ(car.heading, -0.5f);
  EXPECT_TRUE(car.drive.frontImpact);
  // Pressing on keeps it moving along the wall without ever entering it.
  for (int i = 0; i < 20; ++i) {
    const float zBefore = car.position.z;
    car.frame(throttle(1), 0.05f);
    ASSERT_FALSE(carBlocked(car.game, car.position, car.heading));
    EXPECT_LT(car.position.z, zBefore);
    EXPECT_LT(car.position.x, 18.99f - 0.734f);
  }
}

TEST(CarBlocked, BodyCirclesAgainstTrafficAndPolice) {
  Game game = openWorld();
  TrafficCar traffic;
  traffic.position = {0, 0, 0};
  game.traffic.trafficCars.push_back(traffic);
  PoliceCar police;
  police.position = {40, 0, 0};
  game.police.policeCars.push_back(police);
  // Each pair brackets a contact distance within 2 cm: about 1.83 m beside a traffic car, and 2.05
  // m beside the police car at x = 40.
  EXPECT_TRUE(carBlocked(game, {1.82f, 0, 0}, 0));
  EXPECT_FALSE(carBlocked(game, {1.84f, 0, 0}, 0));
  EXPECT_TRUE(carBlocked(game, {0, 0, 4.52f}, 0));   // rear circle at 2.99
  EXPECT_FALSE(carBlocked(game, {0, 0, 4.54f}, 0));
  EXPECT_TRUE(carBlocked(game, {42.04f, 0, 0}, 0));
  EXPECT_FALSE(carBlocked(game, {42.06f, 0, 0}, 0));
  EXPECT_TRUE(carBlocked(game, {100, 0, 201 - 1.53f}, 0));  // the city's edge at z = 202 - r
}

TEST(EnginePower, Table) {
  struct Case {
    float integrity, power;
  } cases[] = {{-5, 0}, {0, 0}, {0.5f, 0.24f}, {8, 0.24f}, {44, 0.62f}, {80, 1}, {100, 1}};
  // Power is linear between integrity 8 and 80: at 44, halfway, it is 0.24 + 0.76 / 2 = 0.62.
  // Anything above zero up to 8 keeps 0.24.
  for (const Case& c : cases) EXPECT_NEAR(enginePower(c.integrity), c.power, 1e-6f) << c.integrity;
}

TEST(CarStep, BodyLeansIntoAcceleration) {
  TestCar car;
  car.frame(throttle(1), 0.05f);
  EXPECT_GT(car.drive.bodyPitch, 0);
  EXPECT_LT(car.drive.frontWheelSpin, 0);  // wheels roll forward
  TestCar zero;
  // A frame of no length must leave the position at exactly 0; a NaN from dividing by dt would
  // fail the comparison too.
  zero.frame(throttle(1), 0);
  EXPECT_EQ(zero.position.z, 0.0f);
}

}  // namespace
