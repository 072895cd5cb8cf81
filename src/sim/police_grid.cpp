// The police's walking grid with its shortest-path field, and the ray tests shared with the
// weapons.

#include <algorithm>
#include <cmath>

#include "shell/game.h"
#include "sim/police_local.h"
#include "sim/sim.h"

namespace {

constexpr float sightRadius = 0.025f;

int roundedClamped(float v, int last) {
  // Rounds to the nearest index and then clamps, so a position outside the grid lands on its edge
  // cell.
  return std::clamp(static_cast<int>(std::round(v)), 0, last);
}

}  // namespace

Float3 cellCentre(std::int32_t cell) {
  // For the second cell of the second row the number is columns + 1, which splits into column 1
  // and row 1.
  const int c = cell % PathGrid::columns, r = cell / PathGrid::columns;
  return {PathGrid::cellSize * static_cast<float>(c) + PathGrid::originX, 0,
          PathGrid::cellSize * static_cast<float>(r) + PathGrid::originZ};
}

// Allocates all three arrays at full size. The other grid functions index them directly, so this
// has to run before a field is used.
void buildPoliceGrid(PathGrid& grid, std::span<const Footprint> cityObstacles) {
  grid.walkable.assign(PathGrid::cellCount, 0);
  grid.distance.assign(PathGrid::cellCount, -1);
  grid.floodQueue.assign(PathGrid::cellCount, 0);
  for (std::int32_t cell = 0; cell < PathGrid::cellCount; ++cell) {
    grid.walkable[static_cast<std::size_t>(cell)] =
        isBlockedOutdoors(cityObstacles, cellCentre(cell), 0.58f) ? 0 : 1;
  }
  grid.targetCell = -1;
}

std::int32_t nearestCell(const PathGrid& grid, Float3 position) {
  if (grid.walkable.empty()) return -1;
  const int c = roundedClamped((position.x - PathGrid::originX) / PathGrid::cellSize, PathGrid::columns - 1);
  const int r = roundedClamped((position.z - PathGrid::originZ) / PathGrid::cellSize, PathGrid::rows - 1);
  std::int32_t best = -1;
  float bestSquared = 0;
  // The window is cut off at the grid's edges, so a corner cell searches only three by three
  // cells.
  for (int row = std::max(r - 2, 0); row <= std::min(r + 2, PathGrid::rows - 1); ++row) {
    for (int column = std::max(c - 2, 0); column <= std::min(c + 2, PathGrid::columns - 1); ++column) {
      const std::int32_t cell = row * PathGrid::columns + column;
      if (grid.walkable[static_cast<std::size_t>(cell)] == 0) continue;
      const Float3 d = cellCentre(cell) - position;
      // The strict comparison keeps the first of two equally near cells, the one with the lower
      // number.
      if (best < 0 || dot(d, d) < bestSquared) {
        best = cell;
        bestSquared = dot(d, d);
      }
    }
  }
  return best;
}

void rebuildPathField(PathGrid& grid, Float3 target) {
  const std::int32_t t = nearestCell(grid, target);
  // Leaving early keeps the previous distances whole, so callers still have a usable field when
  // the target has no walkable cell nearby.
  if (t < 0 || t == grid.targetCell) return;
  grid.targetCell = t;
  std::fill(grid.distance.begin(), grid.distance.end(), -1);
  grid.distance[static_cast<std::size_t>(t)] = 0;
  std::size_t head = 0, tail = 0;
  grid.floodQueue[tail++] = t;
  while (head < tail) {
    const std::int32_t cell = grid.floodQueue[head++];
    const int c = cell % PathGrid::columns, r = cell / PathGrid::columns;
    // Cells leave the queue in order of distance, so the first value a cell receives is already
    // its shortest. One beside the target gets 1, the next one out 2.
    const std::int32_t next = grid.distance[static_cast<std::size_t>(cell)] + 1;
    const std::int32_t neighbours[4] = {c > 0 ? cell - 1 : -1, c + 1 < PathGrid::columns ? cell + 1 : -1,
                                        r > 0 ? cell - PathGrid::columns : -1,
                                        r + 1 < PathGrid::rows ? cell + PathGrid::columns : -1};
    for (const std::int32_t n : neighbours) {
      if (n < 0) continue;
      const auto index = static_cast<std::size_t>(n);
      if (grid.walkable[index] == 0 || grid.distance[index] >= 0) continue;
      grid.distance[index] = next;
      grid.floodQueue[tail++] = n;
    }
  }
}

float rayDistance(const Game& game, Float3 origin, Float3 direction, float max) {
  for (float s = 0.12f; s < max; s += 0.3f) {
    const Float3 p = origin + direction * s;
    // The result is the sample's distance, not the exact surface: samples lie at 0.12, 0.42, 0.72
    // and so on.
    if (p.y <= groundHeight(p) + 0.02f || worldBlocked(game, p, sightRadius)) return s;
  }
  return max;
}

bool lineOfSight(const Game& game, Float3 a, Float3 b) {
  const Float3 d = b - a;
  const float length = std::sqrt(dot(d, d));
  if (length < 0.1f) return true;
  // An unobstructed ray returns its full length, while a hit is always shorter. Only the ground
  // and world obstacles count; cars and people do not block the view.
  return rayDistance(game, a, d * (1 / length), length) >= length;
}
