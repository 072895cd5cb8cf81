// The player on foot and the obstacle tests shared by every walking body.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "shell/game.h"
#include "sim/sim.h"

namespace {

constexpr float twoPi = 2 * std::numbers::pi_v<float>;
// Added to the world and vehicle tests in walkerBlocked; the player's parked car has its own fixed
// half sizes instead.
constexpr float walkerRadius = 0.32f;

float speedOnFoot(const Combat& combat, bool run) {
  // Aiming wins over running, so holding run while aiming still gives 1.65.
  if (combat.aiming) return 1.65f;
  return run ? 5.2f : 2.65f;
}

// Stride amplitude a walker settles at for a speed.
float nominalStride(float speed) {
  if (speed < 0.06f) return 0;
  // The cap is reached at about 2.87 m/s: walking at 2.65 gives 1.64, while running at 5.2 would
  // give 2.61 and is held at 1.72.
  return std::min(0.63f + 0.38f * speed, 1.72f);
}

// Turns the offset into the car's own axes, then compares it with half the width (1.18) and half
// the length (2.25). Height is ignored.
bool insideParkedCar(const PlayerCar& car, Float3 position) {
  const float ex = position.x - car.carPos.x, ez = position.z - car.carPos.z;
  const float h = car.carHeading;
  return std::fabs(std::cos(h) * ex - std::sin(h) * ez) < 1.18f &&
         std::fabs(std::sin(h) * ex + std::cos(h) * ez) < 2.25f;
}

// Each axis moves on its own, so a blocked one lets the other slide along the wall.
void slide(const Game& game, Float3& position, float dx, float dz) {
  const Float3 alongX{position.x + dx, position.y, position.z};
  if (!walkerBlocked(game, alongX)) position.x = alongX.x;
  // Starts from the x just accepted, so the final point has itself been tested and a corner cannot
  // be cut diagonally.
  const Float3 alongZ{position.x, position.y, position.z + dz};
  if (!walkerBlocked(game, alongZ)) position.z = alongZ.z;
}

void turnBody(Game& game, float dt, bool fireHeld, float amount, float dx, float dz) {
  // With empty hands (slot 0) the fire button does not turn the body to the camera.
  const bool firingHeld = game.combat.weaponIndex >= 1 && fireHeld;
  if (game.combat.aiming || firingHeld) {
    game.player.playerFacing = angleLerp(game.player.playerFacing, game.camera.cameraYaw, std::min(19 * dt, 1.0f));
  } else if (amount > 0.03f) {
    // Inverse of the forward vector (-sin, -cos): moving along -z gives facing 0. The cap at 1
    // keeps a long frame from turning past the target.
    game.player.playerFacing = angleLerp(game.player.playerFacing, std::atan2(-dx, -dz), std::min(12 * dt, 1.0f));
  }
}

}  // namespace

// The remainder lies within half a turn either way, so the short way round is taken: from 3 to -3
// the difference is +0.28, not -6. The result itself is not wrapped.
float angleLerp(float a, float b, float t) { return a + std::remainder(b - a, twoPi) * t; }

// Phase advance in radians per second, faster for a short stride or a small scale. The stride is
// floored at 68% of the nominal one, so legs do not whirl while walkBlend is still growing. At
// 2.65 m/s with a settled stride of 1.64 it gives about 7.6.
float gaitRate(float speed, float stride, float scale) {
  if (stride <= 0.04f || speed <= 0.04f) return 0;
  const float nominal = nominalStride(speed);
  return speed * 1.2f * std::numbers::pi_v<float> /
         (std::max(0.68f * nominal, stride) * 0.8f * std::max(scale, 0.1f));
}

void placePlayerOnFoot(Player& player, Float3 position) {
  player.interiorIndex = -1;
  player.playerPos = position;
  player.inCar = false;
  player.walkBlend = player.playerFacing = 0;
}

void movePlayerThroughDoor(Player& player, Camera& camera, Float3 position, float facing) {
  player.playerPos = position;
  player.walkBlend = 0;
  player.playerFacing = camera.cameraYaw = facing;
}

// Saves the current position as the way back, so call it before moving the player inside.
void enterRoom(Player& player, std::int32_t room) {
  player.outdoorReturnPos = player.playerPos;
  player.interiorIndex = room;
}

// Hands back the saved point without moving the player; the caller has to do that.
Float3 leaveRoom(Player& player) {
  player.interiorIndex = -1;
  return player.outdoorReturnPos;
}

Float3 playerBodyPosition(const Player& player, const PlayerCar& car) { return player.inCar ? car.carPos : player.playerPos; }

bool worldBlocked(const Game& game, Float3 position, float radius) {
  return isBlocked(game.city.cityObstacles, game.interiorCollisions, game.player.interiorIndex, position,
                   radius);
}

// Boxes lie along the world axes with the long side on z, and headings are not used. The radius
// widens each box on both axes.
bool vehicleBlocked(const Game& game, Float3 position, float radius) {
  for (const TrafficCar& car : game.traffic.trafficCars) {
    if (std::fabs(position.x - car.position.x) < radius + 0.98f &&
        std::fabs(position.z - car.position.z) < radius + 2.15f)
      return true;
  }
  for (const PoliceCar& car : game.police.policeCars) {
    if (std::fabs(position.x - car.position.x) < radius + 1.2f &&
        std::fabs(position.z - car.position.z) < radius + 2.1f)
      return true;
  }
  return false;
}

bool walkerBlocked(const Game& game, Float3 position) {
  return worldBlocked(game, position, walkerRadius) ||
         vehicleBlocked(game, position, walkerRadius) || insideParkedCar(game.playerCar, position);
}

void stepOnFoot(Game& game, float dt, const WalkInput& input) {
  const float yaw = game.camera.cameraYaw;
  const float dx = -input.forward * std::sin(yaw) + input.strafe * std::cos(yaw);
  const float dz = -input.forward * std::cos(yaw) - input.strafe * std::sin(yaw);
  const float length = std::sqrt(dx * dx + dz * dz);
  // Forward plus strafe has length 1.41 but counts as 1, so diagonals are no faster; a half push
  // gives half speed.
  const float amount = std::min(length, 1.0f);
  const float unit = 1 / std::max(length, 0.00001f);
  const float step = dt * speedOnFoot(game.combat, input.run) * amount;

  const Float3 before = game.player.playerPos;
  slide(game, game.player.playerPos, dx * unit * step, dz * unit * step);
  game.player.playerPos.y = groundHeight(game.player.playerPos);
  const Float3 moved = game.player.playerPos - before;
  // Measured from the distance really covered, so pushing against a wall stops the stride as well.
  game.player.walkSpeed = std::sqrt(dot(moved, moved)) / std::max(dt, 0.001f);

  turnBody(game, dt, input.fireHeld, amount, dx, dz);
  const float target = nominalStride(game.player.walkSpeed);
  game.player.walkBlend += (target - game.player.walkBlend) * std::min(12 * dt, 1.0f);
  game.player.walkPhase = std::fmod(game.player.walkPhase + gaitRate(game.player.walkSpeed, game.player.walkBlend, 1) * dt, twoPi);
}
