// The police: the wanted level and its stars, the walkable grid and its path field, officers
// appearing, and their step: chasing, shooting, arresting, and the pursuit's end.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "log/log.h"
#include "shell/game.h"
#include "sim/sim_local.h"
#include "sim/sim.h"
#include "text/utf.h"

// ----------------------------------------------------------------------------------------------
// The wanted level: raising it, ending the pursuit and the arrest.

float contactTime(std::int32_t stars) { return 7 + 0.7f * static_cast<float>(stars); }

// Never lowers the level. A call with 2 at three stars keeps three, but still refreshes the last
// known position and the contact timer. Nothing happens while patrols are off.
void raiseWanted(Game& game, std::int32_t level) {
  if (!game.police.patrolsEnabled) return;
  const std::int32_t before = game.police.wantedLevel;
  if (before == 0) {
    // Delays the first officer. While this timer runs and no officer exists, updateContact keeps
    // showing the player as in sight.
    game.police.policeSpawnTimer = 2.6f;
    postNotification(game.ui, u"Policía avisada. Tienes tiempo para alejarte.");
  }
  // The lower bound means that even a level of 0 starts a pursuit with one star.
  game.police.wantedLevel = std::clamp(std::max(before, level), 1, 5);
  game.police.policeInSight = true;
  game.police.policeLastKnownPos = playerBodyPosition(game.player, game.playerCar);
  game.police.policeContactTimer = contactTime(game.police.wantedLevel);
  if (game.police.wantedLevel != before) {
    logEvent(game.panels, logInformation,
             u"Búsqueda policial · " + decimalText(game.police.wantedLevel) + u" estrella(s).");
  }
}

// Empties the officer and car lists, so code looping over them must stop at once after this call.
// The path grid stays, and the zeroed path timer makes the next pursuit check its field on its
// first step.
void endPursuit(Police& police) {
  police.wantedLevel = 0;
  police.policeInSight = false;
  police.policeOfficers.clear();
  police.policeCars.clear();
  police.policeContactTimer = 0;
  police.policePathTimer = 0;
  police.policeSpawnTimer = 0;
}

bool togglePatrols(Police& police) {
  police.patrolsEnabled = !police.patrolsEnabled;
  if (!police.patrolsEnabled) endPursuit(police);
  return police.patrolsEnabled;
}

// Ends the pursuit first, so the wanted level is already 0 while the respawn timer runs. Health is
// not restored here.
void arrestPlayer(Game& game) {
  endPursuit(game.police);
  holsterWeapon(game.combat);
  game.combat.respawnTimer = 3.35f;
  stopCar(game);
  logEvent(game.panels, logInformation, u"Detención. Se mantuvo el punto de guardado.");
}

// ----------------------------------------------------------------------------------------------
// The police's walking grid with its shortest-path field, and the ray tests shared with the
// weapons.

namespace {

constexpr float sightRadius = 0.025f;

int roundedClamped(float v, int last) {
  return std::clamp(static_cast<int>(std::round(v)), 0, last);
}

}  // namespace

// Cells are numbered row by row, so the remainder gives the column and the quotient the row. The
// height is always 0.
Float3 cellCentre(std::int32_t cell) {
  const int c = cell % PathGrid::columns, r = cell / PathGrid::columns;
  return {PathGrid::cellSize * static_cast<float>(c) + PathGrid::originX, 0,
          PathGrid::cellSize * static_cast<float>(r) + PathGrid::originZ};
}

void buildPoliceGrid(PathGrid& grid, std::span<const Footprint> cityObstacles) {
  grid.walkable.assign(PathGrid::cellCount, 0);
  grid.distance.assign(PathGrid::cellCount, -1);
  grid.floodQueue.assign(PathGrid::cellCount, 0);
  for (std::int32_t cell = 0; cell < PathGrid::cellCount; ++cell) {
    // The radius of 0.58 is wider than the 0.42 officers walk with, so a walkable centre leaves
    // them some room.
    grid.walkable[static_cast<std::size_t>(cell)] =
        isBlockedOutdoors(cityObstacles, cellCentre(cell), 0.58f) ? 0 : 1;
  }
  // No cell has this number, so the next rebuildPathField cannot mistake the empty field for a
  // finished one.
  grid.targetCell = -1;
}

// Searches the five by five cells around the position, because the cell it falls in may be
// blocked. Returns -1 when none of them is walkable or the grid has not been built.
std::int32_t nearestCell(const PathGrid& grid, Float3 position) {
  if (grid.walkable.empty()) return -1;
  const int c = roundedClamped((position.x - PathGrid::originX) / PathGrid::cellSize, PathGrid::columns - 1);
  const int r = roundedClamped((position.z - PathGrid::originZ) / PathGrid::cellSize, PathGrid::rows - 1);
  std::int32_t best = -1;
  float bestSquared = 0;
  for (int row = std::max(r - 2, 0); row <= std::min(r + 2, PathGrid::rows - 1); ++row) {
    for (int column = std::max(c - 2, 0); column <= std::min(c + 2, PathGrid::columns - 1); ++column) {
      const std::int32_t cell = row * PathGrid::columns + column;
      if (grid.walkable[static_cast<std::size_t>(cell)] == 0) continue;
      const Float3 d = cellCentre(cell) - position;
      // All centres share one height, so the position's own height adds the same to each candidate
      // and does not change which is nearest.
      if (best < 0 || dot(d, d) < bestSquared) {
        best = cell;
        bestSquared = dot(d, d);
      }
    }
  }
  return best;
}

// Breadth-first flood from the target: each cell gets its number of steps to it, and fieldGoal
// walks down those numbers. The field is kept when the target is still in the same cell or has no
// walkable cell nearby.
void rebuildPathField(PathGrid& grid, Float3 target) {
  const std::int32_t t = nearestCell(grid, target);
  if (t < 0 || t == grid.targetCell) return;
  grid.targetCell = t;
  // -1 marks a cell as not reached. Blocked cells and those cut off from the target keep it.
  std::fill(grid.distance.begin(), grid.distance.end(), -1);
  grid.distance[static_cast<std::size_t>(t)] = 0;
  std::size_t head = 0, tail = 0;
  grid.floodQueue[tail++] = t;
  while (head < tail) {
    const std::int32_t cell = grid.floodQueue[head++];
    const int c = cell % PathGrid::columns, r = cell / PathGrid::columns;
    const std::int32_t next = grid.distance[static_cast<std::size_t>(cell)] + 1;
    // The edge checks matter because cell numbers run on from row to row: without them the last
    // column would be joined to the first column of the next row.
    const std::int32_t neighbours[4] = {c > 0 ? cell - 1 : -1, c + 1 < PathGrid::columns ? cell + 1 : -1,
                                        r > 0 ? cell - PathGrid::columns : -1,
                                        r + 1 < PathGrid::rows ? cell + PathGrid::columns : -1};
    for (const std::int32_t n : neighbours) {
      if (n < 0) continue;
      const auto index = static_cast<std::size_t>(n);
      if (grid.walkable[index] == 0 || grid.distance[index] >= 0) continue;
      // Setting the distance on queueing, not on removal, lets each cell enter only once, so the
      // queue never needs more than cellCount places.
      grid.distance[index] = next;
      grid.floodQueue[tail++] = n;
    }
  }
}

// Samples the ray every 0.3 from 0.12 on and returns the distance of the first sample in the
// ground or an obstacle, or max if there is none. The direction must have length 1 for the result
// to be a distance.
float rayDistance(const Game& game, Float3 origin, Float3 direction, float max) {
  for (float s = 0.12f; s < max; s += 0.3f) {
    const Float3 p = origin + direction * s;
    if (p.y <= groundHeight(p) + 0.02f || worldBlocked(game, p, sightRadius)) return s;
  }
  return max;
}

bool lineOfSight(const Game& game, Float3 a, Float3 b) {
  const Float3 d = b - a;
  const float length = std::sqrt(dot(d, d));
  // Points this close count as visible, which also avoids dividing by a length near zero.
  if (length < 0.1f) return true;
  return rayDistance(game, a, d * (1 / length), length) >= length;
}

// ----------------------------------------------------------------------------------------------
// Where officers and police cars appear: around the player, out of the camera's view, never
// inside a building, a car or another officer.

namespace {

bool nearTraffic(const Traffic& traffic, Float3 p, float halfX, float halfZ) {
  return std::any_of(traffic.trafficCars.begin(), traffic.trafficCars.end(), [&](const TrafficCar& car) {
    return std::fabs(p.x - car.position.x) < halfX && std::fabs(p.z - car.position.z) < halfZ;
  });
}

bool nearPoliceCar(const Police& police, Float3 p, float halfX, float halfZ) {
  return std::any_of(police.policeCars.begin(), police.policeCars.end(), [&](const PoliceCar& car) {
    return std::fabs(p.x - car.position.x) < halfX && std::fabs(p.z - car.position.z) < halfZ;
  });
}

bool nearOfficer(const Police& police, Float3 p) {
  return std::any_of(police.policeOfficers.begin(), police.policeOfficers.end(), [&](const PoliceOfficer& o) {
    const Float3 d = o.position - p;
    // Compares squares: 16 means closer than 4.
    return dot(d, d) < 16;
  });
}

// The camera's horizontal viewing direction.
Float3 viewDirection(const Camera& camera) {
  const Float3 d{camera.cameraTarget.x - camera.cameraEye.x, 0, camera.cameraTarget.z - camera.cameraEye.z};
  const float length = std::hypot(d.x, d.z);
  // A camera looking straight down gives a zero vector. Its dot product with any offset is 0, so
  // spawnOfficer then rejects no place for being in view.
  return length > 1e-6f ? d * (1 / length) : Float3{};
}

bool freeOfficerPoint(const Game& game, Float3 p) {
  return !worldBlocked(game, p, 0.48f) && !nearTraffic(game.traffic, p, 1.45f, 2.62f) &&
         !nearPoliceCar(game.police, p, 1.67f, 2.57f) && !nearOfficer(game.police, p);
}

std::int32_t allowedCars(std::int32_t stars) { return stars >= 4 ? 2 : stars >= 2 ? 1 : 0; }

}  // namespace

// Drops officers more than 83 away. Fallen ones go only when more than ten officers remain, and
// only once their fall is nearly complete at 1.5 of the final 1.57 radians.
void prunePolice(Police& police, Float3 target) {
  auto& officers = police.policeOfficers;
  std::erase_if(officers, [&](const PoliceOfficer& o) {
    const Float3 d = o.position - target;
    return dot(d, d) > 83.0f * 83.0f;
  });
  if (officers.size() > 10) {
    std::erase_if(officers, [](const PoliceOfficer& o) { return o.health <= 0 && o.fallAngle > 1.5f; });
  }
}

void spawnOfficer(Game& game, Float3 target) {
  const Float3 view = viewDirection(game.camera);
  for (int i = 0; i < 24; ++i) {
    // Angles are multiples of 22.5 degrees. Each try turns by seven of them, so the eight tries of
    // one ring all differ, and each officer placed shifts the start by five.
    const float angle = static_cast<float>(5 * game.police.policeSpawnCounter + 7 * i) * std::numbers::pi_v<float> / 8;
    // Integer division gives three rings of eight tries: 24, 29 and 34. Try 9 is in the second
    // ring.
    const float radius = 24 + 5 * static_cast<float>(i / 8);
    const Float3 offset{radius * std::cos(angle), 0, radius * std::sin(angle)};
    // The nearer ring must stay out of the camera's view; the outer ones may not.
    if (i < 12 && dot(offset * (1 / radius), view) > 0.72f) continue;
    Float3 p = target + offset;
    p.y = groundHeight(p);
    if (!freeOfficerPoint(game, p)) continue;
    PoliceOfficer officer;
    officer.position = p;
    // Faces the player, as the offset points from the player to the officer and heading 0 looks
    // along -z.
    officer.heading = std::atan2(offset.x, offset.z);
    // Gives the player time before a new officer's first blow.
    officer.attackCooldown = 4.5f;
    game.police.policeOfficers.push_back(officer);
    game.police.policeSpawnCounter += 1;
    return;
  }
}

void spawnPoliceCars(Game& game, Float3 target) {
  if (static_cast<std::int32_t>(game.police.policeCars.size()) >= allowedCars(game.police.wantedLevel)) return;
  const float avenue = 64 * std::clamp(std::round(target.x / 64), -3.0f, 3.0f);
  for (const float s : {-1.0f, 1.0f}) {
    // The two sides use opposite lanes: the car from lower z starts at +4, the one from higher z
    // at -4.
    Float3 start{avenue - 4 * s, 0, std::clamp(target.z + 37 * s, -195.0f, 195.0f)};
    start.y = groundHeight(start);
    const Float3 d = start - target;
    // The clamp at the map's edge can pull the start close to the player. With z 190 the upper
    // start is 195, only 5 away in z instead of 37, so distance has to be checked again.
    if (dot(d, d) < 24.0f * 24.0f || worldBlocked(game, start, 1.18f)) continue;
    if (nearTraffic(game.traffic, start, 2.98f, 4.15f) || nearPoliceCar(game.police, start, 3.2f, 4.1f)) continue;
    // The goal is on the same side as the start, so the car stops 18 before the player's z instead
    // of driving past.
    Float3 destination{start.x, 0, std::clamp(target.z + 18 * s, -195.0f, 195.0f)};
    destination.y = groundHeight(destination);
    game.police.policeCars.push_back({start, destination, s < 0 ? std::numbers::pi_v<float> : 0.0f});
    return;
  }
}

// ----------------------------------------------------------------------------------------------
// One police step: regeneration, sighting, the search, the path field, spawning, the police
// cars driving in and every officer walking, watching and hitting.

namespace {

constexpr float twoPi = 2 * std::numbers::pi_v<float>;

float sightRange(std::int32_t stars) { return 23 + 1.8f * static_cast<float>(stars); }

std::int32_t allowedOfficers(std::int32_t stars) { return stars >= 5 ? 3 : stars >= 3 ? 2 : 1; }

bool anyOfficerSees(const Game& game, Float3 p, Float3 eye, float range) {
  for (const PoliceOfficer& o : game.police.policeOfficers) {
    // The cheap distance test comes first, so rays are traced only for standing officers within
    // range.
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
    game.police.policeContactTimer = contactTime(stars);
    return true;
  }
  // While the first officers are still on their way the search shows as a pursuit.
  game.police.policeInSight = game.police.policeSpawnTimer > 0 && game.police.policeOfficers.empty();
  // Runs down only while nobody sees the player: from 7.7 at one star, from 10.5 at five. Each
  // sighting fills it again.
  game.police.policeContactTimer -= dt;
  if (game.police.policeContactTimer > 0) return true;
  endPursuit(game.police);
  postNotification(game.ui, u"Has perdido a las patrullas.");
  logEvent(game.panels, logInformation, u"Búsqueda terminada al perderse el contacto.");
  return false;
}

std::int32_t standingOfficers(const Police& police) {
  return static_cast<std::int32_t>(std::count_if(police.policeOfficers.begin(), police.policeOfficers.end(),
                                                 [](const PoliceOfficer& o) { return o.health > 0; }));
}

void spawnStep(Game& game, Float3 p, float dt) {
  game.police.policeSpawnTimer -= dt;
  const std::int32_t stars = game.police.wantedLevel;
  if (standingOfficers(game.police) >= allowedOfficers(stars) || game.police.policeSpawnTimer > 0) return;
  // True within three seconds of the last sighting, since that set the timer to its full contact
  // time.
  const bool seenRecently = game.police.policeContactTimer > contactTime(stars) - 3;
  // Without a recent sighting only an empty list gets a new officer. Fallen officers still in the
  // list count as present.
  if (!seenRecently && !game.police.policeOfficers.empty()) return;
  prunePolice(game.police, p);
  spawnOfficer(game, p);
  spawnPoliceCars(game, p);
  // Waits the full interval even when no free place was found.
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
    // Cars hold at their destination or within 10 of the player. The first test also keeps the
    // division below away from zero.
    if (remaining < 0.1f || distance(car.position, p) < 10) continue;
    // Moves 7 per second but at most the remaining way, so a car cannot overshoot its destination.
    const Float3 next = car.position + way * (std::min(7 * dt, remaining) / remaining);
    if (!carWayBlocked(game, next)) car.position = next;
  }
}

void moveBlendTowards(PoliceOfficer& o, float target, float dt) {
  o.walkBlend += (target - o.walkBlend) * std::min(1.0f, 11 * dt);
}

// Each axis on its own, so a wall blocks one part of the step and the officer slides along it.
void walkTowards(const Game& game, PoliceOfficer& o, Float3 goal, float dt) {
  const float vx = goal.x - o.position.x, vz = goal.z - o.position.z;
  const float u = std::hypot(vx, vz);
  const Float3 before = o.position;
  if (u > 0) {
    // From 1.825 per second at one star to 2.405 at five, and never past the goal.
    const float step = std::min(u, (1.68f + 0.145f * static_cast<float>(game.police.wantedLevel)) * dt);
    const Float3 alongX{o.position.x + vx / u * step, o.position.y, o.position.z};
    if (!worldBlocked(game, alongX, 0.42f)) o.position.x = alongX.x;
    const Float3 alongZ{o.position.x, o.position.y, o.position.z + vz / u * step};
    if (!worldBlocked(game, alongZ, 0.42f)) o.position.z = alongZ.z;
    o.position.y = groundHeight(o.position);
  }
  // Turns towards the goal even when a wall stops the step. Very close to the goal the direction
  // would jump about, so the heading is kept.
  if (u > 0.07f) o.heading = angleLerp(o.heading, std::atan2(-vx, -vz), std::min(1.0f, 9 * dt));
  // The speed really achieved, so the legs of a blocked officer come to rest.
  const float w = std::hypot(o.position.x - before.x, o.position.z - before.z) / std::max(dt, 0.001f);
  const float target = w < 0.06f ? 0.0f : std::min(0.38f * w + 0.63f, 1.72f);
  moveBlendTowards(o, target, dt);
  // The same rule as gaitRate with a scale of 1, where 3.77 is 1.2 times pi.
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
  // Below 1 covers both the target's own cell at 0 and unreached cells at -1. Either way the
  // officer heads straight for the last known position.
  if (k < 0 || grid.distance[static_cast<std::size_t>(k)] < 1) return police.policeLastKnownPos;
  const Float3 centre = cellCentre(k);
  // The nearest walkable cell may not be the one the officer stands in, so the officer first
  // returns to its centre before following the field.
  if (std::hypot(o.position.x - centre.x, o.position.z - centre.z) > 2.8f) return centre;
  const int c = k % PathGrid::columns, r = k / PathGrid::columns;
  // Goes one step down the field: from a cell at 5 the next goal is a neighbour at 4.
  const std::int32_t want = grid.distance[static_cast<std::size_t>(k)] - 1;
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
  // A blow costs 6 on foot and 3 in a car, and health stops at 0.
  game.combat.health = std::max(0.0f, game.combat.health - (game.player.inCar ? 3.0f : 6.0f));
  if (game.combat.health > 0) return false;
  // This clears the officer list, so the officer who struck no longer exists. The true result
  // tells the callers to leave the loop.
  arrestPlayer(game);
  return true;
}

// Returns true when the officer's blow ended the step with an arrest.
bool officerStep(Game& game, PoliceOfficer& o, Float3 p, Float3 eye, float dt) {
  if (o.health <= 0) {
    // Tips a fallen officer over to a quarter turn, which takes about 0.28 seconds.
    o.fallAngle = std::min(std::numbers::pi_v<float> / 2, o.fallAngle + 5.7f * dt);
    return false;
  }
  const float d = distance(o.position, p);
  if (d < sightRange(game.police.wantedLevel) && lineOfSight(game, o.position + Float3{0, 1.42f, 0}, eye)) {
    // Walks up to a distance of 2 and then stands. Blows reach 7.4, so an officer can also strike
    // while still approaching.
    if (d > 2) {
      walkTowards(game, o, p, dt);
    } else {
      moveBlendTowards(o, 0, dt);
      // walkTowards lowers the cooldown itself, so only the standing case has to do it here.
      o.attackCooldown -= dt;
    }
    if (d <= 7.4f && o.attackCooldown <= 0) {
      o.attackCooldown = 2.05f;
      return strike(game);
    }
    return false;
  }
  walkTowards(game, o, fieldGoal(game.police, o), dt);
  return false;
}

}  // namespace

// The order matters: sighting first, as it refreshes the last known position the path field is
// built for, then spawning, so that new officers already act in this step.
void policeStep(Game& game, float dt) {
  if (game.police.wantedLevel == 0) {
    // Health comes back only while the player is not wanted.
    healPlayer(game.combat, 5.5f * dt);
    return;
  }
  const Float3 p = playerBodyPosition(game.player, game.playerCar), eye = p + Float3{0, 1.1f, 0};
  if (!updateContact(game, p, eye, dt)) return;
  game.police.policePathTimer -= dt;
  if (game.police.policePathTimer <= 0) {
    rebuildPathField(game.police.policeGrid, game.police.policeLastKnownPos);
    game.police.policePathTimer = 1.08f;
  }
  spawnStep(game, p, dt);
  driveCars(game, p, dt);
  for (PoliceOfficer& o : game.police.policeOfficers) {
    // An arrest has emptied the list this loop runs over, so it must not go on to another officer.
    if (officerStep(game, o, p, eye, dt)) return;
  }
}
