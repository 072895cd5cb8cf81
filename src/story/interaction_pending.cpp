// Interior, chapter and delivery-job stages of the interaction key: the interiors and the story
// steps handle nothing yet, and the job stage has no job logic yet, so it always falls back to
// the car door as it does whenever no job stop applies.

#include "sim/sim.h"
#include "story/story.h"

bool useInterior(Game&) { return false; }

bool chapterInteract(Game&) { return false; }

void missionInteract(Game& game) { useCarDoor(game); }
