// Cinematic shots: the calls are in their final places in the update; no cinematic has shots
// yet, so the lookup finds none and leaving changes nothing.

#include "story/story.h"

ShotLookup findShot(std::int32_t, float) { return {}; }

void applyShot(Game&) {}

void endCinematic(Game&) {}
