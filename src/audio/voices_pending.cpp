// Ambience and engine voices: the calls are in their final places and change nothing until the
// synthesized loops and their voices exist.

#include "audio/audio.h"

void setAmbience(AudioEngine&, float) {}

void updateEngineSound(AudioEngine&, bool, float, float, float, float) {}
