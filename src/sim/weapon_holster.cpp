// Putting the weapon away when the player walks into a room.

#include "sim/sim.h"

void holsterWeapon(Combat& combat) {
  equipWeapon(combat, 0);  // cancels a reload and holds the next shot back, as any switch does
  combat.aiming = false;
}
