// The weapon wheel: opening, choosing a slot with the pointer, keys, wheel or digits, closing.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "shell/game.h"
#include "sim/sim.h"

namespace {

// The pointer over the ring (118 to 290 design units from the centre) picks a third of it.
void pointerSelection(Game& game, const WheelInput& input) {
  if (!input.hasPointer) return;
  const auto [x, y] = input.pointer;
  // A resting pointer is ignored unless clicked, so it does not undo a choice made with keys or
  // the wheel.
  if (x == game.input.wheelCursorPos[0] && y == game.input.wheelCursorPos[1] && !input.click) return;
  game.input.wheelCursorPos = {x, y};
  const WindowRect& client = input.client;
  const float width = static_cast<float>(client.right - client.left);
  const float height = static_cast<float>(client.bottom - client.top);
  // Scale that fits a 1280 by 720 design into the window; an empty window gives 0 and is left
  // before the division.
  const float s = std::min(height / 720, width / 1280);
  if (s <= 0) return;
  const float px = static_cast<float>(x - client.left) / s - width / (2 * s);
  const float py = static_cast<float>(y - client.top) / s - height / (2 * s) + 11;
  const float r2 = px * px + py * py;
  if (r2 <= 13924 || r2 >= 84100) return;
  // Thirds are counted clockwise from the top, each centred on its slot: straight up gives 0,
  // right gives 0.75 and rounds to 1, left gives 2.25 and rounds to 2.
  const float turns = (std::atan2(py, px) + std::numbers::pi_v<float> / 2) * 3 / (2 * std::numbers::pi_v<float>);
  game.combat.wheelSelection = (static_cast<int>(std::floor(turns + 0.5f)) + 3) % 3;
}

// Returns true when the choice was confirmed.
bool selection(Game& game, const WheelInput& input) {
  pointerSelection(game, input);
  // The second + 3 handles negative steps: from slot 0, a step of -1 gives 2.
  game.combat.wheelSelection = ((game.combat.wheelSelection + input.step) % 3 + 3) % 3;
  if (input.digitSlot >= 0) {
    game.combat.wheelSelection = input.digitSlot;
    return true;
  }
  return input.confirm;
}

}  // namespace

bool weaponWheelStep(Game& game, const WheelInput& input) {
  if (!game.combat.weaponWheelOpen) {
    if (!input.toggle) return false;
    game.combat.wheelSelection = game.combat.weaponIndex;
    game.combat.weaponWheelOpen = true;
    game.combat.aiming = false;
    // Remembers where the pointer already is, so it selects nothing until it moves or clicks.
    if (input.hasPointer) game.input.wheelCursorPos = input.pointer;
    return true;
  }
  // Toggle or cancel closes the wheel without equipping the selection.
  if (!input.toggle && !input.cancel) {
    if (!selection(game, input)) return true;
    equipWeapon(game.combat, game.combat.wheelSelection);
  }
  game.combat.weaponWheelOpen = false;
  game.combat.fireCooldown = std::max(game.combat.fireCooldown, 0.18f);
  return true;
}
