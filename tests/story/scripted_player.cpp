/*
 * Turns a destination into key and mouse input: a route is searched on a one-metre grid of the
 * streets, then each update compares the position, direction and speed with the next route point
 * and picks the keys to hold. Walking and driving use separate grids, filled once in the
 * constructor, so the city must be built before the player is created. Held keys stay down from
 * one update to the next, so walks and drives finish by releasing them. Every wait has a limit on
 * updates, so a blocked move returns false instead of hanging the test.
 */
#include "scripted_player.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <queue>

#include "shell/shell.h"
#include "sim/sim.h"

namespace {

// The part of the world the streets cover, in metres.
constexpr float minX = -204, maxX = 240, minZ = -202, maxZ = 202;

// Height is ignored, since grid cells lie at y 0 whatever the ground does.
float flatDistance(Float3 a, Float3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// Yaw whose forward direction (-sin yaw, 0, -cos yaw) points from `from` to `to`.
float yawTowards(Float3 from, Float3 to) { return std::atan2(-(to.x - from.x), -(to.z - from.z)); }

// The remainder lies within half a turn either way, so the shorter turn is chosen: from 3.0 to
// -3.0 gives about 0.28, not -6.
float angleBetween(float from, float to) { return std::remainder(to - from, 2 * std::numbers::pi_v<float>); }

}  // namespace

// The area gives 444 columns by 404 rows. The clearance is built into the cells, so another body
// size needs another map, and obstacles that change later are not seen.
StreetMap::StreetMap(const Game& game, float clearance)
    : columns_(static_cast<int>(maxX - minX)), rows_(static_cast<int>(maxZ - minZ)) {
  blocked_.resize(static_cast<std::size_t>(columns_ * rows_));
  for (int row = 0; row < rows_; ++row) {
    for (int column = 0; column < columns_; ++column) {
      blocked_[static_cast<std::size_t>(index(column, row))] =
          isBlockedOutdoors(game.city.cityObstacles, centre(column, row), clearance) ? 1 : 0;
    }
  }
}

Float3 StreetMap::centre(int column, int row) const {
  return {minX + static_cast<float>(column) + 0.5f, 0, minZ + static_cast<float>(row) + 0.5f};
}

// The bounds are tested before the index is used, because column -1 would otherwise read the last
// cell of the previous row.
bool StreetMap::cellFree(int column, int row) const {
  return column >= 0 && row >= 0 && column < columns_ && row < rows_ &&
         blocked_[static_cast<std::size_t>(index(column, row))] == 0;
}

std::vector<Float3> StreetMap::route(Float3 from, Float3 to, float within, Float3 avoid, float avoidRadius) const {
  // The avoided circle is applied per call, so it can follow the car while the grid stays fixed.
  const auto usable = [&](int column, int row) {
    return cellFree(column, row) && flatDistance(centre(column, row), avoid) >= avoidRadius;
  };
  // Start from the nearest usable cell (the body may stand closer to a wall than the clearance).
  int startColumn = -1, startRow = -1;
  // A start cell must have its centre less than 4 m away; the search window of four cells each way
  // covers that circle.
  float best = 4;
  const int fromColumn = static_cast<int>(std::floor(from.x - minX)), fromRow = static_cast<int>(std::floor(from.z - minZ));
  for (int dr = -4; dr <= 4; ++dr) {
    for (int dc = -4; dc <= 4; ++dc) {
      const int column = fromColumn + dc, row = fromRow + dr;
      const float d = flatDistance(centre(column, row), from);
      if (usable(column, row) && d < best) best = d, startColumn = column, startRow = row;
    }
  }
  if (startColumn < 0) return {};
  // A* over eight neighbours with the straight-line distance as the estimate.
  const std::size_t cells = blocked_.size();
  std::vector<float> cost(cells, 1e30f);
  std::vector<int> previous(cells, -1);
  using Entry = std::pair<float, int>;
  // std::greater puts the smallest estimated total on top; the default order would expand the
  // worst cell first.
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
  const int start = index(startColumn, startRow);
  cost[static_cast<std::size_t>(start)] = 0;
  open.push({flatDistance(centre(startColumn, startRow), to), start});
  int goal = -1;
  while (!open.empty()) {
    // A cell can be queued more than once. A stale entry does no harm, because the cost is taken
    // from the table and neighbours that do not improve are skipped.
    const int current = open.top().second;
    open.pop();
    const int column = current % columns_, row = current / columns_;
    // Any cell within reach ends the search, so the place itself may stand inside an obstacle.
    if (flatDistance(centre(column, row), to) <= within) {
      goal = current;
      break;
    }
    for (int dr = -1; dr <= 1; ++dr) {
      for (int dc = -1; dc <= 1; ++dc) {
        if ((dr == 0 && dc == 0) || !usable(column + dc, row + dr)) continue;
        // No corner cutting between two blocked cells.
        if (dr != 0 && dc != 0 && (!usable(column + dc, row) || !usable(column, row + dr))) continue;
        const int next = index(column + dc, row + dr);
        const float step = (dr != 0 && dc != 0) ? 1.41421f : 1.0f;
        const float nextCost = cost[static_cast<std::size_t>(current)] + step;
        if (nextCost >= cost[static_cast<std::size_t>(next)]) continue;
        cost[static_cast<std::size_t>(next)] = nextCost;
        previous[static_cast<std::size_t>(next)] = current;
        open.push({nextCost + flatDistance(centre(column + dc, row + dr), to), next});
      }
    }
  }
  std::vector<Float3> path;
  // The start cell has no predecessor (-1), which ends the walk back. When no goal was found the
  // loop does not run and the path is empty.
  for (int cell = goal; cell >= 0; cell = previous[static_cast<std::size_t>(cell)])
    path.push_back(centre(cell % columns_, cell / columns_));
  std::reverse(path.begin(), path.end());
  return path;
}

ScriptedPlayer::ScriptedPlayer(Game& game) : game_(game), footMap_(game, 0.45f), carMap_(game, 2.3f) {}

void ScriptedPlayer::frame() {
  // What the window's input snapshot does at the start of every update; the window has focus.
  FrameInput input;
  input.focused = true;
  // Copied before the pending keys are cleared, so a press made between updates is seen by exactly
  // one of them.
  game_.input.keyPressed = game_.input.keyPressedPending;
  game_.input.keyPressedPending.fill(0);
  updateWithInput(game_, input, dt);
}

void ScriptedPlayer::hold(int key, bool down) {
  // Only a change is sent, so a key held over many updates does not arrive as repeated presses.
  if ((game_.input.keyDown[static_cast<std::size_t>(key)] != 0) != down) onKey(game_, key, down, false);
}

void ScriptedPlayer::releaseAll() {
  for (const int key : {int{'W'}, int{'A'}, int{'S'}, int{'D'}, vk::shift, vk::space}) hold(key, false);
}

void ScriptedPlayer::wait(float seconds) {
  releaseAll();
  for (float t = 0; t < seconds; t += dt) frame();
}

void ScriptedPlayer::press(int key) {
  onKey(game_, key, true, false);
  frame();
  onKey(game_, key, false, false);
}

bool ScriptedPlayer::watchCinematic() {
  releaseAll();
  // At most 900 updates, 30 s of game time.
  for (int i = 0; i < 30 * 30 && game_.cinematic.cinematicId != 0; ++i) frame();
  return game_.cinematic.cinematicId == 0;
}

// The mouse turns the camera, and the player runs the way the camera looks.
void ScriptedPlayer::lookTowards(Float3 point) {
  const float turn = angleBetween(game_.camera.cameraYaw, yawTowards(game_.player.playerPos, point));
  // A left turn is positive and needs negative motion: 0.27 rad gives about -100. The clamp limits
  // one update to 1.35 rad, and the following updates finish a larger turn.
  game_.input.mouseDeltaX += static_cast<std::int32_t>(std::clamp(-turn / 0.0027f, -500.0f, 500.0f));
}

bool ScriptedPlayer::walkTo(Float3 place, float within) {
  if (game_.player.inCar) return false;
  // Walking to the car itself needs the circle switched off: getInCar stops 2.6 m away, inside the
  // usual 2.9 m.
  const float avoidCar = flatDistance(place, game_.playerCar.carPos) < 4 ? 0.0f : 2.9f;
  const std::vector<Float3> path = footMap_.route(game_.player.playerPos, place, within, game_.playerCar.carPos, avoidCar);
  if (path.empty()) return false;
  std::size_t next = 0;
  for (int i = 0; i < 30 * 120; ++i) {
    // For a `within` of 3.2 the run stops at 3.5 m, and up to 3.7 m is accepted after the
    // half-second wait, which leaves room for drift.
    if (flatDistance(game_.player.playerPos, place) <= within + 0.3f) break;
    while (next + 1 < path.size() && flatDistance(game_.player.playerPos, path[next]) < 1.2f) ++next;
    // Aiming one point beyond the next smooths the path over the grid's steps.
    const Float3 aim = path[std::min(next + 1, path.size() - 1)];
    lookTowards(aim);
    hold('W', true);
    hold(vk::shift, true);
    frame();
  }
  wait(0.5f);
  return flatDistance(game_.player.playerPos, place) <= within + 0.5f;
}

bool ScriptedPlayer::getInCar() {
  if (!walkTo(game_.playerCar.carPos, 2.6f)) return false;
  press('E');
  for (int i = 0; i < 60 && game_.playerCar.carTransition != CarTransition::idle; ++i) frame();
  return game_.player.inCar && game_.playerCar.carTransition == CarTransition::idle;
}

bool ScriptedPlayer::getOutOfCar() {
  press('E');
  for (int i = 0; i < 60 && game_.playerCar.carTransition != CarTransition::idle; ++i) frame();
  return !game_.player.inCar && game_.playerCar.carTransition == CarTransition::idle;
}

bool ScriptedPlayer::stopCarHere() {
  releaseAll();
  for (int i = 0; i < 30 * 10; ++i) {
    if (std::fabs(game_.playerCar.carSpeed) < 0.2f && std::fabs(game_.playerCar.carDrive.lateralSpeed) < 0.2f) break;
    // Each key works against the current motion, and neither is held within 0.2 of standstill, so
    // braking does not set the car off the other way.
    hold('S', game_.playerCar.carSpeed > 0.2f);
    hold('W', game_.playerCar.carSpeed < -0.2f);
    frame();
  }
  wait(0.3f);
  return carPlanarSpeed(game_.playerCar) < 0.5f;
}

bool ScriptedPlayer::driveTo(Float3 place, float within) {
  if (!game_.player.inCar) return false;
  const Float3 forward{-std::sin(game_.playerCar.carHeading), 0, -std::cos(game_.playerCar.carHeading)};
  // The car sets off the way it faces: the street behind it is left out of the route.
  const Float3 behind = game_.playerCar.carPos - 6.0f * forward;
  // The circle of 5 m around a point 6 m back leaves the car's own cell usable.
  const std::vector<Float3> path = carMap_.route(game_.playerCar.carPos, place, within - 1, behind, 5);
  if (path.empty()) return false;
  std::size_t next = 0;
  float stuckTime = 0, reverseTime = 0;
  for (int i = 0; i < 30 * 180; ++i) {
    const float remaining = flatDistance(game_.playerCar.carPos, place);
    if (remaining <= within - 1) break;
    while (next + 1 < path.size() && flatDistance(game_.playerCar.carPos, path[next]) < 7) ++next;
    const Float3 aim = path[next];
    const float error = angleBetween(game_.playerCar.carHeading, yawTowards(game_.playerCar.carPos, aim));
    // A positive yaw error means the aim lies to the left (yaw grows anticlockwise seen from above).
    const bool turnLeft = error > 0.04f, turnRight = error < -0.04f;
    if (reverseTime > 0) {
      reverseTime -= dt;
      hold('W', false);
      hold('S', true);
      hold('A', turnRight);  // reversing with the wheels the other way swings the nose round
      hold('D', turnLeft);
      frame();
      continue;
    }
    // Sharp turns are taken at 4. Otherwise the speed falls with the distance left: 7 at 10 m, and
    // the full 11 from about 19 m.
    const float wanted = std::fabs(error) > 0.5f ? 4.0f : std::min(11.0f, 2.5f + 0.45f * remaining);
    hold('A', turnLeft);
    hold('D', turnRight);
    hold('W', game_.playerCar.carSpeed < wanted - 0.5f);
    hold('S', game_.playerCar.carSpeed > wanted + 1.5f);
    frame();
    // Time counts only while W is held and the car barely moves; one update of real motion resets
    // it. After 1.5 s the car backs up for 1.2 s.
    stuckTime = game_.input.keyDown['W'] != 0 && std::fabs(game_.playerCar.carSpeed) < 0.4f ? stuckTime + dt : 0;
    if (stuckTime > 1.5f) reverseTime = 1.2f, stuckTime = 0;
  }
  const bool arrived = flatDistance(game_.playerCar.carPos, place) <= within - 1;
  // stopCarHere comes first so that the car brakes even when it did not arrive. The last metre of
  // `within` is the room for braking.
  return stopCarHere() && arrived && flatDistance(game_.playerCar.carPos, place) <= within;
}
