// Story and administration entry points whose subsystems are not built yet: the calls are in
// their final places, and they change nothing until the story and the actions land.

#include "story/story.h"

void runAdminAction(Game&, std::int32_t) {}

void startCinematic(Game&, std::int32_t) {}
