// The weapon slots: the fixed table, equipping, reloading and the trigger of one frame.

#include <algorithm>
#include <cmath>

#include "shell/game.h"
#include "sim/sim.h"

const std::array<WeaponSpec, 3> weaponTable = {{
    {u"Sin equipar", u"Manos libres", 0, 0, 0, 0, 0, 0},
    {u"Faro C9", u"Pistola", 12, 0.29f, 42, 40, 1.03f, 0.135f},
    {u"Bruma R3", u"Carabina", 24, 0.12f, 62, 58, 1.31f, 0.45f},
}};

namespace {

std::size_t slotOf(const Combat& combat) { return static_cast<std::size_t>(combat.weaponIndex); }

void showCounts(Combat& combat) {
  combat.magazine = combat.weaponMagazines[slotOf(combat)];
  combat.reserve = combat.weaponReserves[slotOf(combat)];
}

void finishReload(Combat& combat, float dt) {
  if (combat.reloadTimer <= 0) return;
  combat.reloadTimer -= dt;
  if (combat.reloadTimer > 0) return;
  combat.reloadTimer = 0;
  const std::size_t s = slotOf(combat);
  const std::int32_t moved =
      std::min(combat.weaponReserves[s], weaponTable[s].magazineSize - combat.weaponMagazines[s]);
  combat.weaponMagazines[s] += std::max(moved, 0);
  combat.weaponReserves[s] -= std::max(moved, 0);
}

void startReload(Combat& combat, const TriggerInput& input) {
  const std::size_t s = slotOf(combat);
  const bool wanted = input.reload || (input.fire && combat.weaponMagazines[s] == 0);
  if (!wanted || combat.reloadTimer > 0) return;
  if (combat.weaponMagazines[s] >= weaponTable[s].magazineSize || combat.weaponReserves[s] <= 0) return;
  combat.reloadTimer = weaponTable[s].reloadTime;
}

void pullTrigger(Game& game, const TriggerInput& input) {
  if (!input.fire || game.combat.fireCooldown > 0 || game.combat.reloadTimer > 0) return;
  if (game.combat.weaponMagazines[slotOf(game.combat)] > 0) fireShot(game);
  // Only a fresh click complains, so holding the button does not repeat the message.
  else if (input.click) postNotification(game.ui, u"Sin munición para esta arma.");
}

}  // namespace

void cancelReload(Combat& combat) {
  combat.reloadTimer = 0;
  combat.reloading = false;
}

void equipWeapon(Combat& combat, std::int32_t slot) {
  if (slot < 0 || slot > 2) return;
  if (slot != combat.weaponIndex) {
    cancelReload(combat);
    combat.fireCooldown = std::max(combat.fireCooldown, 0.15f);
  }
  combat.weaponIndex = slot;
  combat.wheelSelection = slot;
  showCounts(combat);
}

void releaseWeaponControls(Combat& combat) {
  combat.weaponWheelOpen = false;
  combat.aiming = false;
}

void restoreCombat(Combat& combat) {
  combat.health = 100;
  combat.respawnTimer = 0;
  combat.weaponMagazines = {0, 12, 24};
  combat.weaponReserves = {0, 60, 120};
  cancelReload(combat);
  equipWeapon(combat, combat.weaponIndex);
}

void weaponsStep(Game& game, float dt, const TriggerInput& input) {
  game.combat.tracerTimer = std::max(0.0f, game.combat.tracerTimer - dt);
  game.combat.hitMarkerTimer = std::max(0.0f, game.combat.hitMarkerTimer - dt);
  game.combat.fireCooldown = std::max(0.0f, game.combat.fireCooldown - dt);
  game.combat.weaponRecoil = std::max(0.0f, game.combat.weaponRecoil - 7 * dt);
  if (game.player.inCar || game.combat.weaponIndex == 0) {
    game.combat.reloadTimer = 0;
  } else {
    finishReload(game.combat, dt);
    startReload(game.combat, input);
    pullTrigger(game, input);
  }
  game.combat.reloading = game.combat.reloadTimer > 0;
  showCounts(game.combat);
}

Float3 handPosition(const Game& game) {
  const float f = game.player.playerFacing;
  const float a = game.combat.aiming ? 0.44f : 0.04f, h = game.combat.aiming ? 1.25f : 0.91f;
  return game.player.playerPos + Float3{-a * std::sin(f) + 0.283f * std::cos(f), h, -a * std::cos(f) - 0.283f * std::sin(f)};
}

Float3 muzzlePosition(const Game& game) {
  const float f = game.player.playerFacing;
  const float offset = weaponTable[slotOf(game.combat)].muzzleOffset;
  return handPosition(game) + Float3{-std::sin(f), 0, -std::cos(f)} * offset;
}
