#include "audio/audio.h"

void setPaused(AudioEngine& audio, bool paused) {
  if (audio.soundPaused == static_cast<std::uint8_t>(paused)) return;
  audio.soundPaused = paused ? 1 : 0;
  // No voices exist yet: the flag is the whole state.
}
