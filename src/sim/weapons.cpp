// The weapon slots: the fixed table, equipping, reloading and the trigger of one frame.

#include <algorithm>
#include <cmath>

#include "shell/game.h"
#include "sim/sim.h"

// Holds the weapon data and runs one frame of the weapons. weaponsStep counts the timers down,
// lets a reload finish, starts a new one, handles the trigger and at last copies the selected
// slot's counts into magazine and reserve. The same slot number indexes weaponTable,
// weaponMagazines and weaponReserves, so their order must agree. Slot 0 is bare hands and skips
// reloading and firing.
const std::array<WeaponSpec, 3> weaponTable = {{
    {u"Sin equipar", u"Manos libres", 0, 0, 0, 0, 0, 0},
    {u"Faro C9", u"Pistola", 12, 0.29f, 42, 40, 1.03f, 0.135f},
    {u"Bruma R3", u"Carabina", 24, 0.12f, 62, 58, 1.31f, 0.45f},
}};

namespace {

std::size_t slotOf(const Game& game) { return static_cast<std::size_t>(game.weaponIndex); }

void showCounts(Game& game) {
  game.magazine = game.weaponMagazines[slotOf(game)];
  game.reserve = game.weaponReserves[slotOf(game)];
}

void finishReload(Game& game, float dt) {
  // Without this return an idle timer would refill the magazine every frame.
  if (game.reloadTimer <= 0) return;
  game.reloadTimer -= dt;
  if (game.reloadTimer > 0) return;
  game.reloadTimer = 0;
  const std::size_t s = slotOf(game);
  // Takes what is missing or what is left, whichever is less: 5 of 12 rounds with 3 in reserve
  // becomes 8 and 0.
  const std::int32_t moved =
      std::min(game.weaponReserves[s], weaponTable[s].magazineSize - game.weaponMagazines[s]);
  game.weaponMagazines[s] += std::max(moved, 0);
  game.weaponReserves[s] -= std::max(moved, 0);
}

void startReload(Game& game, const TriggerInput& input) {
  const std::size_t s = slotOf(game);
  // Holding fire on an empty magazine reloads without a key press.
  const bool wanted = input.reload || (input.fire && game.weaponMagazines[s] == 0);
  if (!wanted || game.reloadTimer > 0) return;
  if (game.weaponMagazines[s] >= weaponTable[s].magazineSize || game.weaponReserves[s] <= 0) return;
  game.reloadTimer = weaponTable[s].reloadTime;
}

void pullTrigger(Game& game, const TriggerInput& input) {
  // startReload ran just before, so an empty magazine gets past this check only when the reserve
  // is empty too.
  if (!input.fire || game.fireCooldown > 0 || game.reloadTimer > 0) return;
  if (game.weaponMagazines[slotOf(game)] > 0) fireShot(game);
  // Only a fresh click complains, so holding the button does not repeat the message.
  else if (input.click) postNotification(game, u"Sin munición para esta arma.");
}

}  // namespace

// Rounds move only in finishReload, so cancelling loses none.
void cancelReload(Game& game) {
  game.reloadTimer = 0;
  game.reloading = false;
}

void equipWeapon(Game& game, std::int32_t slot) {
  if (slot < 0 || slot > 2) return;
  // Choosing the slot already held keeps its reload and cooldown and just refreshes the counts. On
  // a real switch the maximum keeps a longer wait, so switching cannot shorten it.
  if (slot != game.weaponIndex) {
    cancelReload(game);
    game.fireCooldown = std::max(game.fireCooldown, 0.15f);
  }
  game.weaponIndex = slot;
  game.wheelSelection = slot;
  showCounts(game);
}

void weaponsStep(Game& game, float dt, const TriggerInput& input) {
  game.tracerTimer = std::max(0.0f, game.tracerTimer - dt);
  game.hitMarkerTimer = std::max(0.0f, game.hitMarkerTimer - dt);
  game.fireCooldown = std::max(0.0f, game.fireCooldown - dt);
  game.weaponRecoil = std::max(0.0f, game.weaponRecoil - 7 * dt);
  if (game.inCar || game.weaponIndex == 0) {
    game.reloadTimer = 0;
  } else {
    // This order lets a reload that ends now fire in the same frame.
    finishReload(game, dt);
    startReload(game, input);
    pullTrigger(game, input);
  }
  game.reloading = game.reloadTimer > 0;
  showCounts(game);
}

Float3 handPosition(const Game& game) {
  const float f = game.playerFacing;
  const float a = game.aiming ? 0.44f : 0.04f, h = game.aiming ? 1.25f : 0.91f;
  // At facing 0 the hand is 0.283 towards +x and a towards -z, which is forward.
  return game.playerPos + Float3{-a * std::sin(f) + 0.283f * std::cos(f), h, -a * std::cos(f) - 0.283f * std::sin(f)};
}

Float3 muzzlePosition(const Game& game) {
  const float f = game.playerFacing;
  const float offset = weaponTable[slotOf(game)].muzzleOffset;
  return handPosition(game) + Float3{-std::sin(f), 0, -std::cos(f)} * offset;
}
