// The interaction key's dispatcher.

#include "story/story.h"

void interact(Game& game) {
  if (useInterior(game)) return;
  if (chapterInteract(game)) return;
  missionInteract(game);
}
