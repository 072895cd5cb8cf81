// Draw-list rows of the vehicles, the weapon in hand and the coloured effect lights.

#include <algorithm>
#include <cmath>

#include "render/render_local.h"
#include "shell/game.h"

namespace {

// A point of the body's frame turned by its pitch, roll and yaw.
Float3 bodyOffset(float x, float y, float z, float pitch, float roll, float yaw) {
  DrawItem frame;
  frame.pitch = pitch;
  frame.roll = roll;
  frame.yaw = yaw;
  const auto p = transform({x, y, z, 1}, objectTransform(frame));
  return {p[0], p[1], p[2]};
}

void addDoors(Game& game, const DrawItem& body) {
  const float swing = game.playerCar.carTransition != CarTransition::idle ? 0.91f * doorSwing(game.playerCar.carTransitionTime) : 0.0f;
  for (int side = 0; side < 2; ++side) {
    const float hingeX = side == 0 ? -0.96f : 0.96f;
    const Float3 hinge = bodyOffset(hingeX, 0, -0.93f, body.pitch, body.roll, body.yaw);
    DrawItem door = body;
    door.mesh = &game.sceneMeshes.playerDoors[static_cast<std::size_t>(side)];
    door.x += hinge.x;
    door.y += hinge.y;
    door.z += hinge.z;
    const int doorSide = side == 0 ? -1 : 1;
    if (game.playerCar.carDoorSide == doorSide) door.yaw += doorSide * swing;
    game.drawList.push_back(door);
  }
}

void addWheels(Game& game) {
  const CarDrive& drive = game.playerCar.carDrive;
  const float yaw = game.playerCar.carHeading;
  for (int i = 0; i < 4; ++i) {
    const bool front = i < 2;
    const float side = (i % 2 == 0) ? -0.91f : 0.91f;
    const float along = front ? -1.39f : 1.32f;
    const float x = game.playerCar.carPos.x + side * std::cos(yaw) + along * std::sin(yaw);
    const float z = game.playerCar.carPos.z - side * std::sin(yaw) + along * std::cos(yaw);
    DrawItem wheel = placedItem(game.sceneMeshes.playerWheels[side < 0 ? 0 : 1], x, 0.4f + groundHeight({x, 0, z}), z,
                                front ? yaw - drive.steerAngle : yaw);
    wheel.pitch = front ? drive.frontWheelSpin : drive.rearWheelSpin;
    game.drawList.push_back(wheel);
  }
}

void addCrashSparks(Game& game) {
  const float t = game.playerCar.crashEffectTime;
  if (t <= 0) return;
  const float o = 0.42f - t, h = game.playerCar.crashEffectHeading;
  for (int i = 0; i < 9; ++i) {
    const float a = (static_cast<float>(i % 4) * 0.58f + 1.35f) * o;
    const float b = static_cast<float>(i - 4) * 0.44f * (o + 0.27f);
    const float y = game.playerCar.crashEffectPos.y +
                    std::max(0.025f, (static_cast<float>(i % 3) * 0.7f + 1.75f) * o - 6.5f * o * o);
    DrawItem spark = placedItem(game.sceneMeshes.muzzleFlash, game.playerCar.crashEffectPos.x + b * std::cos(h) + a * std::sin(h),
                                y, game.playerCar.crashEffectPos.z + a * std::cos(h) - b * std::sin(h), h);
    spark.scale = (1 - o / 0.42f) * 0.31f;
    spark.scaleX = 0.8f, spark.scaleY = 0.8f, spark.scaleZ = 2;
    game.drawList.push_back(spark);
  }
}

void addHeadlights(Game& game, int& slot) {
  const float hour = game.clock.timeOfDay;
  if (!game.player.inCar || !(hour > 17.55f || hour < 7 || game.clock.weatherBlend > 0.5f)) return;
  const float yaw = game.playerCar.carHeading;
  const Float3 axis = normalize({-std::sin(yaw), -0.105f, -std::cos(yaw)});
  for (float side : {-0.59f, 0.59f}) {
    EffectLight light;
    light.x = game.playerCar.carPos.x + side * std::cos(yaw) - 2.28f * std::sin(yaw);
    light.y = game.playerCar.carPos.y + 0.76f;
    light.z = game.playerCar.carPos.z - side * std::sin(yaw) - 2.28f * std::cos(yaw);
    light.r = 1, light.g = 0.94f, light.b = 0.79f;
    light.intensity = 19;
    light.axisX = axis.x, light.axisY = axis.y, light.axisZ = axis.z;
    light.cone = 0.88f;
    if (!addEffectLight(game.effectLights, slot, light)) return;
  }
}

void addWeaponInHand(Game& game) {
  if (game.player.inCar || game.combat.weaponIndex <= 0 || game.combat.weaponIndex > 2) return;
  const float yaw = game.player.playerFacing;
  const float forward = game.combat.aiming ? 0.44f : 0.04f;
  const float height = game.combat.aiming ? 1.25f : 0.91f;
  DrawItem weapon = placedItem(game.sceneMeshes.weapons[static_cast<std::size_t>(game.combat.weaponIndex - 1)],
                               game.player.playerPos.x - forward * std::sin(yaw) + 0.283f * std::cos(yaw),
                               game.player.playerPos.y + height,
                               game.player.playerPos.z - forward * std::cos(yaw) - 0.283f * std::sin(yaw), yaw);
  weapon.pitch = game.combat.aiming ? 0.0f : -0.45f;
  game.drawList.push_back(weapon);
}

void addPoliceCars(Game& game, Float3 focus, int& slot) {
  const bool blue = static_cast<long long>(9 * game.clock.worldTime) % 2 == 0;
  for (const PoliceCar& car : game.police.policeCars) {
    if (distance(focus, car.position) > 120) continue;
    game.drawList.push_back(placedItem(game.sceneMeshes.policeBody, car.position.x, car.position.y, car.position.z, car.heading));
    game.drawList.push_back(placedItem(game.sceneMeshes.policeLenses[blue ? 0 : 1], car.position.x, car.position.y,
                                       car.position.z, car.heading));
    EffectLight light;
    light.x = car.position.x, light.y = car.position.y + 1.8f, light.z = car.position.z;
    light.r = blue ? 0.07f : 1.0f, light.g = blue ? 0.3f : 0.043f, light.b = blue ? 1.0f : 0.026f;
    light.intensity = 4.2f;
    addEffectLight(game.effectLights, slot, light);
  }
}

void addOfficers(Game& game, Float3 focus) {
  for (const PoliceOfficer& officer : game.police.policeOfficers) {
    const Float3 p = officer.position;
    if (distance(focus, p) > 110) continue;
    DrawItem item = placedItem(game.officerMesh, p.x, p.y + std::sin(officer.fallAngle) * 0.18f, p.z, officer.heading);
    item.motionX = officer.walkPhase;
    item.motionY = officer.health > 0 ? officer.walkBlend : 0.0f;
    item.pitch = officer.fallAngle;
    game.drawList.push_back(item);
  }
}

// The tracer from the muzzle to where the shot stopped, the flash and its light.
void addShotFlash(Game& game, int& slot) {
  const float f = game.combat.tracerTimer;
  if (f <= 0) return;
  const Float3 from = game.combat.tracerStart, d = game.combat.tracerEnd - game.combat.tracerStart;
  const float length = std::sqrt(dot(d, d));
  const float yaw = std::atan2(-d.x, -d.z);
  if (length > 0.01f) {
    DrawItem tracer = placedItem(game.sceneMeshes.tracer, from.x, from.y, from.z, yaw);
    tracer.pitch = std::asin(std::clamp(d.y / length, -1.0f, 1.0f));
    tracer.scaleZ = length;
    game.drawList.push_back(tracer);
  }
  DrawItem flash = placedItem(game.sceneMeshes.muzzleFlash, from.x, from.y, from.z, yaw);
  flash.scale = std::clamp(13 * f, 0.21f, 1.0f);
  game.drawList.push_back(flash);
  EffectLight light;
  light.x = from.x, light.y = from.y, light.z = from.z;
  light.r = 1, light.g = 0.54f, light.b = 0.18f;
  light.intensity = 23 * f;
  addEffectLight(game.effectLights, slot, light);
}

}  // namespace

float doorSwing(float transitionTime) {
  const float t = transitionTime;
  const float x = std::clamp(std::min(t / 0.24f, (0.82f - t) / 0.32f), 0.0f, 1.0f);
  return x * x * (3 - 2 * x);
}

void addPlayerCar(Game& game) {
  const CarDrive& drive = game.playerCar.carDrive;
  const int front = damageLevel(game.playerCar.carFrontDamage), rear = damageLevel(game.playerCar.carRearDamage);
  DrawItem body = placedItem(game.sceneMeshes.playerBodies[static_cast<std::size_t>(front + 3 * rear)], game.playerCar.carPos.x,
                             drive.bodyHeight - 0.025f * drive.impactShake, game.playerCar.carPos.z, game.playerCar.carHeading);
  body.pitch = drive.bodyPitch;
  body.roll = drive.bodyRoll;
  game.drawList.push_back(body);
  if (rear == 0 && (drive.braking || game.playerCar.carSpeed < -0.13f)) {
    DrawItem lamps = body;
    lamps.mesh = drive.braking ? &game.sceneMeshes.brakeLamps : &game.sceneMeshes.reverseLamps;
    game.drawList.push_back(lamps);
  }
  addDoors(game, body);
  addWheels(game);
  addCrashSparks(game);
}

void addTraffic(Game& game, Float3 focus) {
  for (const TrafficCar& car : game.traffic.trafficCars) {
    if (distance(focus, car.position) > 210) continue;
    const int state = damageState(car.condition);
    const auto index = static_cast<std::size_t>(std::clamp(car.variant * 9 + state, 0, 26));
    game.drawList.push_back(placedItem(game.sceneMeshes.trafficBodies[index], car.position.x, car.position.y,
                                       car.position.z, car.heading));
    if (state > 0)
      game.drawList.push_back(placedItem(game.sceneMeshes.trafficWheels, car.position.x, car.position.y,
                                         car.position.z, car.heading));
  }
}

void addPoliceWeaponAndLights(Game& game, Float3 focus) {
  int slot = 0;
  addWeaponInHand(game);
  addPoliceCars(game, focus, slot);
  addOfficers(game, focus);
  addShotFlash(game, slot);
  addHeadlights(game, slot);
}
