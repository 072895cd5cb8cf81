// Police: the step and the end of a pursuit are called in their final places and change nothing
// until the officers, the police cars and the wanted level land.

#include "sim/sim.h"

void policeStep(Game&, float) {}

void endPursuit(Game&) {}
