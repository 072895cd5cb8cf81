// The two gunshots: a low thump under filtered noise, decaying exponentially.

#include <cmath>
#include <numbers>

#include "audio/synthesis.h"

namespace {

// Synthesizes a shot frame by frame from a sine, raw noise and smoothed noise under one
// exponential decay, the left channel slightly quieter. The fixed seed makes each call with the
// same arguments repeat the same noise.
PcmBuffer synthesizeShot(std::size_t frameCount, float frequency, float decay) {
  FloatFrames frames(frameCount * 2);
  std::uint32_t x = 12387411u;
  float smooth = 0;
  for (std::size_t i = 0; i < frameCount; ++i) {
    x = x * 1664525u + 1013904223u;
    // Sixteen bits of the state, 0 to 65535, become a value from -1 up to just below 1.
    const float n = static_cast<float>((x >> 8) & 0xFFFFu) * 0x1p-15f - 1;
    smooth += (n - smooth) * 0.19f;
    const float tau = static_cast<float>(i) / sampleRate;
    const float value =
        (0.2f * std::sin(2 * std::numbers::pi_v<float> * frequency * tau) + 0.24f * n +
         0.68f * smooth) *
        std::exp(-decay * tau);
    frames[i * 2] = 0.9f * value;
    frames[i * 2 + 1] = value;
  }
  return toPcm(frames);
}

}  // namespace

PcmBuffer synthesizePistolShot() { return synthesizeShot(2624, 145, 66); }

PcmBuffer synthesizeCarbineShot() { return synthesizeShot(3776, 94, 38); }
