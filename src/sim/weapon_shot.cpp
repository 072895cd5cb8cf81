// One shot: aimed along the camera's line, fired from the muzzle, stopped by the first wall,
// ground, pedestrian or officer; it frightens the street and is always a crime.

#include <algorithm>
#include <cmath>
#include <optional>

#include "shell/game.h"
#include "sim/sim.h"

namespace {

// Also sets how long the fright lasts, since frightTime grows with the distance left to this edge.
constexpr float frightRadius = 34;

float horizontalDistance(Float3 a, Float3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// The fallback is returned as it is, so it must already have length 1.
Float3 unitOr(Float3 v, Float3 fallback) {
  const float length = std::sqrt(dot(v, v));
  return length > 1e-6f ? v * (1 / length) : fallback;
}

// Entry distance of the ray into a sphere ahead of it.
std::optional<float> sphereEntry(Float3 origin, Float3 direction, Float3 centre, float radius) {
  // The direction must have length 1, or along is no distance. For a centre 10 ahead and 0.2 aside
  // with radius 0.37, missSquared is 0.04, half the chord is 0.31 and the entry is 9.69.
  const Float3 toCentre = centre - origin;
  const float along = dot(toCentre, direction);
  if (along < 0) return std::nullopt;
  const float missSquared = dot(toCentre, toCentre) - along * along;
  if (missSquared > radius * radius) return std::nullopt;
  // An origin inside the sphere would give a negative entry; it counts as a hit at 0.
  return std::max(0.0f, along - std::sqrt(std::max(0.0f, radius * radius - missSquared)));
}

// A person as three spheres (legs, torso, head) scaled by the body size k.
std::optional<float> bodyEntry(Float3 origin, Float3 direction, Float3 feet, float k) {
  // At size 1 the spheres span heights 0.17 to 0.81, 0.79 to 1.53 and 1.46 to 1.84, overlapping so
  // that no gap is left between them.
  static constexpr float heights[3] = {0.49f, 1.16f, 1.65f}, radii[3] = {0.32f, 0.37f, 0.19f};
  std::optional<float> nearest;
  for (int i = 0; i < 3; ++i) {
    const auto entry = sphereEntry(origin, direction, feet + Float3{0, heights[i] * k, 0}, radii[i] * k);
    if (entry && (!nearest || *entry < *nearest)) nearest = entry;
  }
  return nearest;
}

void frightenStreet(Game& game) {
  for (Civilian& c : game.crowd.civilians) {
    if (c.health < 1) continue;
    const float d = horizontalDistance(c.pos, game.player.playerPos);
    if (d >= frightRadius) continue;
    // Someone already frightened keeps the running delay, so repeated shots do not postpone the
    // reaction.
    if (c.frightTime <= 0) c.reactionDelay = 0.21f + 0.04f * static_cast<float>(c.variant);
    c.frightSource = game.player.playerPos;
    // 6.35 s right beside the player, 5.63 s at 10 m, falling to 3.9 s at the edge.
    c.frightTime = (frightRadius - d) * 0.072f + 3.9f;
  }
}

// At most one pointer is set; with both null the shot ended at the wall or at its full range.
struct Hit {
  float distance;
  Civilian* civilian = nullptr;
  PoliceOfficer* officer = nullptr;
};

Hit findHit(Game& game, Float3 origin, Float3 direction, float wall) {
  // Starting from the wall's distance rules out everyone behind it.
  Hit hit{wall};
  for (Civilian& c : game.crowd.civilians) {
    if (c.health < 1) continue;
    const auto entry = bodyEntry(origin, direction, c.pos, c.size);
    if (entry && *entry < hit.distance) hit = {*entry, &c, nullptr};
  }
  // Pedestrians were tested first, so an officer must be strictly nearer to win.
  for (PoliceOfficer& o : game.police.policeOfficers) {
    if (o.health <= 0) continue;
    const auto entry = bodyEntry(origin, direction, o.position, 1);
    if (entry && *entry < hit.distance) hit = {*entry, nullptr, &o};
  }
  return hit;
}

void hitCivilian(Game& game, Civilian& c, std::int32_t damage, bool wasFrightened) {
  c.health = std::max(0, c.health - damage);
  game.combat.hitMarkerTimer = 0.24f;
  c.frightSource = game.player.playerPos;
  if (c.health >= 1) {
    // Replaces the time that frightenStreet has just set from the distance.
    c.frightTime = 6.7f;
    if (!wasFrightened) c.reactionDelay = 0.17f;
    raiseWanted(game, 2);
  } else {
    // A kill asks for one level above the current one, and at least 2: from 3 it asks for 4.
    raiseWanted(game, std::max(2, game.police.wantedLevel + 1));
  }
}

void hitOfficer(Game& game, PoliceOfficer& o, std::int32_t damage) {
  o.health = std::max(0, o.health - damage);
  game.combat.hitMarkerTimer = 0.24f;
  // A wounded officer asks for 3 stars; a fallen one for at least 3, or one more than now.
  raiseWanted(game, o.health == 0 ? std::max(3, game.police.wantedLevel + 1) : 3);
}

}  // namespace

// Takes a round without looking, so the magazine must not be empty; pullTrigger checks that along
// with the cooldown and reload.
void fireShot(Game& game) {
  const auto slot = static_cast<std::size_t>(game.combat.weaponIndex);
  const WeaponSpec& weapon = weaponTable[slot];
  game.combat.weaponMagazines[slot] -= 1;
  game.combat.fireCooldown = weapon.shotInterval;
  game.combat.weaponRecoil = 1;
  playShot(game.audio, game.combat.weaponIndex);

  const Float3 eye = game.camera.cameraEye;
  const float f = game.player.playerFacing;
  const Float3 aim = unitOr(game.camera.cameraTarget - eye, {-std::sin(f), 0, -std::cos(f)});
  const Float3 aimPoint = eye + aim * rayDistance(game, eye, aim, weapon.range + 4);
  const Float3 muzzle = muzzlePosition(game);
  // The camera's line only finds the point to aim at. The second ray starts at the muzzle, so
  // cover in front of the weapon stops the shot even when the camera sees past it.
  const Float3 direction = unitOr(aimPoint - muzzle, aim);
  const float wall = rayDistance(game, muzzle, direction, weapon.range);

  // Who was already frightened decides the reaction delay of a hit pedestrian.
  Hit hit = findHit(game, muzzle, direction, wall);
  // Has to be read before frightenStreet, which gives everyone alive within its radius a positive
  // frightTime.
  const bool wasFrightened = hit.civilian != nullptr && hit.civilian->frightTime > 0;
  frightenStreet(game);
  raiseWanted(game, 1);
  if (hit.civilian != nullptr) hitCivilian(game, *hit.civilian, weapon.damage, wasFrightened);
  if (hit.officer != nullptr) hitOfficer(game, *hit.officer, weapon.damage);

  game.combat.tracerStart = muzzle;
  game.combat.tracerEnd = muzzle + direction * hit.distance;
  game.combat.tracerTimer = 0.085f;
}
