// One police step: regeneration, sighting, the search, the path field, spawning, the police
// cars driving in and every officer walking, watching and hitting.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "log/log.h"
#include "shell/game.h"
#include "sim/police_local.h"
#include "sim/sim.h"

namespace {

constexpr float twoPi = 2 * std::numbers::pi_v<float>;

float sightRange(std::int32_t stars) { return 23 + 1.8f * static_cast<float>(stars); }

std::int32_t allowedOfficers(std::int32_t stars) { return stars >= 5 ? 3 : stars >= 3 ? 2 : 1; }

bool anyOfficerSees(const Game& game, Float3 p, Float3 eye, float range) {
  for (const PoliceOfficer& o : game.police.policeOfficers) {
    // A fallen officer sees nothing, and the range test comes first so that the line of sight is
    // checked only for officers near enough.
    if (o.health <= 0 || distance(o.position, p) >= range) continue;
    if (lineOfSight(game, o.position + Float3{0, 1.48f, 0}, eye)) return true;
  }
  return false;
}

// Returns false when the contact ran out and the pursuit ended.
bool updateContact(Game& game, Float3 p, Float3 eye, float dt) {
  const std::int32_t stars = game.police.wantedLevel;
  if (anyOfficerSees(game, p, eye, sightRange(stars))) {
    game.police.policeInSight = true;
    game.police.policeLastKnownPos = p;
    // Each sighting refills the whole countdown, for example 9.1 s at three stars.
    game.police.policeContactTimer = contactTime(stars);
    return true;
  }
  // While the first officers are still on their way the search shows as a pursuit.
  game.police.policeInSight = game.police.policeSpawnTimer > 0 && game.police.policeOfficers.empty();
  game.police.policeContactTimer -= dt;
  if (game.police.policeContactTimer > 0) return true;
  // This empties the officer and car lists and zeroes the wanted level, so policeStep must stop
  // when false comes back.
  endPursuit(game.police);
  postNotification(game.ui, u"Has perdido a las patrullas.");
  logEvent(game.panels, logInformation, u"Búsqueda terminada al perderse el contacto.");
  return false;
}

std::int32_t standingOfficers(const Police& police) {
  return static_cast<std::int32_t>(std::count_if(police.policeOfficers.begin(), police.policeOfficers.end(),
                                                 [](const PoliceOfficer& o) { return o.health > 0; }));
}

// Adds at most one officer and one car per call. The timer keeps falling below 0 while the
// officers are at their limit, so a replacement can come as soon as one falls.
void spawnStep(Game& game, Float3 p, float dt) {
  game.police.policeSpawnTimer -= dt;
  const std::int32_t stars = game.police.wantedLevel;
  if (standingOfficers(game.police) >= allowedOfficers(stars) || game.police.policeSpawnTimer > 0) return;
  // True for 3 s after the last contact: at two stars the timer starts at 8.4 and must still be
  // above 5.4. Without that, officers come only when the list is empty, and fallen ones still fill
  // it.
  const bool seenRecently = game.police.policeContactTimer > contactTime(stars) - 3;
  if (!seenRecently && !game.police.policeOfficers.empty()) return;
  prunePolice(game.police, p);
  spawnOfficer(game, p);
  spawnPoliceCars(game, p);
  // Restarts even when no free point was found, so a failed attempt also waits 4.2 s.
  game.police.policeSpawnTimer = 4.2f;
}

bool carWayBlocked(const Game& game, Float3 next) {
  for (const TrafficCar& car : game.traffic.trafficCars) {
    if (std::fabs(next.x - car.position.x) < 1.9f && std::fabs(next.z - car.position.z) < 5.1f) return true;
  }
  return worldBlocked(game, next, 1.08f);
}

void driveCars(Game& game, Float3 p, float dt) {
  for (PoliceCar& car : game.police.policeCars) {
    const Float3 way = car.destination - car.position;
    const float remaining = std::sqrt(dot(way, way));
    // Stops at the destination or within 10 m of the player; the 0.1 limit also keeps the division
    // by remaining below away from zero.
    if (remaining < 0.1f || distance(car.position, p) < 10) continue;
    // 7 m/s, with the last step shortened to land on the destination. Height changes along with
    // the rest, as way includes y.
    const Float3 next = car.position + way * (std::min(7 * dt, remaining) / remaining);
    if (!carWayBlocked(game, next)) car.position = next;
  }
}

void moveBlendTowards(PoliceOfficer& o, float target, float dt) {
  // The cap at 1 keeps a long step from overshooting the target.
  o.walkBlend += (target - o.walkBlend) * std::min(1.0f, 11 * dt);
}

// Each axis on its own, so a wall blocks one part of the step and the officer slides along it.
void walkTowards(const Game& game, PoliceOfficer& o, Float3 goal, float dt) {
  const float vx = goal.x - o.position.x, vz = goal.z - o.position.z;
  const float u = std::hypot(vx, vz);
  const Float3 before = o.position;
  if (u > 0) {
    const float step = std::min(u, (1.68f + 0.145f * static_cast<float>(game.police.wantedLevel)) * dt);
    const Float3 alongX{o.position.x + vx / u * step, o.position.y, o.position.z};
    if (!worldBlocked(game, alongX, 0.42f)) o.position.x = alongX.x;
    // Uses the x just accepted, so the z part is tested from where the officer now stands.
    const Float3 alongZ{o.position.x, o.position.y, o.position.z + vz / u * step};
    if (!worldBlocked(game, alongZ, 0.42f)) o.position.z = alongZ.z;
    o.position.y = groundHeight(o.position);
  }
  if (u > 0.07f) o.heading = angleLerp(o.heading, std::atan2(-vx, -vz), std::min(1.0f, 9 * dt));
  // Measured from the ground really covered, so an officer held by a wall stops striding. The
  // lower bound on dt avoids dividing by zero.
  const float w = std::hypot(o.position.x - before.x, o.position.z - before.z) / std::max(dt, 0.001f);
  const float target = w < 0.06f ? 0.0f : std::min(0.38f * w + 0.63f, 1.72f);
  moveBlendTowards(o, target, dt);
  // Stride rate follows speed over stride size. The 0.68 floor keeps the legs from racing while
  // the blend is still growing: at 1.825 m/s the target is 1.32 and the settled rate about 6.5
  // rad/s.
  const float rate = (o.walkBlend <= 0.04f || w <= 0.04f)
                         ? 0.0f
                         : 3.7699115f * w / (0.8f * std::max(0.68f * target, o.walkBlend));
  o.walkPhase = std::fmod(o.walkPhase + dt * rate, twoPi);
  o.attackCooldown -= dt;
}

// The path field's next goal from the officer's cell towards the last known position.
Float3 fieldGoal(const Police& police, const PoliceOfficer& o) {
  const PathGrid& grid = police.policeGrid;
  const std::int32_t k = nearestCell(grid, o.position);
  // No walkable cell nearby, an unreached cell (-1) or the target cell itself (0): head straight
  // for the point.
  if (k < 0 || grid.distance[static_cast<std::size_t>(k)] < 1) return police.policeLastKnownPos;
  const Float3 centre = cellCentre(k);
  // Gets back to the cell's centre before going on to the next cell.
  if (std::hypot(o.position.x - centre.x, o.position.z - centre.z) > 2.8f) return centre;
  const int c = k % PathGrid::columns, r = k / PathGrid::columns;
  const std::int32_t want = grid.distance[static_cast<std::size_t>(k)] - 1;
  // Cells are numbered row by row, so the column checks stop a step from wrapping into the next
  // row.
  const std::int32_t neighbours[4] = {c > 0 ? k - 1 : -1, c + 1 < PathGrid::columns ? k + 1 : -1,
                                      r > 0 ? k - PathGrid::columns : -1,
                                      r + 1 < PathGrid::rows ? k + PathGrid::columns : -1};
  for (const std::int32_t n : neighbours) {
    if (n >= 0 && grid.distance[static_cast<std::size_t>(n)] == want) return cellCentre(n);
  }
  return police.policeLastKnownPos;
}

// Returns true when the blow arrested the player.
bool strike(Game& game) {
  // From full health the 17th blow on foot brings the arrest, or the 34th in the car.
  game.combat.health = std::max(0.0f, game.combat.health - (game.player.inCar ? 3.0f : 6.0f));
  if (game.combat.health > 0) return false;
  arrestPlayer(game);
  return true;
}

// Returns true when the officer's blow ended the step with an arrest.
bool officerStep(Game& game, PoliceOfficer& o, Float3 p, Float3 eye, float dt) {
  if (o.health <= 0) {
    o.fallAngle = std::min(std::numbers::pi_v<float> / 2, o.fallAngle + 5.7f * dt);
    return false;
  }
  const float d = distance(o.position, p);
  if (d < sightRange(game.police.wantedLevel) && lineOfSight(game, o.position + Float3{0, 1.42f, 0}, eye)) {
    if (d > 2) {
      walkTowards(game, o, p, dt);
    } else {
      moveBlendTowards(o, 0, dt);
      o.attackCooldown -= dt;
    }
    if (d <= 7.4f && o.attackCooldown <= 0) {
      // Set before strike, because an arrest clears the officer list and o must not be touched
      // afterwards.
      o.attackCooldown = 2.05f;
      return strike(game);
    }
    return false;
  }
  walkTowards(game, o, fieldGoal(game.police, o), dt);
  return false;
}

}  // namespace

void policeStep(Game& game, float dt) {
  if (game.police.wantedLevel == 0) {
    game.combat.health = std::min(100.0f, game.combat.health + 5.5f * dt);
    return;
  }
  const Float3 p = playerBodyPosition(game.player, game.playerCar), eye = p + Float3{0, 1.1f, 0};
  // Comes first, so the path field and the officers below use this step's last known position.
  if (!updateContact(game, p, eye, dt)) return;
  game.police.policePathTimer -= dt;
  if (game.police.policePathTimer <= 0) {
    rebuildPathField(game.police.policeGrid, game.police.policeLastKnownPos);
    game.police.policePathTimer = 1.08f;
  }
  // Must stay ahead of the officer loop: adding to the list inside it would invalidate the
  // references.
  spawnStep(game, p, dt);
  driveCars(game, p, dt);
  for (PoliceOfficer& o : game.police.policeOfficers) {
    // An arrest has emptied the list being walked, so the loop cannot go on.
    if (officerStep(game, o, p, eye, dt)) return;
  }
}
