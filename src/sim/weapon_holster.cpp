// Putting the weapon away when the player walks into a room.

#include "shell/game.h"
#include "sim/sim.h"

void holsterWeapon(Game& game) {
  if (game.weaponIndex > 0) game.reloading = false;
  game.weaponIndex = game.wheelSelection = 0;
  game.magazine = game.weaponMagazines[0];
  game.reserve = game.weaponReserves[0];
  game.aiming = false;
}
