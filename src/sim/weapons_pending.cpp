// Weapons: the calls are in their final places in the update and change nothing until the
// weapon slots, the wheel and shooting land.

#include "sim/sim.h"

void equipWeapon(Game&, std::int32_t) {}

bool weaponWheelStep(Game&, std::uint32_t) { return false; }

void weaponsStep(Game&, float, bool) {}
