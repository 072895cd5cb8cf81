#pragma once
// Synthesis of the game's sounds: shared tools and one builder per buffer. Internal to audio/.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "audio/audio.h"

// Interleaved stereo floats before conversion to PCM.
using FloatFrames = std::vector<float>;

constexpr float sampleRate = 32000.0f;

// sin(2π · phase) read from the 2,049-entry table with linear interpolation; phase in cycles.
float tableSine(double phaseCycles);
// u²(3 − 2u) of u clamped to [0, 1].
float smoothstep(float u);

// 32-bit xorshift noise, uniform in [−1, 1).
struct XorshiftNoise {
  std::uint32_t state;
  float next();
};

// Cross-fades the first crossFrames frames with the frames after loopFrames, so that frame
// loopFrames − 1 runs on into frame 0; keeps loopFrames frames.
void makeSeamless(FloatFrames& frames, std::size_t loopFrames, std::size_t crossFrames);
// Soft saturation, clamp to ±0.99 and truncation to 16 bits.
PcmBuffer toPcm(const FloatFrames& frames);

enum class MusicVariant { a, b };
// A piece of `seconds` length (≤ 0: the variant's default, 14 s for A and 11 s for B).
PcmBuffer synthesizeMusic(MusicVariant variant, float seconds);

PcmBuffer synthesizeHarbourLoop();
PcmBuffer synthesizeEngineLoop();
PcmBuffer synthesizeSkidLoop();
PcmBuffer synthesizePistolShot();
PcmBuffer synthesizeCarbineShot();
