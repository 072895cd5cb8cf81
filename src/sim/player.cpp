// The player on foot and the camera behind them, and the world clock they move in.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "shell/game.h"
#include "sim/sim.h"

// ----------------------------------------------------------------------------------------------
// The player on foot and the obstacle tests shared by every walking body.

namespace {

// One full turn in radians. It is the period to which angleLerp reduces angle differences and
// within which stepOnFoot keeps the walk phase.
constexpr float twoPi = 2 * std::numbers::pi_v<float>;
constexpr float walkerRadius = 0.32f;

// Aiming wins over running: with both active the speed is 1.65, not 5.2.
float speedOnFoot(const Combat& combat, bool run) {
  if (combat.aiming) return 1.65f;
  return run ? 5.2f : 2.65f;
}

// Stride amplitude a walker settles at for a speed.
float nominalStride(float speed) {
  if (speed < 0.06f) return 0;
  // Grows with speed up to a cap: 2.65 gives about 1.64, while 5.2 would give 2.61 and is held at
  // 1.72.
  return std::min(0.63f + 0.38f * speed, 1.72f);
}

bool insideParkedCar(const PlayerCar& car, Float3 position) {
  const float ex = position.x - car.carPos.x, ez = position.z - car.carPos.z;
  // Rotates the offset into the car's own axes, so the box turns with the car. The limits are half
  // its width and half its length, and height plays no part.
  const float h = car.carHeading;
  return std::fabs(std::cos(h) * ex - std::sin(h) * ez) < 1.18f &&
         std::fabs(std::sin(h) * ex + std::cos(h) * ez) < 2.25f;
}

// Each axis moves on its own, so a blocked one lets the other slide along the wall.
void slide(const Game& game, Float3& position, float dx, float dz) {
  const Float3 alongX{position.x + dx, position.y, position.z};
  if (!walkerBlocked(game, alongX)) position.x = alongX.x;
  // Starts from the x just accepted, so the final position has itself been tested. Testing both
  // axes from the old position could let a diagonal step end inside a corner.
  const Float3 alongZ{position.x, position.y, position.z + dz};
  if (!walkerBlocked(game, alongZ)) position.z = alongZ.z;
}

// Aiming or firing a weapon turns the body to the camera's yaw. Otherwise it turns towards the
// movement, and with almost no input it keeps its last facing.
void turnBody(Game& game, float dt, bool fireHeld, float amount, float dx, float dz) {
  const bool firingHeld = game.combat.weaponIndex >= 1 && fireHeld;
  if (game.combat.aiming || firingHeld) {
    game.player.playerFacing = angleLerp(game.player.playerFacing, game.camera.cameraYaw, std::min(19 * dt, 1.0f));
  } else if (amount > 0.03f) {
    // Both signs are negated because facing 0 looks along -z. Pure forward input then gives
    // exactly the camera's yaw.
    game.player.playerFacing = angleLerp(game.player.playerFacing, std::atan2(-dx, -dz), std::min(12 * dt, 1.0f));
  }
}

}  // namespace

// The remainder brings the difference into -pi to pi, so the turn takes the short way. From 3 to
// -3 it moves by +0.283 instead of -6. The result is not wrapped.
float angleLerp(float a, float b, float t) { return a + std::remainder(b - a, twoPi) * t; }

// Phase advance in radians per second: 2.65 at its settled stride of 1.64 gives about 7.6. The
// floor of 0.68 times the nominal stride stops the legs from racing while the stride is still
// growing from a standstill.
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

// Sets body and camera to the same facing, so forward input continues straight on. The interior
// index is left to enterRoom and leaveRoom.
void movePlayerThroughDoor(Player& player, Camera& camera, Float3 position, float facing) {
  player.playerPos = position;
  player.walkBlend = 0;
  player.playerFacing = camera.cameraYaw = facing;
}

// Call this while playerPos is still the outdoor position, since that is what gets saved for the
// way back.
void enterRoom(Player& player, std::int32_t room) {
  player.outdoorReturnPos = player.playerPos;
  player.interiorIndex = room;
}

// Only hands back the saved position; the caller has to move the player there.
Float3 leaveRoom(Player& player) {
  player.interiorIndex = -1;
  return player.outdoorReturnPos;
}

Float3 playerBodyPosition(const Player& player, const PlayerCar& car) { return player.inCar ? car.carPos : player.playerPos; }

// Every test uses the player's interior, including those made for the camera and the officers.
bool worldBlocked(const Game& game, Float3 position, float radius) {
  return isBlocked(game.city.cityObstacles, game.interiorCollisions, game.player.interiorIndex, position,
                   radius);
}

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

// Moves first, then measures the distance really covered, and drives the stride and phase from
// that. A player pushing against a wall therefore stops striding.
void stepOnFoot(Game& game, float dt, const WalkInput& input) {
  const float yaw = game.camera.cameraYaw;
  const float dx = -input.forward * std::sin(yaw) + input.strafe * std::cos(yaw);
  const float dz = -input.forward * std::cos(yaw) - input.strafe * std::sin(yaw);
  const float length = std::sqrt(dx * dx + dz * dz);
  // Caps diagonal input: forward 1 and strafe 1 have length 1.41 but still move at full speed, not
  // faster. An input of 0.5 moves at half speed.
  const float amount = std::min(length, 1.0f);
  const float unit = 1 / std::max(length, 0.00001f);
  const float step = dt * speedOnFoot(game.combat, input.run) * amount;

  const Float3 before = game.player.playerPos;
  slide(game, game.player.playerPos, dx * unit * step, dz * unit * step);
  game.player.playerPos.y = groundHeight(game.player.playerPos);
  const Float3 moved = game.player.playerPos - before;
  game.player.walkSpeed = std::sqrt(dot(moved, moved)) / std::max(dt, 0.001f);

  turnBody(game, dt, input.fireHeld, amount, dx, dz);
  const float target = nominalStride(game.player.walkSpeed);
  game.player.walkBlend += (target - game.player.walkBlend) * std::min(12 * dt, 1.0f);
  game.player.walkPhase = std::fmod(game.player.walkPhase + gaitRate(game.player.walkSpeed, game.player.walkBlend, 1) * dt, twoPi);
}

// ----------------------------------------------------------------------------------------------
// The third-person camera behind the player or the car, pulled in in front of walls.

namespace {

struct Framing {
  float distance;  // target distance from the look-at point (m)
  float fov;       // degrees
};

// The interior check comes first, so a car indoors gets the short distance but keeps its
// speed-dependent view. Outdoors at speed 20 the result is 6.54 and 64.4 degrees.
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
  // The sideways offset points to the camera's right, which puts a walker left of the centre of
  // the picture. A car has no offset.
  return followed + Float3{std::cos(yaw) * offset, height, -std::sin(yaw) * offset};
}

// The full offset from the look-at point to the eye, capped under the ceiling indoors.
Float3 eyeOffset(const Game& game, Float3 target, float distance) {
  const float yaw = game.camera.cameraYaw;
  // Aiming and recoil both lower the eye around the look-at point, which tips the view upwards.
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
      // Stops short of the blocked sample: blocked at 0.3 gives 0.18. The floor of 0.12 keeps the
      // eye from collapsing onto the look-at point.
      return std::max(k - 0.12f, 0.12f);
    }
  }
  blocked = false;
  return 1;
}

}  // namespace

// Returns true when the eased eye ended up in something solid and was set straight to the desired
// position.
bool updateFollowCamera(Game& game, float dt) {
  const Float3 followed = playerBodyPosition(game.player, game.playerCar);
  const float carSpeed = std::hypot(game.playerCar.carSpeed, game.playerCar.carDrive.lateralSpeed);
  const Framing want = framing(game, carSpeed);
  // The exponential form eases equally over the same time at any frame rate.
  game.camera.cameraFov += (want.fov - game.camera.cameraFov) * (1 - std::exp(-8 * dt));

  const Float3 target = lookAtPoint(game, followed);
  game.camera.cameraTarget = target;
  const Float3 offset = eyeOffset(game, target, want.distance);
  bool blocked = false;
  const Float3 desired = target + pullIn(game, target, offset, blocked) * offset;

  // A blocked view closes in more than twice as fast, so the eye spends less time behind a wall.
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

// ----------------------------------------------------------------------------------------------
// The world clock: the animation time, the time of day and the weather's blend.

void advanceWorldTime(WorldClock& clock, float dt) { clock.worldTime += dt; }

void advanceSky(WorldClock& clock, float dt) {
  // Advances 0.013 hours per unit of dt and wraps at 24, so a whole day takes about 1846 units.
  clock.timeOfDay = std::fmod(clock.timeOfDay + dt * 0.013f, 24.0f);
  clock.weatherBlend += (weatherBlendTarget(clock.weather) - clock.weatherBlend) * std::min(dt * 0.8f, 1.0f);
}

void stepTimeOfDay(WorldClock& clock) {
  // Cycles through three times: 10.8 leads to 17.55, that to 21.3, and that back to 10.8.
  clock.timeOfDay = clock.timeOfDay < 14 ? 17.55f : clock.timeOfDay < 19 ? 21.3f : 10.8f;
}
