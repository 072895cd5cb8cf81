#pragma once
// The audio engine: synthesized music and effects on the platform's voices. Sound is optional:
// without a device every operation only keeps its flags.

#include <cstdint>

// Member of Game — built first at start-up, destroyed last.
struct AudioEngine {
  std::uint8_t soundPaused = 0;  // all sound paused
};

// Pauses (true) or resumes (false) all sound; nothing when the state is unchanged.
void setPaused(AudioEngine& audio, bool paused);

// Harbour ambience level 0..1 (outdoors by the x coordinate, 0 indoors).
void setAmbience(AudioEngine& audio, float level);
// The engine and tyre loops of the player's car; engine off stops them.
void updateEngineSound(AudioEngine& audio, bool engineOn, float speed, float throttle,
                       float sideSlip, float dt);
