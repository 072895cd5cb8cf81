// The third-person camera behind the player or the car, pulled in in front of walls.

#include <algorithm>
#include <cmath>

#include "shell/game.h"
#include "sim/sim.h"

namespace {

struct Framing {
  float distance;  // target distance from the look-at point (m)
  float fov;       // degrees
};

Framing framing(const Game& game, float carSpeed) {
  const float carFov = 60 + std::min(7.0f, 0.22f * carSpeed);
  if (game.player.interiorIndex >= 0) {
    if (game.player.inCar) return {2.45f, carFov};
    return {2.45f, game.combat.aiming ? 47.0f : 60.0f};
  }
  if (game.player.inCar) return {5.62f + 0.046f * carSpeed, carFov};
  return game.combat.aiming ? Framing{2.66f, 47} : Framing{3.45f, 60};
}

Float3 lookAtPoint(const Game& game, Float3 followed) {
  const float yaw = game.camera.cameraYaw;
  float offset = 0, height = 1.05f;
  if (!game.player.inCar) {
    offset = game.combat.aiming ? 0.62f : 0.5f;
    height = game.combat.aiming ? 1.46f : 1.34f;
  }
  return followed + Float3{std::cos(yaw) * offset, height, -std::sin(yaw) * offset};
}

// The full offset from the look-at point to the eye, capped under the ceiling indoors.
Float3 eyeOffset(const Game& game, Float3 target, float distance) {
  const float yaw = game.camera.cameraYaw;
  const float elevation = game.camera.cameraPitch - (game.combat.aiming ? 0.18f : 0.0f) - 0.1f * game.combat.weaponRecoil;
  const float horizontal = std::cos(elevation) * distance;
  float vertical = std::sin(elevation) * distance + 0.38f;
  if (game.player.interiorIndex >= 0) {
    const float ceiling = game.player.interiorIndex == 2 ? 3.12f : 3.38f;
    vertical = std::min(vertical, ceiling - target.y);
  }
  return {horizontal * std::sin(yaw), vertical, horizontal * std::cos(yaw)};
}

// Fraction of the offset the eye may use: the first of ten samples that is blocked pulls it in.
float pullIn(const Game& game, Float3 target, Float3 offset, bool& blocked) {
  for (int i = 1; i <= 10; ++i) {
    const float k = 0.1f * static_cast<float>(i);
    const Float3 sample = target + k * offset;
    if (worldBlocked(game, sample, 0.26f) || sample.y < 0.3f) {
      blocked = true;
      return std::max(k - 0.12f, 0.12f);
    }
  }
  blocked = false;
  return 1;
}

}  // namespace

bool updateFollowCamera(Game& game, float dt) {
  const Float3 followed = playerBodyPosition(game.player, game.playerCar);
  const float carSpeed = std::hypot(game.playerCar.carSpeed, game.playerCar.carDrive.lateralSpeed);
  const Framing want = framing(game, carSpeed);
  game.camera.cameraFov += (want.fov - game.camera.cameraFov) * (1 - std::exp(-8 * dt));

  const Float3 target = lookAtPoint(game, followed);
  game.camera.cameraTarget = target;
  const Float3 offset = eyeOffset(game, target, want.distance);
  bool blocked = false;
  const Float3 desired = target + pullIn(game, target, offset, blocked) * offset;

  const float w = std::min(1.0f, dt * (blocked ? 26.0f : 12.0f));
  // Weighted form, so a factor of 1 lands exactly on the desired eye.
  game.camera.cameraEye = (1 - w) * game.camera.cameraEye + w * desired;
  game.camera.cameraEye.y = std::max(game.camera.cameraEye.y, 0.29f);
  if (worldBlocked(game, game.camera.cameraEye, 0.15f)) {
    game.camera.cameraEye = desired;
    return true;
  }
  return false;
}

void resetCameraAngles(Camera& camera) {
  camera.cameraYaw = camera.cameraRecentreDelay = 0;
  camera.cameraPitch = 0.23f;
}
