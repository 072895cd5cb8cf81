// The per-frame update: one mode per frame, in a fixed order.

#include <algorithm>
#include <cmath>

#include "audio/audio.h"
#include "shell/game.h"
#include "shell/shell.h"
#include "sim/sim.h"
#include "story/story.h"

namespace {

// Decides which single mode owns a frame and runs it. After the input snapshot and the queued
// admin actions, updateWithInput tries the modes in order: text panel, cinematic, weapon wheel,
// menus or lost focus, respawn countdown, then normal play. The first that applies returns early,
// so the order is the priority between them. Normal play moves the player through playStep, then
// steps the outdoor or indoor world around the result. The modes share the Game record and adjust
// mouse capture and audio pause as they need.
void runQueuedAdminActions(Game& game) {
  while (!game.panels.pendingAdminActions.empty()) {
    const std::int32_t action = game.panels.pendingAdminActions.front();
    // Removed before it runs, so the queue is already consistent if the action changes it; an
    // action added meanwhile runs in this same loop.
    game.panels.pendingAdminActions.pop_front();
    runAdminAction(game, action);
  }
}

// Returns false when the cinematic was skipped or is paused: nothing else moves then.
bool cinematicControls(Game& game, const FrameInput& input) {
  releaseMouseCapture(game.shell);
  game.combat.aiming = false;
  // The toggle comes before the confirm test, so Escape and Enter in one frame pause and resume at
  // once, and nothing is skipped.
  if (wasPressed(game.input, vk::escape) || (input.padPressed & padButton::start) != 0) game.ui.paused = !game.ui.paused;
  const bool confirm = wasPressed(game.input, vk::enter) || wasPressed(game.input, vk::space) ||
                       (input.padPressed & padButton::a) != 0;
  if (game.ui.paused && confirm) {
    game.ui.paused = false;  // the same press resumes without skipping
  } else if (input.focused && !game.ui.paused && confirm) {
    // The sound may still be paused from an earlier frame, and this path returns before the
    // setPaused call below.
    setPaused(game.audio, false);
    endCinematic(game);
    return false;
  }
  // Lost focus halts the scene without setting the paused flag, so it carries on by itself when
  // focus returns.
  const bool halted = !input.focused || game.ui.paused;
  setPaused(game.audio, halted);
  return !halted;
}

void cinematicFrame(Game& game, const FrameInput& input, float dt) {
  if (!cinematicControls(game, input)) return;
  // The ramp runs from 0 at x = 144 to 1 at x = 234, so x = 189 gives 0.5. It follows the camera
  // target, not the player.
  setAmbience(game.audio, std::clamp((game.camera.cameraTarget.x - 144) / 90, 0.0f, 1.0f));
  advanceWorldTime(game.clock, dt);
  updateCivilians(game.crowd, game.city.cityObstacles, dt, game.camera.cameraTarget);
  // Time moves before the lookup; once no shot covers the new time, the cinematic ends.
  game.cinematic.cinematicTime += dt;
  if (findShot(game.cinematic.cinematicId, game.cinematic.cinematicTime).shot != nullptr) applyShot(game.cinematic, game.camera);
  else endCinematic(game);
}

WheelInput wheelInput(const Game& game, const FrameInput& input) {
  const std::uint32_t pad = input.padPressed;
  WheelInput wheel;
  wheel.toggle = (pad & padButton::leftShoulder) != 0 || wasPressed(game.input, 'Q');
  wheel.cancel = (pad & padButton::b) != 0 || wasPressed(game.input, vk::escape);
  // Kept as numbers so that inputs add up: Right gives 1, and one notch away in the same frame
  // brings the step back to 0.
  const int right = (pad & padButton::dpadRight) != 0 || wasPressed(game.input, vk::right);
  const int left = (pad & padButton::dpadLeft) != 0 || wasPressed(game.input, vk::left);
  // A notch away from the user turns the wheel to the left.
  wheel.step = right - left - game.input.wheelNotches;
  // Counts down so that the lowest digit wins: with 1 and 3 pressed, slot 2 is written first and
  // then replaced by 0.
  for (int slot = 2; slot >= 0; --slot) {
    if (wasPressed(game.input, '1' + slot)) wheel.digitSlot = slot;
  }
  wheel.click = wasPressed(game.input, vk::leftButton);
  wheel.confirm = wasPressed(game.input, vk::enter) || wheel.click || (pad & padButton::a) != 0;
  if (game.shell.window != nullptr && (game.combat.weaponWheelOpen || wheel.toggle)) {
    wheel.hasPointer = true;
    windowCursorPosition(wheel.pointer[0], wheel.pointer[1]);
    wheel.client = windowClientRect(game.shell.window);
  }
  return wheel;
}

bool weaponWheelTakesFrame(Game& game, const FrameInput& input) {
  if (game.player.interiorIndex >= 0 || !input.focused || game.ui.paused || game.ui.inventoryOpen ||
      game.ui.mapOpen || game.combat.respawnTimer > 0)
    return false;
  // Saved before weaponWheelStep, which can change the flag; the comparisons below need the old
  // value to detect opening and closing.
  const bool wasOpen = game.combat.weaponWheelOpen;
  if (!weaponWheelStep(game, wheelInput(game, input))) return false;
  // The wheel took this frame's notches; opening and closing also drop a part-turned notch.
  game.input.wheelNotches = 0;
  if (game.combat.weaponWheelOpen != wasOpen) game.input.wheelRemainder = 0;
  // The confirming click must not fire once play resumes.
  if (wasOpen && !game.combat.weaponWheelOpen) game.input.keyDown[vk::leftButton] = 0;
  releaseMouseCapture(game.shell);
  return true;
}

void handleMenuKeys(InterfaceState& ui, const InputState& raw, const FrameInput& input) {
  // Escape closes one layer at a time, map before inventory, and toggles the pause only when
  // neither is open.
  if (wasPressed(raw, vk::escape) || (input.padPressed & padButton::start) != 0) {
    if (ui.mapOpen) ui.mapOpen = false;
    else if (ui.inventoryOpen) ui.inventoryOpen = false;
    else ui.paused = !ui.paused;
  }
  if (ui.paused && wasPressed(raw, vk::enter)) ui.paused = false;
  if (wasPressed(raw, 'I') || (input.padPressed & padButton::back) != 0) {
    ui.inventoryOpen = !ui.inventoryOpen;
    ui.mapOpen = false;
    ui.paused = false;
  }
  // Handled after I, so if both are pressed with everything closed, the map ends up open and the
  // inventory shut.
  if (wasPressed(raw, vk::tab)) {
    ui.mapOpen = !ui.mapOpen;
    ui.paused = false;
    ui.inventoryOpen = false;
  }
}

// Rises from 0 at x = 154 to 1 at x = 215, measured at the car while driving, since the body in
// use is then the car.
float harbourAmbience(const Player& player, const PlayerCar& car) {
  if (player.interiorIndex >= 0) return 0;
  const float x = player.inCar ? car.carPos.x : player.playerPos.x;
  return std::clamp((x - 154) / 61, 0.0f, 1.0f);
}

// The player cannot act during the countdown; at its end the checkpoint takes over.
void respawnCountdown(Game& game, float dt) {
  updateEngineSound(game.audio, false, 0, 0, 0, dt);
  // Clamping lands the timer on exactly 0, which makes the exact comparison below reliable.
  game.combat.respawnTimer = std::max(0.0f, game.combat.respawnTimer - dt);
  if (game.combat.respawnTimer != 0) return;
  game.combat.health = 100;
  returnToCheckpoint(game);
  postNotification(game.ui, u"Has regresado al punto de control.");
}

bool fireRequested(const Game& game, const FrameInput& input) {
  if (game.playerCar.carTransition != CarTransition::idle) return false;
  // A click pressed and released between two updates leaves keyDown at 0, so the press is tested
  // as well. The right trigger fires only on foot because in the car it is the throttle.
  return game.input.keyDown[vk::leftButton] != 0 || wasPressed(game.input, vk::leftButton) ||
         (!game.player.inCar && input.pad.rightTrigger > 100);
}

void outdoorWorld(Game& game, const FrameInput& input, float dt) {
  stepTraffic(game.traffic, game.player, game.playerCar, dt);
  advanceWorldTime(game.clock, dt);
  advanceSky(game.clock, dt);
  game.ui.notificationTimer -= dt;
  updateFollowCamera(game, dt);
  updateCivilians(game.crowd, game.city.cityObstacles, dt, playerBodyPosition(game.player, game.playerCar));
  weaponsStep(game, dt, {fireRequested(game, input), wasPressed(game.input, vk::leftButton), wasPressed(game.input, 'R')});
  policeStep(game, dt);
}

// Only the clock, the banner and the camera go on indoors; traffic, civilians, weapons and police
// are not stepped until the player is outside.
void indoorWorld(Game& game, float dt) {
  advanceWorldTime(game.clock, dt);
  game.ui.notificationTimer -= dt;
  updateFollowCamera(game, dt);
}

}  // namespace

void updateFrame(Game& game, float dt) { updateWithInput(game, beginFrameInput(game.input, game.shell), dt); }

void updateWithInput(Game& game, const FrameInput& input, float dt) {
  // Runs ahead of the panel check, so actions queued from an open panel take effect while the
  // world stands still.
  runQueuedAdminActions(game);
  if (game.panels.panelMode != PanelMode::none) {
    releaseMouseCapture(game.shell);
    setPaused(game.audio, true);
    return;
  }
  if (wasPressed(game.input, vk::f11)) toggleFullscreen(game.shell);
  if (game.cinematic.cinematicId != cinematics::none) {
    cinematicFrame(game, input, dt);
    return;
  }
  // Comes before the menu keys, so an Escape that cancels the wheel does not also open the pause
  // menu.
  if (weaponWheelTakesFrame(game, input)) return;
  handleMenuKeys(game.ui, game.input, input);
  if (!input.focused || game.ui.paused || game.ui.inventoryOpen || game.ui.mapOpen) {
    setPaused(game.audio, true);
    setMouseCapture(game.shell, false);
    // Movement made over a menu is dropped; otherwise it would turn the camera when play resumes.
    game.input.mouseDeltaX = 0;
    game.input.mouseDeltaY = 0;
    return;
  }
  setPaused(game.audio, false);
  setMouseCapture(game.shell, true);
  setAmbience(game.audio, harbourAmbience(game.player, game.playerCar));
  // Placed after the menu check, so pausing also freezes the countdown.
  if (game.combat.respawnTimer > 0) {
    respawnCountdown(game, dt);
    return;
  }
  if (!playStep(game, input, dt)) return;
  // Read after playStep, because E may have just moved the player through a door.
  if (game.player.interiorIndex >= 0) indoorWorld(game, dt);
  else outdoorWorld(game, input, dt);
}
