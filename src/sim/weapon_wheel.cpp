// The weapon wheel: opening, choosing a slot with the pointer, keys, wheel or digits, closing.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/window.h"
#include "shell/game.h"
#include "shell/virtual_keys.h"
#include "sim/sim.h"

namespace {

bool pressed(const Game& game, int key) { return game.keyPressed[key] != 0; }

// The pointer over the ring (118 to 290 design units from the centre) picks a third of it.
void pointerSelection(Game& game) {
  if (game.window == nullptr) return;
  int x = 0, y = 0;
  windowCursorPosition(x, y);
  if (x == game.wheelCursorPos[0] && y == game.wheelCursorPos[1] && !pressed(game, vk::leftButton)) return;
  game.wheelCursorPos = {x, y};
  const WindowRect client = windowClientRect(game.window);
  const float width = static_cast<float>(client.right - client.left);
  const float height = static_cast<float>(client.bottom - client.top);
  const float s = std::min(height / 720, width / 1280);
  if (s <= 0) return;
  const float px = static_cast<float>(x - client.left) / s - width / (2 * s);
  const float py = static_cast<float>(y - client.top) / s - height / (2 * s) + 11;
  const float r2 = px * px + py * py;
  if (r2 <= 13924 || r2 >= 84100) return;
  const float turns = (std::atan2(py, px) + std::numbers::pi_v<float> / 2) * 3 / (2 * std::numbers::pi_v<float>);
  game.wheelSelection = (static_cast<int>(std::floor(turns + 0.5f)) + 3) % 3;
}

// Returns true when the choice was confirmed.
bool selection(Game& game, std::uint32_t padPressed) {
  pointerSelection(game);
  const int right = (padPressed & padButton::dpadRight) != 0 || pressed(game, vk::right);
  const int left = (padPressed & padButton::dpadLeft) != 0 || pressed(game, vk::left);
  const int step = right - left - game.wheelNotches;
  game.wheelNotches = 0;
  game.wheelSelection = ((game.wheelSelection + step) % 3 + 3) % 3;
  for (int slot = 0; slot < 3; ++slot) {
    if (pressed(game, '1' + slot)) {
      game.wheelSelection = slot;
      return true;
    }
  }
  return pressed(game, vk::enter) || pressed(game, vk::leftButton) || (padPressed & padButton::a) != 0;
}

void clearWheelCounters(Game& game) {
  game.wheelNotches = 0;
  game.wheelRemainder = 0;
}

}  // namespace

bool weaponWheelStep(Game& game, std::uint32_t padPressed) {
  const bool toggle = (padPressed & padButton::leftShoulder) != 0 || pressed(game, 'Q');
  if (!game.weaponWheelOpen) {
    if (!toggle) return false;
    game.wheelSelection = game.weaponIndex;
    game.weaponWheelOpen = true;
    game.aiming = false;
    if (game.window != nullptr) windowCursorPosition(game.wheelCursorPos[0], game.wheelCursorPos[1]);
    clearWheelCounters(game);
    return true;
  }
  const bool cancel = toggle || (padPressed & padButton::b) != 0 || pressed(game, vk::escape);
  if (!cancel) {
    if (!selection(game, padPressed)) return true;
    equipWeapon(game, game.wheelSelection);
  }
  game.weaponWheelOpen = false;
  game.fireCooldown = std::max(game.fireCooldown, 0.18f);
  // The confirming click must not fire once play resumes.
  game.keyDown[vk::leftButton] = 0;
  clearWheelCounters(game);
  return true;
}
