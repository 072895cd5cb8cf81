// The player's car: a kinematic single-track model stepped at 120 Hz, and its body collision.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "shell/game.h"
#include "sim/sim.h"

namespace {

// Advances the player's car by one frame and records what it hit. carStep cuts the frame into
// equal sub-steps; each finds a new speed and steering angle, turns the velocity, tests the
// resulting pose with carBlocked and either takes it or slides along the obstacle. After the last
// sub-step the body height, pitch and roll ease toward the ground under the car. Position, heading
// and speed belong to the caller and are written through references, while slip, wheel spin and
// impact data stay in CarDrive from frame to frame.
constexpr float twoPi = 2 * std::numbers::pi_v<float>;
constexpr float wheelbase = 2.71f;
constexpr float wheelRadius = 0.39f;
constexpr float bodyCircles[3] = {-1.53f, 0.0f, 1.53f};

Float3 forwardOf(float heading) { return {-std::sin(heading), 0, -std::cos(heading)}; }
Float3 rightOf(float heading) { return {std::cos(heading), 0, -std::sin(heading)}; }

void moveToward(float& value, float target, float maxStep) {
  // The clamp lands exactly on the target, so braking ends at 0 and cannot push the car into
  // reverse.
  value += std::clamp(target - value, -maxStep, maxStep);
}

// Per-frame constants of one driving step.
struct StepRates {
  float h;  // sub-step length (s)
  float throttle, steer;
  float brakeGrip, pedalBrakeStep, driveGrip, sideGrip;
};

StepRates stepRates(const DriveInput& input, float wetness, float h) {
  const float w = std::clamp(wetness, 0.0f, 1.0f);
  const float t = std::clamp(input.throttle, -1.0f, 1.0f);
  StepRates rates{};
  rates.h = h;
  rates.throttle = t;
  rates.steer = std::clamp(input.steer, -1.0f, 1.0f);
  rates.brakeGrip = 1 - 0.24f * w;
  // Braking grows with the square of the pedal: full pedal takes 15 per second off the speed when
  // dry, and 0.73 * 15 = 10.95 at wetness 1.
  rates.pedalBrakeStep = (1 - 0.27f * w) * h * (10 * t * t + 5);
  rates.driveGrip = 1 - 0.11f * w;
  // Decay rate of sideways slip, applied as an exponential in subStep. The handbrake lowers it
  // from 12.5 to 2.8 on a dry road, so a slide lasts longer.
  rates.sideGrip = input.handbrake ? 2.8f - 1.15f * w : 12.5f - 6.9f * w;
  return rates;
}

// Brakes, drives or coasts: the new signed speed along the car's axis.
float longitudinalSpeed(CarDrive& drive, float v, const DriveInput& input, const StepRates& r) {
  const float t = r.throttle;
  // A pedal against the motion brakes only above 0.12. Below that it falls through to the drive
  // branch, which lets a nearly stopped car change direction.
  if (input.handbrake || (std::fabs(v) > 0.12f && std::fabs(t) > 0.06f && t * v < 0)) {
    drive.braking = true;
    const float step = input.handbrake
                           ? r.h * (std::fabs(v) <= 3 ? 14.0f : 7.6f) * r.brakeGrip
                           : r.pedalBrakeStep;
    moveToward(v, 0, step);
    return v;
  }
  drive.braking = false;
  if (std::fabs(t) > 0.06f && input.power > 0) {
    const float target = t * (t > 0 ? 34.0f : 8.3f) * input.power;
    const float acceleration = t > 0 ? 4.9f : 7.1f;
    // Pull fades with speed: at 18, f is 0.5 and the last factor 0.6, so full throttle with power
    // 1 on a dry road gains 4.9 * 0.6 = 2.94 per second.
    const float f = std::clamp(std::fabs(v) / 36, 0.0f, 1.0f);
    moveToward(v, target,
               r.h * input.power * (0.75f * std::fabs(t) + 0.25f) * acceleration * (1 - 0.8f * f) *
                   r.driveGrip);
  } else {
    moveToward(v, 0, r.h * (0.0017f * v * v + 0.61f));
  }
  return v;
}

float yawRate(const CarDrive& drive, float v, bool handbrake) {
  const float k = handbrake && std::fabs(v) > 3.4f ? 1.37f : 1.0f;
  // Positive steering turns right, which lowers the heading, hence the minus; a negative v
  // reverses the turn. At v = 10 and an angle of 0.1 the rate is about -0.37 rad/s.
  return std::clamp(-k * std::tan(drive.steerAngle) * v / wheelbase, -1.73f, 1.73f);
}

// The car being stepped: its state and the world it moves in, for the length of one carStep.
struct CarInWorld {
  CarDrive& drive;
  Float3& position;
  float& heading;
  float& speed;
  const Game& game;
  float (*ground)(Float3);
};

// A move of the position by (dx, dz) at the old heading, taken only if the car fits there.
void tryMove(CarInWorld& car, float dx, float dz) {
  if (std::fabs(dx) + std::fabs(dz) < 0.0001f) return;
  Float3 candidate{car.position.x + dx, 0, car.position.z + dz};
  candidate.y = car.ground(candidate);
  if (!carBlocked(car.game, candidate, car.heading)) car.position = candidate;
}

// The pose was blocked: slide along x, then z, and keep 72 % of the speed actually made good.
void slideAfterCollision(CarInWorld& car, Float3 velocity, Float3 blockedPose,
                         float blockedHeading, bool forward, float h) {
  const Float3 start = car.position;
  tryMove(car, h * velocity.x, 0);
  tryMove(car, 0, h * velocity.z);
  // Dividing by h turns the distance covered back into a velocity. On flat ground, velocity (10,
  // 0, 6) with x blocked leaves (0, 0, 4.32); the jolt is about 10.1 and the shake 0.92.
  const Float3 after = (car.position - start) * (0.72f / h);
  car.speed = dot(after, forwardOf(car.heading));
  car.drive.lateralSpeed = dot(after, rightOf(car.heading));
  const Float3 change = velocity - after;
  const float jolt = std::sqrt(dot(change, change));
  car.drive.impactShake = std::max(car.drive.impactShake, std::clamp(jolt / 11, 0.0f, 1.0f));
  // Keeps the hardest hit of the frame, since carStep clears impactSpeed once before the
  // sub-steps. The stored pose is the one that was refused, not where the car ended up.
  if (jolt > car.drive.impactSpeed) {
    car.drive.impactSpeed = jolt;
    car.drive.impactPos = blockedPose;
    car.drive.impactHeading = blockedHeading;
    car.drive.frontImpact = forward;
  }
}

void subStep(CarInWorld& car, const DriveInput& input, const StepRates& r) {
  CarDrive& drive = car.drive;
  const float h = r.h;
  const float v = longitudinalSpeed(drive, car.speed, input, r);
  const float q = std::clamp((std::fabs(v) - 4) / 25, 0.0f, 1.0f);
  // The steering limit is 0.56 rad up to speed 4, about 0.34 at 10.25 and 0.115 from 29 on.
  const float limit = 0.56f - 0.445f * std::sqrt(q);
  drive.steerAngle += (limit * r.steer - drive.steerAngle) * (1 - std::exp(-10 * h));
  const float newHeading = std::remainder(car.heading + h * yawRate(drive, v, input.handbrake), twoPi);

  // The velocity is built on the old heading and then split along the new one. Turning therefore
  // moves some forward speed into sideways slip, which the grip wears down; using one heading for
  // both would lose the drift.
  const Float3 world = v * forwardOf(car.heading) + drive.lateralSpeed * rightOf(car.heading);
  const float along = dot(world, forwardOf(newHeading));
  const float across = dot(world, rightOf(newHeading)) * std::exp(-r.sideGrip * h);
  const Float3 velocity = along * forwardOf(newHeading) + across * rightOf(newHeading);
  Float3 pose{car.position.x + h * velocity.x, 0, car.position.z + h * velocity.z};
  pose.y = car.ground(pose);

  if (!carBlocked(car.game, pose, newHeading)) {
    car.position = pose;
    car.heading = newHeading;
    car.speed = along;
    drive.lateralSpeed = across;
  } else {
    slideAfterCollision(car, velocity, pose, newHeading, along >= 0, h);
  }
  // Uses the speed left after any collision, so wheels stop turning when the car is stopped by a
  // wall. The remainder keeps the angle within half a turn of 0.
  drive.frontWheelSpin = std::remainder(drive.frontWheelSpin - h * car.speed / wheelRadius, twoPi);
  const float rearFactor = input.handbrake ? 0.19f : 1.0f;  // rear wheels nearly locked
  drive.rearWheelSpin =
      std::remainder(drive.rearWheelSpin - rearFactor * h * car.speed / wheelRadius, twoPi);
}

void settleBody(CarDrive& drive, Float3 position, float heading, float speed, float speedBefore,
                float headingBefore, float dt, float (*ground)(Float3)) {
  const Float3 f = forwardOf(heading), right = rightOf(heading);
  const float front = ground(position + 1.39f * f), rear = ground(position - 1.32f * f);
  const float rightSide = ground(position + 0.91f * right), leftSide = ground(position - 0.91f * right);
  const float acceleration = (speed - speedBefore) / dt;
  // The remainder takes the short way round: from 3.1 to -3.1 rad is a turn of about 0.08, not
  // -6.2. The division relies on carStep having returned for dt <= 0.
  const float yaw = std::remainder(heading - headingBefore, twoPi) / dt;
  const float mean = (front + rear + rightSide + leftSide) / 4;
  drive.bodyHeight += (mean - drive.bodyHeight) * (1 - std::exp(-15 * dt));
  const float pitch = std::clamp(0.0045f * acceleration + (front - rear) / wheelbase, -0.102f, 0.084f);
  drive.bodyPitch += (pitch - drive.bodyPitch) * (1 - std::exp(-8 * dt));
  const float roll =
      std::clamp((rightSide - leftSide) / 1.82f - 0.006f * yaw * speed, -0.139f, 0.139f);
  drive.bodyRoll += (roll - drive.bodyRoll) * (1 - std::exp(-7 * dt));
  drive.drifting = std::fabs(drive.lateralSpeed) > 1.26f && std::fabs(speed) > 3.4f;
}

}  // namespace

float enginePower(float integrity) {
  if (integrity <= 0) return 0;
  // Power stays at 0.24 up to integrity 8 and reaches 1 at 80; 44 gives 0.62.
  const float k = std::clamp((integrity - 8) / 72, 0.0f, 1.0f);
  return 0.24f + (1 - 0.24f) * k;
}

// Rounds up so that no sub-step exceeds 1/120 s by more than rounding: 0.02 s gives 2.4, hence 3
// steps.
int carSubSteps(float dt) { return std::max(static_cast<int>(std::ceil(120 * dt)), 1); }

bool carBlocked(const Game& game, Float3 position, float heading) {
  // This axis points backward, which does not matter because the circle offsets are symmetric
  // about 0.
  const Float3 axis{std::sin(heading), 0, std::cos(heading)};
  for (const float k : bodyCircles) {
    const Float3 centre = position + k * axis;
    if (worldBlocked(game, centre, 1.02f)) return true;
    for (const TrafficCar& car : game.traffic.trafficCars) {
      // The boxes are aligned with the world axes and longer in z; the other car's heading is not
      // read.
      if (std::fabs(centre.x - car.position.x) < 1.83f && std::fabs(centre.z - car.position.z) < 3.0f)
        return true;
    }
    for (const PoliceCar& car : game.police.policeCars) {
      if (std::fabs(centre.x - car.position.x) < 2.05f && std::fabs(centre.z - car.position.z) < 2.95f)
        return true;
    }
  }
  return false;
}

void carStep(CarDrive& drive, Float3& position, float& heading, float& speed,
             const DriveInput& input, float wetness, float dt, const Game& game,
             float (*ground)(Float3)) {
  // Cleared before the early return, so a frame with no time does not report the previous hit
  // again.
  drive.impactSpeed = 0;
  if (dt <= 0) return;
  const int count = carSubSteps(dt);
  const float h = dt / static_cast<float>(count);
  drive.impactShake = std::max(drive.impactShake - 3.4f * dt, 0.0f);
  const StepRates rates = stepRates(input, wetness, h);
  const float speedBefore = speed, headingBefore = heading;
  CarInWorld car{drive, position, heading, speed, game, ground};
  for (int i = 0; i < count; ++i) subStep(car, input, rates);
  settleBody(drive, position, heading, speed, speedBefore, headingBefore, dt, ground);
}
