// Story entry points whose subsystems are not built yet: the calls are in their final places,
// and they change nothing until the story lands.

#include "story/story.h"

void startCinematic(Game&, std::int32_t) {}
