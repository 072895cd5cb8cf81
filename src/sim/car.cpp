// The player's car: driving, the door transition into and out of it, and its damage.

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>

#include "audio/audio.h"
#include "shell/game.h"
#include "sim/sim.h"
#include "text/utf.h"

// ----------------------------------------------------------------------------------------------
// The player's car: a kinematic single-track model stepped at 120 Hz, and its body collision.

namespace {

// Moves the player's car in short sub-steps, runs the timed door transition and turns impacts into
// damage. carStep leaves the strongest impact of the frame in CarDrive, and handleCarImpact reads
// it from there, so damage has to be applied after a step and before the next one clears
// impactSpeed. The door code stops the car when a transition begins, and carTransitionStep then
// changes the seat and ends the transition. Both halves share the PlayerCar record, whose health
// and damage repairCar resets.
constexpr float twoPi = 2 * std::numbers::pi_v<float>;
constexpr float wheelbase = 2.71f;
constexpr float wheelRadius = 0.39f;
// Offsets of the body circles along the car's axis. With the radius 1.02 used in carBlocked they
// overlap and reach 2.55 from the centre at either end.
constexpr float bodyCircles[3] = {-1.53f, 0.0f, 1.53f};

// Heading 0 faces -z and a growing heading turns left: at pi/2 the car faces (-1, 0, 0) and its
// right is (0, 0, -1).
Float3 forwardOf(float heading) { return {-std::sin(heading), 0, -std::cos(heading)}; }
Float3 rightOf(float heading) { return {std::cos(heading), 0, -std::sin(heading)}; }

// Lands exactly on the target once it is within maxStep: 1 moved toward 0 by at most 3 gives 0.
// maxStep must not be negative, or the clamp range is invalid.
void moveToward(float& value, float target, float maxStep) {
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
  // Speed the pedal takes off in one sub-step. Full pedal on a dry road gives 15 * h, so 15 per
  // second, and full wetness leaves 73 % of that.
  rates.pedalBrakeStep = (1 - 0.27f * w) * h * (10 * t * t + 5);
  rates.driveGrip = 1 - 0.11f * w;
  // Decay rate of the sideways speed in subStep. In the dry the handbrake lowers it from 12.5 to
  // 2.8, so a slide lasts much longer.
  rates.sideGrip = input.handbrake ? 2.8f - 1.15f * w : 12.5f - 6.9f * w;
  return rates;
}

// Brakes, drives or coasts: the new signed speed along the car's axis.
float longitudinalSpeed(CarDrive& drive, float v, const DriveInput& input, const StepRates& r) {
  const float t = r.throttle;
  // The pedal brakes only while it opposes the motion. Once the speed is down to 0.12 the same
  // pedal falls through to the drive branch, so holding reverse first stops the car and then backs
  // it up.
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
    // The target carries the sign of the throttle: full throttle at full power aims for 34
    // forward, full reverse for -8.3. Easing the pedal at high speed lowers the target, so the car
    // then slows toward it.
    const float target = t * (t > 0 ? 34.0f : 8.3f) * input.power;
    const float acceleration = t > 0 ? 4.9f : 7.1f;
    // Acceleration fades with speed: at 18, f is 0.5 and 60 % is left; from 36 upward 20 % is
    // left.
    const float f = std::clamp(std::fabs(v) / 36, 0.0f, 1.0f);
    moveToward(v, target,
               r.h * input.power * (0.75f * std::fabs(t) + 0.25f) * acceleration * (1 - 0.8f * f) *
                   r.driveGrip);
  } else {
    // Coasting, also used when the engine has no power. At speed 20 the loss is 0.68 + 0.61 = 1.29
    // per second; the constant part brings a slow car to a full stop.
    moveToward(v, 0, r.h * (0.0017f * v * v + 0.61f));
  }
  return v;
}

float yawRate(const CarDrive& drive, float v, bool handbrake) {
  const float k = handbrake && std::fabs(v) > 3.4f ? 1.37f : 1.0f;
  // The minus sign makes positive steer turn right, which lowers the heading, and a negative v
  // reverses the turn. Steering 0.1 rad at speed 10 gives about -0.37 rad/s.
  return std::clamp(-k * std::tan(drive.steerAngle) * v / wheelbase, -1.73f, 1.73f);
}

// The car being stepped: its state and the world it moves in, for the length of one carStep.
struct CarInWorld {
  // The references point at carStep's own arguments, so what a sub-step writes is seen at once by
  // the next one and by the caller.
  CarDrive& drive;
  Float3& position;
  float& heading;
  float& speed;
  const Game& game;
  float (*ground)(Float3);
};

// A move of the position by (dx, dz) at the old heading, taken only if the car fits there.
void tryMove(CarInWorld& car, float dx, float dz) {
  // A move this small is skipped, which also saves the collision test when the velocity has no
  // part along this axis.
  if (std::fabs(dx) + std::fabs(dz) < 0.0001f) return;
  Float3 candidate{car.position.x + dx, 0, car.position.z + dz};
  candidate.y = car.ground(candidate);
  if (!carBlocked(car.game, candidate, car.heading)) car.position = candidate;
}

// The pose was blocked: slide along x, then z, and keep 72 % of the speed actually made good.
void slideAfterCollision(CarInWorld& car, Float3 velocity, Float3 blockedPose,
                         float blockedHeading, bool forward, float h) {
  const Float3 start = car.position;
  // Trying each axis alone lets a car that hits a wall lying along x keep its x motion. The z try
  // starts from wherever the x try ended, and the heading stays as it was.
  tryMove(car, h * velocity.x, 0);
  tryMove(car, 0, h * velocity.z);
  // Distance made good divided by h is the achieved velocity. A slide of 0.05 in a sub-step of
  // 1/120 s is 6, of which 4.32 is kept.
  const Float3 after = (car.position - start) * (0.72f / h);
  car.speed = dot(after, forwardOf(car.heading));
  car.drive.lateralSpeed = dot(after, rightOf(car.heading));
  const Float3 change = velocity - after;
  // The jolt is the length of the velocity lost, so a head-on stop from 12 gives 12. It also fills
  // impactShake, which reaches 1 from a jolt of 11.
  const float jolt = std::sqrt(dot(change, change));
  car.drive.impactShake = std::max(car.drive.impactShake, std::clamp(jolt / 11, 0.0f, 1.0f));
  // Several sub-steps of one frame can collide; only the hardest is kept. The blocked pose is
  // stored, not the final one, because damageOtherCar needs the place where the bodies overlapped.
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
  // longitudinalSpeed works on a copy, so car.speed keeps its old value until the new pose has
  // been accepted or refused.
  const float v = longitudinalSpeed(drive, car.speed, input, r);
  const float q = std::clamp((std::fabs(v) - 4) / 25, 0.0f, 1.0f);
  // The steering limit shrinks with speed: 0.56 rad up to speed 4, 0.3375 at 10.25 where q is
  // 0.25, and 0.115 from 29 upward.
  const float limit = 0.56f - 0.445f * std::sqrt(q);
  // Exponential easing makes the result independent of the sub-step length: after 0.1 s about 63 %
  // of the way to a fixed target is covered.
  drive.steerAngle += (limit * r.steer - drive.steerAngle) * (1 - std::exp(-10 * h));
  // remainder keeps the heading within -pi to pi, so it does not grow as the car circles.
  const float newHeading = std::remainder(car.heading + h * yawRate(drive, v, input.handbrake), twoPi);

  // The velocity is built with the old heading and then split along the new one. Turning therefore
  // moves some forward speed into sideways speed: turning by 0.1 rad at speed 10 gives about 1
  // sideways before grip reduces it.
  const Float3 world = v * forwardOf(car.heading) + drive.lateralSpeed * rightOf(car.heading);
  const float along = dot(world, forwardOf(newHeading));
  const float across = dot(world, rightOf(newHeading)) * std::exp(-r.sideGrip * h);
  const Float3 velocity = along * forwardOf(newHeading) + across * rightOf(newHeading);
  Float3 pose{car.position.x + h * velocity.x, 0, car.position.z + h * velocity.z};
  pose.y = car.ground(pose);

  // Pose, heading and both speeds are accepted together. In a collision the new heading is
  // dropped, so the car cannot rotate into what blocks it.
  if (!carBlocked(car.game, pose, newHeading)) {
    car.position = pose;
    car.heading = newHeading;
    car.speed = along;
    drive.lateralSpeed = across;
  } else {
    slideAfterCollision(car, velocity, pose, newHeading, along >= 0, h);
  }
  // The wheels turn by distance over radius, using the speed left after any collision, so a
  // blocked car does not spin them at its old speed.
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
  // Takes the change over the whole frame, not one sub-step. dt is above zero here because carStep
  // returns early otherwise.
  const float acceleration = (speed - speedBefore) / dt;
  // The difference is wrapped before dividing: going from 3.1 to -3.1 is a turn of about 0.083
  // rad, not -6.2.
  const float yaw = std::remainder(heading - headingBefore, twoPi) / dt;
  const float mean = (front + rear + rightSide + leftSide) / 4;
  drive.bodyHeight += (mean - drive.bodyHeight) * (1 - std::exp(-15 * dt));
  // Speeding up or rising ground ahead increases the pitch, while braking or falling ground lowers
  // it. The clamp keeps a kerb or a crash from tipping the body too far.
  const float pitch = std::clamp(0.0045f * acceleration + (front - rear) / wheelbase, -0.102f, 0.084f);
  drive.bodyPitch += (pitch - drive.bodyPitch) * (1 - std::exp(-8 * dt));
  const float roll =
      std::clamp((rightSide - leftSide) / 1.82f - 0.006f * yaw * speed, -0.139f, 0.139f);
  drive.bodyRoll += (roll - drive.bodyRoll) * (1 - std::exp(-7 * dt));
  drive.drifting = std::fabs(drive.lateralSpeed) > 1.26f && std::fabs(speed) > 3.4f;
}

}  // namespace

// Maps car health to a power factor: up to 8 gives 0.24, 44 gives 0.62, and 80 or more gives 1.
// Only a health of zero or less cuts the power completely.
float enginePower(float integrity) {
  if (integrity <= 0) return 0;
  const float k = std::clamp((integrity - 8) / 72, 0.0f, 1.0f);
  return 0.24f + (1 - 0.24f) * k;
}

// Rounds up so that a sub-step lasts at most about 1/120 s: dt 0.02 gives 2.4 and so 3 sub-steps.
// At least one is returned, which keeps the division in carStep valid.
int carSubSteps(float dt) { return std::max(static_cast<int>(std::ceil(120 * dt)), 1); }

bool carBlocked(const Game& game, Float3 position, float heading) {
  // This axis points backwards, but the circle offsets are symmetric, so the covered body is the
  // same.
  const Float3 axis{std::sin(heading), 0, std::cos(heading)};
  for (const float k : bodyCircles) {
    const Float3 centre = position + k * axis;
    if (worldBlocked(game, centre, 1.02f)) return true;
    for (const TrafficCar& car : game.traffic.trafficCars) {
      // The box lies along the world axes and takes no account of the other car's heading.
      // trafficCarAt uses the same limits; change both together, or an impact may find no car to
      // damage.
      if (std::fabs(centre.x - car.position.x) < 1.83f && std::fabs(centre.z - car.position.z) < 3.0f)
        return true;
    }
    for (const PoliceCar& car : game.police.policeCars) {
      // policeCarAt repeats these limits and has to stay equal to them.
      if (std::fabs(centre.x - car.position.x) < 2.05f && std::fabs(centre.z - car.position.z) < 2.95f)
        return true;
    }
  }
  return false;
}

void carStep(CarDrive& drive, Float3& position, float& heading, float& speed,
             const DriveInput& input, float wetness, float dt, const Game& game,
             float (*ground)(Float3)) {
  // Cleared before the dt test, so that a frame without movement does not report the previous
  // impact again.
  drive.impactSpeed = 0;
  if (dt <= 0) return;
  const int count = carSubSteps(dt);
  const float h = dt / static_cast<float>(count);
  // Fades before the sub-steps, so a new impact shows at full strength. A shake of 1 is gone after
  // about 0.29 s.
  drive.impactShake = std::max(drive.impactShake - 3.4f * dt, 0.0f);
  const StepRates rates = stepRates(input, wetness, h);
  // Saved now because the sub-steps write through the references in CarInWorld.
  const float speedBefore = speed, headingBefore = heading;
  CarInWorld car{drive, position, heading, speed, game, ground};
  for (int i = 0; i < count; ++i) subStep(car, input, rates);
  settleBody(drive, position, heading, speed, speedBefore, headingBefore, dt, ground);
}

// ----------------------------------------------------------------------------------------------
// Getting into and out of the car, stopping it, the boot refill and the engine sound values.

namespace {

constexpr float switchSeconds = 0.35f;
constexpr float endSeconds = 0.82f;

bool pointBlocked(const Game& game, Float3 point, float radius) {
  return worldBlocked(game, point, radius) || vehicleBlocked(game, point, radius);
}

// A point beside the car given sideways (along right) and backwards (along -forward).
Float3 carPoint(const PlayerCar& car, float sideways, float backwards) {
  return car.carPos + sideways * rightOf(car.carHeading) - backwards * forwardOf(car.carHeading);
}

// The door point on the ground when the door of side sigma has room to open, else nothing.
std::optional<Float3> doorWithRoom(const Game& game, float sigma) {
  // The standing point lies 1.66 out to the side and 1.12 behind the car's centre.
  Float3 door = carPoint(game.playerCar, 1.66f * sigma, 1.12f);
  if (pointBlocked(game, door, 0.33f)) return std::nullopt;
  // A point on the door's arc around a hinge 0.96 out and 0.93 ahead of the centre. At 0.91 rad it
  // lies about 2.29 out and 0.11 behind; sigma -1 mirrors it to the left.
  const Float3 fullyOpen =
      carPoint(game.playerCar, 0.96f * sigma + 1.69f * std::sin(0.91f * sigma), 1.69f * std::cos(0.91f * sigma) - 0.93f);
  const Float3 halfOpen =
      carPoint(game.playerCar, 0.96f * sigma + 1.64f * std::sin(0.46f * sigma), 1.64f * std::cos(0.46f * sigma) - 0.93f);
  // The half-open point is tested as well, since an obstacle inside the arc can miss the fully
  // open one.
  if (pointBlocked(game, fullyOpen, 0.27f) || pointBlocked(game, halfOpen, 0.27f)) return std::nullopt;
  door.y = groundHeight(door);
  return door;
}

void beginTransition(Game& game, Float3 door, int side) {
  game.playerCar.carExitPos = door;
  // The direction comes from where the player is now; inCar itself changes later, in switchSeats.
  game.playerCar.carTransition = game.player.inCar ? CarTransition::leaving : CarTransition::entering;
  game.playerCar.carDoorSide = side;
  game.playerCar.carTransitionTime = 0;
  game.playerCar.carSwitchDone = false;
  stopCar(game);
}

void getOut(Game& game) {
  if (carPlanarSpeed(game.playerCar) > 1.8f) {
    postNotification(game.ui, u"Detén el coche para bajarte.");
    return;
  }
  // The left door, side -1, is preferred and the right one is used only when the left has no room.
  for (const int side : {-1, 1}) {
    if (const auto door = doorWithRoom(game, static_cast<float>(side))) {
      beginTransition(game, *door, side);
      return;
    }
  }
  postNotification(game.ui, u"No hay espacio para salir del coche.");
}

void getIn(Game& game) {
  // Too far away ends silently, so pressing the key elsewhere in the city shows no message.
  if (distance(game.player.playerPos, game.playerCar.carPos) >= 3.6f) return;
  const int near = dot(game.player.playerPos - game.playerCar.carPos, rightOf(game.playerCar.carHeading)) < 0 ? -1 : 1;
  // Tries the door on the player's side first. The far door is accepted only if it has room and
  // lies within 3.3 of the player.
  for (const int side : {near, -near}) {
    const auto door = doorWithRoom(game, static_cast<float>(side));
    if (door && distance(game.player.playerPos, *door) <= 3.3f) {
      beginTransition(game, *door, side);
      return;
    }
  }
  postNotification(game.ui, u"Acércate a una puerta del coche.");
}

void switchSeats(Game& game) {
  game.player.inCar = game.playerCar.carTransition == CarTransition::entering;
  if (game.player.inCar) {
    game.camera.cameraYaw = game.playerCar.carHeading;
    game.camera.cameraRecentreDelay = 0;
  } else {
    game.player.playerPos = game.playerCar.carExitPos;
    game.player.playerFacing = game.playerCar.carHeading;
  }
  game.playerCar.carSwitchDone = true;
}

}  // namespace

float carPlanarSpeed(const PlayerCar& car) { return std::hypot(car.carSpeed, car.carDrive.lateralSpeed); }

void repairCar(PlayerCar& car) {
  car.carHealth = 100;
  car.carFrontDamage = car.carRearDamage = 0;
  car.carDamageCooldown = car.crashEffectTime = 0;
}

void resetCar(PlayerCar& car, Float3 position) {
  car.carPos = position;
  car.carHeading = car.carSpeed = 0;
  // Replaces the whole drive state, so bodyHeight must be set after this line.
  car.carDrive = CarDrive{};
  car.carDrive.bodyHeight = position.y;
  repairCar(car);
  car.carTransition = CarTransition::idle;
  car.carDoorSide = -1;
}

void stopCar(Game& game) {
  CarDrive& drive = game.playerCar.carDrive;
  game.playerCar.carSpeed = 0;
  drive.lateralSpeed = drive.steerAngle = drive.bodyPitch = drive.bodyRoll = 0;
  drive.impactShake = drive.impactSpeed = 0;
  drive.braking = drive.drifting = drive.frontImpact = false;
  // Sets the height directly, without the easing of settleBody, which does not run for a car that
  // is not being stepped.
  drive.bodyHeight = game.playerCar.carPos.y;
  updateEngineSound(game.audio, false, 0, 0, 0, 0);
}

void useCarDoor(Game& game) {
  if (game.player.inCar) getOut(game);
  else getIn(game);
}

void carTransitionStep(Game& game, float dt) {
  game.playerCar.carTransitionTime += dt;
  game.player.walkBlend += (0 - game.player.walkBlend) * (1 - std::exp(-17 * dt));
  // carSwitchDone makes the seat change happen once. It must come before the end test, because
  // switchSeats reads carTransition: a single step of 1 s still changes the seat and then goes
  // idle.
  if (game.playerCar.carTransitionTime >= switchSeconds && !game.playerCar.carSwitchDone) switchSeats(game);
  if (game.playerCar.carTransitionTime >= endSeconds) game.playerCar.carTransition = CarTransition::idle;
}

void refillAtCar(Game& game) {
  if (game.police.wantedLevel >= 1) {
    postNotification(game.ui, u"Pierde a la policía antes de reponer munición.");
    return;
  }
  if (distance(game.player.playerPos, game.playerCar.carPos) > 4) {
    postNotification(game.ui, u"Acércate al coche para reponer munición.");
    return;
  }
  game.combat.weaponReserves[1] = 60;
  game.combat.weaponReserves[2] = 120;
  // reserve repeats the entry of the weapon in hand, so it has to be read again after the refill
  // or it would keep the old count.
  game.combat.reserve = game.combat.weaponReserves[static_cast<std::size_t>(game.combat.weaponIndex)];
  // Must be read before repairCar sets the health to 100, or the repair message would not appear.
  const bool repaired = game.playerCar.carHealth < 100;
  repairCar(game.playerCar);
  postNotification(game.ui, repaired ? u"Coche reparado y munición repuesta."
                                  : u"Munición repuesta desde el maletero.");
}

void engineSoundInput(AudioEngine& audio, const PlayerCar& car, const DriveInput& input, float dt) {
  // Braking counts as no throttle even with the pedal held, and reverse sounds like forward
  // because the sign is dropped.
  const float throttle = car.carDrive.braking ? 0 : input.power * std::fabs(input.throttle);
  updateEngineSound(audio, car.carHealth > 0, carPlanarSpeed(car), throttle,
                    std::fabs(car.carDrive.lateralSpeed), dt);
}

// ----------------------------------------------------------------------------------------------
// Impact damage of the player's car and of the traffic car it hit.

namespace {


void startCrashEffect(PlayerCar& car) {
  const bool frontal = car.carDrive.frontImpact;
  const Float3 forward{-std::sin(car.carHeading), 0, -std::cos(car.carHeading)};
  car.carDamageCooldown = 0.24f;
  car.crashEffectTime = 0.42f;
  car.crashEffectPos = car.carPos + (frontal ? 2.16f : -2.08f) * forward;
  car.crashEffectPos.y += 0.59f;
  // Turned half round for a frontal hit, so from either end the effect heading points back toward
  // the middle of the car.
  car.crashEffectHeading = car.carHeading + (frontal ? std::numbers::pi_v<float> : 0.0f);
}

// The traffic car under a body circle, or null.
TrafficCar* trafficCarAt(Traffic& traffic, Float3 centre) {
  for (TrafficCar& car : traffic.trafficCars) {
    if (std::fabs(centre.x - car.position.x) < 1.83f && std::fabs(centre.z - car.position.z) < 3.0f)
      return &car;
  }
  return nullptr;
}

bool policeCarAt(const Police& police, Float3 centre) {
  return std::any_of(police.policeCars.begin(), police.policeCars.end(), [&](const PoliceCar& car) {
    return std::fabs(centre.x - car.position.x) < 2.05f && std::fabs(centre.z - car.position.z) < 2.95f;
  });
}

}  // namespace

bool applyImpactDamage(float& health, float& sideDamage, float impactSpeed) {
  if (impactSpeed < 5 || health <= 0) return false;
  // An impact of 10 costs 17.4 health. The cap of 88 leaves a car with full health at 12 after its
  // worst single hit.
  const float amount = std::clamp((impactSpeed - 4) * 2.9f, 0.0f, 88.0f);
  health = std::max(health - amount, 0.0f);
  sideDamage += amount;
  return true;
}

bool applyImpactDamage(CarCondition& condition, float impactSpeed, bool frontal) {
  // The conditional yields the field itself, not a copy, so the damage is added to the chosen
  // side.
  return applyImpactDamage(condition.health, frontal ? condition.frontDamage : condition.rearDamage, impactSpeed);
}

int damageLevel(float damage) {
  if (damage >= 45) return 2;
  return damage >= 8 ? 1 : 0;
}

int damageState(float frontDamage, float rearDamage) {
  // Two levels from 0 to 2 packed into one number from 0 to 8: front 2 and rear 1 give 5.
  return damageLevel(frontDamage) + 3 * damageLevel(rearDamage);
}

int damageState(const CarCondition& condition) { return damageState(condition.frontDamage, condition.rearDamage); }

void damageOtherCar(Game& game) {
  const CarDrive& drive = game.playerCar.carDrive;
  const Float3 axis{std::sin(drive.impactHeading), 0, std::cos(drive.impactHeading)};
  for (const float k : bodyCircles) {
    const Float3 centre = drive.impactPos + k * axis;
    if (worldBlocked(game, centre, 1.02f)) return;  // the car hit the city, not another car
    if (TrafficCar* car = trafficCarAt(game.traffic, centre)) {
      const Float3 forward{-std::sin(car->heading), 0, -std::cos(car->heading)};
      // The traffic car is hit in front when the player's car lies ahead of its centre, whatever
      // end the player hit with.
      const bool frontal = dot(game.playerCar.carPos - car->position, forward) >= 0;
      applyImpactDamage(car->condition, drive.impactSpeed, frontal);
      return;
    }
    // A police car ends the search without taking damage here.
    if (policeCarAt(game.police, centre)) return;
  }
}

void handleCarImpact(Game& game) {
  PlayerCar& car = game.playerCar;
  // Taken before the damage, so that the message below appears only when a level changes. A first
  // frontal hit of 17.4 raises the state from 0 to 1 and shows 82 %; a second equal hit stays at
  // level 1 and is silent.
  const int stateBefore = damageState(car.carFrontDamage, car.carRearDamage);
  float& sideDamage = car.carDrive.frontImpact ? car.carFrontDamage : car.carRearDamage;
  if (!applyImpactDamage(car.carHealth, sideDamage, car.carDrive.impactSpeed)) return;
  startCrashEffect(car);
  damageOtherCar(game);
  if (car.carHealth <= 0) {
    postNotification(game.ui, u"Motor averiado. Baja y pulsa F cerca del coche para repararlo.");
  } else if (damageState(car.carFrontDamage, car.carRearDamage) != stateBefore) {
    postNotification(game.ui, u"Coche dañado · " + decimalText(static_cast<int>(car.carHealth)) +
                               u" % de integridad.");
  }
}
