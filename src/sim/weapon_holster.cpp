// Putting the weapon away when the player walks into a room.

#include "shell/game.h"
#include "sim/sim.h"

void holsterWeapon(Game& game) {
  equipWeapon(game, 0);  // cancels a reload and holds the next shot back, as any switch does
  game.combat.aiming = false;
}
