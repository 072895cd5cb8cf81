// The per-frame update: one mode per frame, in a fixed order.

#include "audio/audio.h"
#include "shell/game.h"
#include "shell/shell.h"
#include "shell/virtual_keys.h"
#include "story/story.h"

namespace {

constexpr float notificationSeconds = 4.0f;

bool pressed(const Game& game, int key) { return game.keyPressed[key] != 0; }

void runQueuedAdminActions(Game& game) {
  while (!game.pendingAdminActions.empty()) {
    const std::int32_t action = game.pendingAdminActions.front();
    game.pendingAdminActions.pop_front();
    runAdminAction(game, action);
  }
}

void handleMenuKeys(Game& game, const FrameInput& input) {
  if (pressed(game, vk::escape) || (input.padPressed & padButton::start) != 0) {
    if (game.mapOpen) game.mapOpen = false;
    else if (game.inventoryOpen) game.inventoryOpen = false;
    else game.paused = !game.paused;
  }
  if (game.paused && pressed(game, vk::enter)) game.paused = false;
  if (pressed(game, 'I') || (input.padPressed & padButton::back) != 0) {
    game.inventoryOpen = !game.inventoryOpen;
    game.mapOpen = false;
    game.paused = false;
  }
  if (pressed(game, vk::tab)) {
    game.mapOpen = !game.mapOpen;
    game.paused = false;
    game.inventoryOpen = false;
  }
}

}  // namespace

void postNotification(Game& game, std::u16string text) {
  game.notificationText = std::move(text);
  game.notificationTimer = notificationSeconds;
}

void updateFrame(Game& game, float dt) {
  const FrameInput input = beginFrameInput(game);
  runQueuedAdminActions(game);
  if (game.panelMode != 0) {
    releaseMouseCapture(game);
    setPaused(game.audio, true);
    return;
  }
  if (pressed(game, vk::f11)) toggleFullscreen(game);
  handleMenuKeys(game, input);
  if (!input.focused || game.paused || game.inventoryOpen || game.mapOpen) {
    setPaused(game.audio, true);
    setMouseCapture(game, false);
    game.mouseDeltaX = 0;
    game.mouseDeltaY = 0;
    return;
  }
  setPaused(game.audio, false);
  setMouseCapture(game, true);
  applyCameraInput(game, input, dt);
  game.worldTime += dt;
  game.notificationTimer -= dt;
}
