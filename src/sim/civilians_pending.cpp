// Civilians: the step is called in its final places (normal play and cinematics) and changes
// nothing until their walking behaviour lands.

#include "sim/sim.h"

void updateCivilians(Game&, float, Float3) {}
