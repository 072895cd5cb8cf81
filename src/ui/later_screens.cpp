// The cinematic screens have their place in the overlay frame; they draw nothing yet.

#include "ui/ui_local.h"

void drawCinematic(const Game&, OverlayFrame&, float, float) {}
