// Normal play: cooldowns, the global keys, the camera input and the body movement of one frame.

#include <algorithm>
#include <cmath>

#include "shell/game.h"
#include "shell/shell.h"
#include "sim/sim.h"
#include "story/story.h"

namespace {

// Turns one frame's input into the player's own actions. playStep runs the crash timers down,
// handles the single-press keys, works out aiming, turns the camera, then moves the body by
// transition, car or foot. The keys come first because they can change weapon, place or mode, and
// a cinematic started there ends the frame before anything else moves. Keyboard and pad are summed
// and clamped to -1..1, so using both gains no extra speed.
float keyAxis(const InputState& raw, int positiveA, int positiveB, int negativeA, int negativeB) {
  const bool positive = isHeld(raw, positiveA) || isHeld(raw, positiveB);
  const bool negative = isHeld(raw, negativeA) || isHeld(raw, negativeB);
  // Each side is reduced to a bool first, so W with Up still gives 1, while W with S gives 1 - 1 =
  // 0.
  return static_cast<float>(positive) - static_cast<float>(negative);
}

float keyboardForward(const InputState& raw) { return keyAxis(raw, 'W', vk::up, 'S', vk::down); }
float keyboardSideways(const InputState& raw) { return keyAxis(raw, 'D', vk::right, 'A', vk::left); }

// Runs before driving, so a cooldown of 0.01 s ends at exactly 0 in a 0.016 s frame and that same
// frame can handle an impact.
void countDownCrash(PlayerCar& car, float dt) {
  car.carDamageCooldown = std::max(0.0f, car.carDamageCooldown - dt);
  car.crashEffectTime = std::max(0.0f, car.crashEffectTime - dt);
}

void weaponSlotKeys(Combat& combat, const InputState& raw) {
  for (int slot = 0; slot < 3; ++slot) {
    if (wasPressed(raw, '1' + slot)) equipWeapon(combat, slot);
  }
}

void stepWeather(Game& game) {
  // Indexed by the number of the Weather value, so the order must follow that enum and a new
  // weather needs an entry here.
  static const char16_t* const names[3] = {u"Cielo despejado", u"Nublado", u"Lluvia"};
  game.clock.weather = nextWeather(game.clock.weather);
  postNotification(game.ui, names[static_cast<std::size_t>(game.clock.weather)]);
}

void checkpointKey(Game& game) {
  if (game.police.wantedLevel > 0) {
    postNotification(game.ui, u"Pierde a la policía antes de volver al punto de control.");
    return;
  }
  returnToCheckpoint(game);
  postNotification(game.ui, u"Has vuelto al punto de regreso.");
}

// Returns false when the interaction started a cinematic: the frame ends there.
bool globalKeys(Game& game, const FrameInput& input) {
  // Read before E is handled, so the weapon and refill keys go by where the player stood when the
  // frame began.
  const bool outdoors = game.player.interiorIndex < 0;
  if (outdoors) weaponSlotKeys(game.combat, game.input);
  if (outdoors && !game.player.inCar && wasPressed(game.input, 'F')) refillAtCar(game);
  if ((wasPressed(game.input, 'E') || (input.padPressed & padButton::y) != 0) && game.playerCar.carTransition == CarTransition::idle) {
    interact(game);
    // The only sign that interact began a cinematic is the id it leaves behind, so it is checked
    // straight after the call.
    if (game.cinematic.cinematicId != cinematics::none) {
      releaseMouseCapture(game.shell);
      return false;
    }
  }
  // E may just have entered an interior: M asks about the place the player is in now.
  if (game.player.interiorIndex < 0 && wasPressed(game.input, 'M') && game.progress.prologueDone && game.progress.jobStage == 3) requestJob(game.progress, game.ui);
  if (wasPressed(game.input, 'V')) stepWeather(game);
  if (wasPressed(game.input, 'H')) stepTimeOfDay(game.clock);
  if (wasPressed(game.input, vk::backspace)) checkpointKey(game);
  return true;
}

void drive(Game& game, const FrameInput& input, float dt) {
  DriveInput driving;
  // Right trigger 204 and left 51 give 153 / 255 = 0.6; adding W makes 1.6, which the clamp cuts
  // to 1.
  const float triggers = (static_cast<float>(input.pad.rightTrigger) - input.pad.leftTrigger) / 255;
  driving.throttle = std::clamp(triggers + keyboardForward(game.input), -1.0f, 1.0f);
  driving.steer = std::clamp(applyDeadZone(stickAxis(input.pad.leftX)) + keyboardSideways(game.input), -1.0f, 1.0f);
  driving.handbrake = isHeld(game.input, vk::space) || (input.pad.buttons & padButton::a) != 0;
  driving.power = enginePower(game.playerCar.carHealth);
  carStep(game.playerCar.carDrive, game.playerCar.carPos, game.playerCar.carHeading, game.playerCar.carSpeed, driving, game.clock.weatherBlend, dt,
          game, groundHeight);
  // Tested after carStep, so the impact is judged on the position and speed of this frame.
  if (game.playerCar.carDamageCooldown <= 0) handleCarImpact(game);
  // The camera swings behind the moving car only while the player leaves it alone.
  if (game.camera.cameraRecentreDelay == 0 && std::hypot(game.playerCar.carSpeed, game.playerCar.carDrive.lateralSpeed) > 1.05f)
    game.camera.cameraYaw = angleLerp(game.camera.cameraYaw, game.playerCar.carHeading, 1 - std::exp(-3.2f * dt));
  engineSoundInput(game.audio, game.playerCar, driving, dt);
}

void walk(Game& game, const FrameInput& input, float dt) {
  updateEngineSound(game.audio, false, 0, 0, 0, dt);
  WalkInput walking;
  walking.forward = std::clamp(keyboardForward(game.input) + applyDeadZone(stickAxis(input.pad.leftY)), -1.0f, 1.0f);
  walking.strafe = std::clamp(keyboardSideways(game.input) + applyDeadZone(stickAxis(input.pad.leftX)), -1.0f, 1.0f);
  walking.run = isHeld(game.input, vk::shift) || (input.pad.buttons & padButton::leftThumb) != 0;
  walking.fireHeld = isHeld(game.input, vk::leftButton);
  stepOnFoot(game, dt, walking);
}

// A running transition outranks inCar, so neither driving nor walking input reaches the body until
// it is idle again.
void moveBody(Game& game, const FrameInput& input, float dt) {
  if (game.playerCar.carTransition != CarTransition::idle) carTransitionStep(game, dt);
  else if (game.player.inCar) drive(game, input, dt);
  else walk(game, input, dt);
}

}  // namespace

bool playStep(Game& game, const FrameInput& input, float dt) {
  countDownCrash(game.playerCar, dt);
  if (!globalKeys(game, input)) return false;
  // Recomputed each frame, so letting go ends the aim at once. It follows the keys, so a weapon
  // drawn this frame counts. In the car the left trigger is the brake and must not aim.
  game.combat.aiming = game.playerCar.carTransition == CarTransition::idle && !game.player.inCar && game.combat.weaponIndex > 0 &&
                (isHeld(game.input, vk::rightButton) || input.pad.leftTrigger > 80);
  applyCameraInput(game.camera, game.input, input, dt);
  moveBody(game, input, dt);
  return true;
}
