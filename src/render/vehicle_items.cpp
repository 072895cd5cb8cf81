// Draw-list rows of the vehicles, the weapon in hand and the coloured effect lights.

#include <algorithm>
#include <cmath>

#include "render/render_local.h"
#include "sim/sim.h"

namespace {

// A point of the body's frame turned by its pitch, roll and yaw.
Float3 bodyOffset(float x, float y, float z, float pitch, float roll, float yaw) {
  // The result is an offset, not a world position: addDoors adds it to the body's own coordinates.
  DrawItem frame;
  frame.pitch = pitch;
  frame.roll = roll;
  frame.yaw = yaw;
  const auto p = transform({x, y, z, 1}, objectTransform(frame));
  return {p[0], p[1], p[2]};
}

// Each door starts as a copy of the body row, so it takes over the body's position and tilt. The
// hinge offset goes through the same pitch, roll and yaw, which keeps the door attached when the
// body leans.
void addDoors(RenderWorld& world, const PlayerCar& car, const DrawItem& body) {
  const float swing = car.carTransition != CarTransition::idle ? 0.91f * doorSwing(car.carTransitionTime) : 0.0f;
  for (int side = 0; side < 2; ++side) {
    const float hingeX = side == 0 ? -0.96f : 0.96f;
    const Float3 hinge = bodyOffset(hingeX, 0, -0.93f, body.pitch, body.roll, body.yaw);
    DrawItem door = body;
    door.mesh = &world.sceneMeshes.playerDoors[static_cast<std::size_t>(side)];
    door.x += hinge.x;
    door.y += hinge.y;
    door.z += hinge.z;
    const int doorSide = side == 0 ? -1 : 1;
    // Only the door on the side in use turns, by at most 0.91 rad (about 52 degrees). The sign of
    // the side makes the two doors open in mirrored directions.
    if (car.carDoorSide == doorSide) door.yaw += doorSide * swing;
    world.drawList.push_back(door);
  }
}

// Wheels follow the heading but not the body's pitch or roll, and each takes its height from the
// ground under it, so they stay down while the body leans. At heading 0 the car faces negative z,
// which is why the front axle has the negative offset.
void addWheels(RenderWorld& world, const PlayerCar& car) {
  const CarDrive& drive = car.carDrive;
  const float yaw = car.carHeading;
  for (int i = 0; i < 4; ++i) {
    const bool front = i < 2;
    const float side = (i % 2 == 0) ? -0.91f : 0.91f;
    const float along = front ? -1.39f : 1.32f;
    const float x = car.carPos.x + side * std::cos(yaw) + along * std::sin(yaw);
    const float z = car.carPos.z - side * std::sin(yaw) + along * std::cos(yaw);
    DrawItem wheel = placedItem(world.sceneMeshes.playerWheels[side < 0 ? 0 : 1], x, 0.4f + groundHeight({x, 0, z}), z,
                                front ? yaw - drive.steerAngle : yaw);
    wheel.pitch = front ? drive.frontWheelSpin : drive.rearWheelSpin;
    world.drawList.push_back(wheel);
  }
}

void addCrashSparks(RenderWorld& world, const PlayerCar& car) {
  const float t = car.crashEffectTime;
  if (t <= 0) return;
  // Time since the start of the effect: the timer runs from 0.42 down to 0, so o runs from 0 up to
  // 0.42.
  const float o = 0.42f - t, h = car.crashEffectHeading;
  for (int i = 0; i < 9; ++i) {
    const float a = (static_cast<float>(i % 4) * 0.58f + 1.35f) * o;
    const float b = static_cast<float>(i - 4) * 0.44f * (o + 0.27f);
    // A throw under gravity, held 0.025 above the crash point. The three launch speeds are 1.75,
    // 2.45 and 3.15; the slowest spark is back down after 1.75 / 6.5, about 0.27, and then slides
    // on at the minimum height.
    const float y = car.crashEffectPos.y +
                    std::max(0.025f, (static_cast<float>(i % 3) * 0.7f + 1.75f) * o - 6.5f * o * o);
    DrawItem spark = placedItem(world.sceneMeshes.muzzleFlash, car.crashEffectPos.x + b * std::cos(h) + a * std::sin(h),
                                y, car.crashEffectPos.z + a * std::cos(h) - b * std::sin(h), h);
    spark.scale = (1 - o / 0.42f) * 0.31f;
    spark.scaleX = 0.8f, spark.scaleY = 0.8f, spark.scaleZ = 2;
    world.drawList.push_back(spark);
  }
}

}  // namespace

// The lamps burn after 17.55, before 7, or at any hour once the weather blend passes 0.5. Both
// beams share one axis, tipped about 6 degrees below the heading.
void addHeadlights(RenderWorld& world, const Player& player, const PlayerCar& car, const WorldClock& clock, int& slot) {
  const float hour = clock.timeOfDay;
  if (!player.inCar || !(hour > 17.55f || hour < 7 || clock.weatherBlend > 0.5f)) return;
  const float yaw = car.carHeading;
  const Float3 axis = normalize({-std::sin(yaw), -0.105f, -std::cos(yaw)});
  for (float side : {-0.59f, 0.59f}) {
    EffectLight light;
    light.x = car.carPos.x + side * std::cos(yaw) - 2.28f * std::sin(yaw);
    light.y = car.carPos.y + 0.76f;
    light.z = car.carPos.z - side * std::sin(yaw) - 2.28f * std::cos(yaw);
    light.r = 1, light.g = 0.94f, light.b = 0.79f;
    light.intensity = 19;
    light.axisX = axis.x, light.axisY = axis.y, light.axisZ = axis.z;
    light.cone = 0.88f;
    // The slot counter is the caller's and carries on from light to light. Once one lamp is
    // refused, the other is not tried.
    if (!addEffectLight(world.effectLights, slot, light)) return;
  }
}

void addWeaponInHand(RenderWorld& world, const Player& player, const Combat& combat) {
  // Index 0 means nothing to draw; 1 and 2 map to meshes 0 and 1. The upper bound also protects
  // the array access below.
  if (player.inCar || combat.weaponIndex <= 0 || combat.weaponIndex > 2) return;
  const float yaw = player.playerFacing;
  const float forward = combat.aiming ? 0.44f : 0.04f;
  const float height = combat.aiming ? 1.25f : 0.91f;
  DrawItem weapon = placedItem(world.sceneMeshes.weapons[static_cast<std::size_t>(combat.weaponIndex - 1)],
                               player.playerPos.x - forward * std::sin(yaw) + 0.283f * std::cos(yaw),
                               player.playerPos.y + height,
                               player.playerPos.z - forward * std::cos(yaw) - 0.283f * std::sin(yaw), yaw);
  weapon.pitch = combat.aiming ? 0.0f : -0.45f;
  world.drawList.push_back(weapon);
}

void addPoliceCars(RenderWorld& world, const Police& police, const WorldClock& clock, Float3 focus, int& slot) {
  // The colour swaps each time 9 * worldTime passes a whole number: 1.0 gives 9, odd, so red; 1.12
  // gives 10, even, so blue. The phase comes from the world clock, so all cars flash together.
  const bool blue = static_cast<long long>(9 * clock.worldTime) % 2 == 0;
  for (const PoliceCar& car : police.policeCars) {
    if (distance(focus, car.position) > 120) continue;
    world.drawList.push_back(placedItem(world.sceneMeshes.policeBody, car.position.x, car.position.y, car.position.z, car.heading));
    world.drawList.push_back(placedItem(world.sceneMeshes.policeLenses[blue ? 0 : 1], car.position.x, car.position.y,
                                       car.position.z, car.heading));
    EffectLight light;
    light.x = car.position.x, light.y = car.position.y + 1.8f, light.z = car.position.z;
    light.r = blue ? 0.07f : 1.0f, light.g = blue ? 0.3f : 0.043f, light.b = blue ? 1.0f : 0.026f;
    light.intensity = 4.2f;
    // The result is ignored on purpose of the loop: cars without a light still need their body and
    // lens rows.
    addEffectLight(world.effectLights, slot, light);
  }
}

void addOfficers(RenderWorld& world, const Police& police, Float3 focus) {
  for (const PoliceOfficer& officer : police.policeOfficers) {
    const Float3 p = officer.position;
    if (distance(focus, p) > 110) continue;
    // The lift grows with the fall and reaches 0.18 at a quarter turn.
    DrawItem item = placedItem(world.officerMesh, p.x, p.y + std::sin(officer.fallAngle) * 0.18f, p.z, officer.heading);
    item.motionX = officer.walkPhase;
    // Without health the walk blend is forced to 0, so a falling officer does not keep walking.
    item.motionY = officer.health > 0 ? officer.walkBlend : 0.0f;
    item.pitch = officer.fallAngle;
    world.drawList.push_back(item);
  }
}

void addShotFlash(RenderWorld& world, const Combat& combat, int& slot) {
  const float f = combat.tracerTimer;
  if (f <= 0) return;
  const Float3 from = combat.tracerStart, d = combat.tracerEnd - combat.tracerStart;
  const float length = std::sqrt(dot(d, d));
  // Yaw and pitch turn the mesh's negative z axis onto the shot: a shot towards negative z gives
  // yaw 0, and a rising one a positive pitch.
  const float yaw = std::atan2(-d.x, -d.z);
  // A shot of almost no length has no usable direction and would divide by zero below. It loses
  // only the tracer; the flash and its light still appear.
  if (length > 0.01f) {
    DrawItem tracer = placedItem(world.sceneMeshes.tracer, from.x, from.y, from.z, yaw);
    // Rounding can push the ratio just past 1, where asin would return NaN.
    tracer.pitch = std::asin(std::clamp(d.y / length, -1.0f, 1.0f));
    tracer.scaleZ = length;
    world.drawList.push_back(tracer);
  }
  DrawItem flash = placedItem(world.sceneMeshes.muzzleFlash, from.x, from.y, from.z, yaw);
  // Full size while the timer is above about 0.077, then shrinking with it to no less than 0.21.
  // The light below has no such minimum and fades to nothing.
  flash.scale = std::clamp(13 * f, 0.21f, 1.0f);
  world.drawList.push_back(flash);
  EffectLight light;
  light.x = from.x, light.y = from.y, light.z = from.z;
  light.r = 1, light.g = 0.54f, light.b = 0.18f;
  light.intensity = 23 * f;
  addEffectLight(world.effectLights, slot, light);
}

// Opens over the first 0.24, stays open until 0.5 and is shut again at 0.82. The smaller of the
// two ramps wins, and the cubic softens both ends: at 0.06 the ramp is 0.25 and the result about
// 0.16. Outside that span the clamp gives 0.
float doorSwing(float transitionTime) {
  const float t = transitionTime;
  const float x = std::clamp(std::min(t / 0.24f, (0.82f - t) / 0.32f), 0.0f, 1.0f);
  return x * x * (3 - 2 * x);
}

void addPlayerCar(RenderWorld& world, const PlayerCar& car) {
  const CarDrive& drive = car.carDrive;
  const int front = damageLevel(car.carFrontDamage), rear = damageLevel(car.carRearDamage);
  // One body mesh per pair of damage levels: front 1 and rear 2 give 1 + 3 * 2 = 7. The front
  // level must stay below 3, or two pairs would share an index.
  DrawItem body = placedItem(world.sceneMeshes.playerBodies[static_cast<std::size_t>(front + 3 * rear)], car.carPos.x,
                             drive.bodyHeight - 0.025f * drive.impactShake, car.carPos.z, car.carHeading);
  body.pitch = drive.bodyPitch;
  body.roll = drive.bodyRoll;
  world.drawList.push_back(body);
  // Lit lamps are drawn only on an undamaged rear, as a copy of the body row so that they line up
  // with it. Braking takes precedence over reversing.
  if (rear == 0 && (drive.braking || car.carSpeed < -0.13f)) {
    DrawItem lamps = body;
    lamps.mesh = drive.braking ? &world.sceneMeshes.brakeLamps : &world.sceneMeshes.reverseLamps;
    world.drawList.push_back(lamps);
  }
  addDoors(world, car, body);
  addWheels(world, car);
  addCrashSparks(world, car);
}

void addTraffic(RenderWorld& world, const Traffic& traffic, Float3 focus) {
  for (const TrafficCar& car : traffic.trafficCars) {
    if (distance(focus, car.position) > 210) continue;
    const int state = damageState(car.condition);
    // Nine states for each of three variants: variant 2 in state 4 gives 22. The clamp keeps an
    // unexpected variant inside the table.
    const auto index = static_cast<std::size_t>(std::clamp(car.variant * 9 + state, 0, 26));
    world.drawList.push_back(placedItem(world.sceneMeshes.trafficBodies[index], car.position.x, car.position.y,
                                       car.position.z, car.heading));
    // State 0 is drawn as a single row; from state 1 on the wheels are a row of their own.
    if (state > 0)
      world.drawList.push_back(placedItem(world.sceneMeshes.trafficWheels, car.position.x, car.position.y,
                                         car.position.z, car.heading));
  }
}
