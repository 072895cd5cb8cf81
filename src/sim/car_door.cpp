// Getting into and out of the car, stopping it, the boot refill and the engine sound values.

#include <cmath>
#include <optional>

#include "audio/audio.h"
#include "shell/game.h"
#include "sim/sim.h"

namespace {

// Runs the door transition of the player's car, along with stopping, repairing and refilling
// there. useCarDoor picks a door with room and begins the transition; carTransitionStep then
// advances the time, moves the player between seat and street at 0.35 s and returns to idle at
// 0.82 s. PlayerCar holds the progress, and carExitPos keeps the door point found at the start for
// the moment the player steps out.
constexpr float switchSeconds = 0.35f;
constexpr float endSeconds = 0.82f;

Float3 forwardOf(float heading) { return {-std::sin(heading), 0, -std::cos(heading)}; }
Float3 rightOf(float heading) { return {std::cos(heading), 0, -std::sin(heading)}; }

bool pointBlocked(const Game& game, Float3 point, float radius) {
  return worldBlocked(game, point, radius) || vehicleBlocked(game, point, radius);
}

// A point beside the car given sideways (along right) and backwards (along -forward).
Float3 carPoint(const PlayerCar& car, float sideways, float backwards) {
  // With heading 0 and the car at the origin, 1 sideways and 2 backwards gives (1, 0, 2).
  return car.carPos + sideways * rightOf(car.carHeading) - backwards * forwardOf(car.carHeading);
}

// The door point on the ground when the door of side sigma has room to open, else nothing.
std::optional<Float3> doorWithRoom(const Game& game, float sigma) {
  Float3 door = carPoint(game.playerCar, 1.66f * sigma, 1.12f);
  // The cheapest refusal comes first: without room to stand, the door's swing is not tested.
  if (pointBlocked(game, door, 0.33f)) return std::nullopt;
  const Float3 fullyOpen =
      carPoint(game.playerCar, 0.96f * sigma + 1.69f * std::sin(0.91f * sigma), 1.69f * std::cos(0.91f * sigma) - 0.93f);
  const Float3 halfOpen =
      carPoint(game.playerCar, 0.96f * sigma + 1.64f * std::sin(0.46f * sigma), 1.64f * std::cos(0.46f * sigma) - 0.93f);
  if (pointBlocked(game, fullyOpen, 0.27f) || pointBlocked(game, halfOpen, 0.27f)) return std::nullopt;
  // The tests above use the car's own height; only the returned point is put on the ground.
  door.y = groundHeight(door);
  return door;
}

void beginTransition(Game& game, Float3 door, int side) {
  game.playerCar.carExitPos = door;
  game.playerCar.carTransition = game.player.inCar ? CarTransition::leaving : CarTransition::entering;
  game.playerCar.carDoorSide = side;
  game.playerCar.carTransitionTime = 0;
  // Without this reset the flag of the previous transition would stop the next seat change.
  game.playerCar.carSwitchDone = false;
  stopCar(game);
}

void getOut(Game& game) {
  // Sideways speed counts too, so a car that slides with no forward speed still keeps the player
  // inside.
  if (carPlanarSpeed(game.playerCar) > 1.8f) {
    postNotification(game.ui, u"Detén el coche para bajarte.");
    return;
  }
  for (const int side : {-1, 1}) {
    if (const auto door = doorWithRoom(game, static_cast<float>(side))) {
      beginTransition(game, *door, side);
      return;
    }
  }
  postNotification(game.ui, u"No hay espacio para salir del coche.");
}

void getIn(Game& game) {
  if (distance(game.player.playerPos, game.playerCar.carPos) >= 3.6f) return;
  // The sign of the offset along the car's right tells the side: negative is left. A player
  // exactly on the centre line gets the right door.
  const int near = dot(game.player.playerPos - game.playerCar.carPos, rightOf(game.playerCar.carHeading)) < 0 ? -1 : 1;
  for (const int side : {near, -near}) {
    const auto door = doorWithRoom(game, static_cast<float>(side));
    if (door && distance(game.player.playerPos, *door) <= 3.3f) {
      beginTransition(game, *door, side);
      return;
    }
  }
  postNotification(game.ui, u"Acércate a una puerta del coche.");
}

void switchSeats(Game& game) {
  // inCar follows the transition kind, so this must run before carTransition returns to idle.
  game.player.inCar = game.playerCar.carTransition == CarTransition::entering;
  if (game.player.inCar) {
    // The camera starts behind the car's heading, with no wait before it recentres.
    game.camera.cameraYaw = game.playerCar.carHeading;
    game.camera.cameraRecentreDelay = 0;
  } else {
    game.player.playerPos = game.playerCar.carExitPos;
    game.player.playerFacing = game.playerCar.carHeading;
  }
  game.playerCar.carSwitchDone = true;
}

}  // namespace

float carPlanarSpeed(const PlayerCar& car) { return std::hypot(car.carSpeed, car.carDrive.lateralSpeed); }

void repairCar(PlayerCar& car) {
  car.carHealth = 100;
  car.carFrontDamage = car.carRearDamage = 0;
  car.carDamageCooldown = car.crashEffectTime = 0;
}

void resetCar(PlayerCar& car, Float3 position) {
  car.carPos = position;
  car.carHeading = car.carSpeed = 0;
  car.carDrive = CarDrive{};
  car.carDrive.bodyHeight = position.y;
  // A reset car is also repaired, which clears any crash effect still running.
  repairCar(car);
  car.carTransition = CarTransition::idle;
  car.carDoorSide = -1;
}

void stopCar(Game& game) {
  CarDrive& drive = game.playerCar.carDrive;
  game.playerCar.carSpeed = 0;
  drive.lateralSpeed = drive.steerAngle = drive.bodyPitch = drive.bodyRoll = 0;
  drive.impactShake = drive.impactSpeed = 0;
  drive.braking = drive.drifting = drive.frontImpact = false;
  drive.bodyHeight = game.playerCar.carPos.y;
  // The engine is reported as off here, so its sound does not keep the values of the last driven
  // frame.
  updateEngineSound(game.audio, false, 0, 0, 0, 0);
}

void useCarDoor(Game& game) {
  if (game.player.inCar) getOut(game);
  else getIn(game);
}

void carTransitionStep(Game& game, float dt) {
  game.playerCar.carTransitionTime += dt;
  // Fades the walking animation out at the same pace for any frame length, about 82 % in 0.1 s.
  game.player.walkBlend += (0 - game.player.walkBlend) * (1 - std::exp(-17 * dt));
  if (game.playerCar.carTransitionTime >= switchSeconds && !game.playerCar.carSwitchDone) switchSeats(game);
  if (game.playerCar.carTransitionTime >= endSeconds) game.playerCar.carTransition = CarTransition::idle;
}

void refillAtCar(Game& game) {
  // Being wanted is tested before distance, so its message wins when both refuse.
  if (game.police.wantedLevel >= 1) {
    postNotification(game.ui, u"Pierde a la policía antes de reponer munición.");
    return;
  }
  if (distance(game.player.playerPos, game.playerCar.carPos) > 4) {
    postNotification(game.ui, u"Acércate al coche para reponer munición.");
    return;
  }
  // Entry 0 is left as it is; entries 1 and 2 are set to fixed amounts, not added to.
  game.combat.weaponReserves[1] = 60;
  game.combat.weaponReserves[2] = 120;
  game.combat.reserve = game.combat.weaponReserves[static_cast<std::size_t>(game.combat.weaponIndex)];
  const bool repaired = game.playerCar.carHealth < 100;
  repairCar(game.playerCar);
  postNotification(game.ui, repaired ? u"Coche reparado y munición repuesta."
                                  : u"Munición repuesta desde el maletero.");
}

void engineSoundInput(AudioEngine& audio, const PlayerCar& car, const DriveInput& input, float dt) {
  const float throttle = car.carDrive.braking ? 0 : input.power * std::fabs(input.throttle);
  // A wreck at zero health reports a stopped engine even while it still rolls.
  updateEngineSound(audio, car.carHealth > 0, carPlanarSpeed(car), throttle,
                    std::fabs(car.carDrive.lateralSpeed), dt);
}
