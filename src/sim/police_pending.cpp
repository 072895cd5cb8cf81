// Police: the step is called in its final place in the update and changes nothing until the
// officers, the police cars and the wanted level land.

#include "sim/sim.h"

void policeStep(Game&, float) {}
