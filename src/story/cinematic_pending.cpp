// Cinematics: the calls are in their final places in start-up and the update; no cinematic has
// shots yet, so starting one changes nothing, the lookup finds none and leaving changes nothing.

#include "story/story.h"

void startCinematic(Game&, std::int32_t) {}

ShotLookup findShot(std::int32_t, float) { return {}; }

void applyShot(Game&) {}

void endCinematic(Game&) {}
