// The looping sounds: harbour surf and wind, the car engine and the tyre skid.

#include <array>

#include "audio/synthesis.h"

namespace {

// Generates three stereo loops as float frames and converts them to 16-bit samples at the end. The
// surf and the skid are filtered noise, which has no period, so they produce extra frames that
// makeSeamless uses to join end and start. The engine is built only from sines that complete whole
// cycles within its length, so it needs no such step.
constexpr std::size_t harbourFrames = 384000;  // 12 s
constexpr std::size_t harbourCross = 16000;
constexpr std::size_t engineFrames = 24000;  // 48 periods of 64 Hz, one of the wobble
constexpr std::size_t skidFrames = 16000;
constexpr std::size_t skidCross = 1280;

// Per channel: a fast and a slow one-pole smoother of the noise.
struct SurfFilter {
  float fast = 0;
  float slow = 0;
  float step(float y, float level, float drift) {
    fast += (y - fast) * 0.18f;
    // The small factor makes slow trail far behind the noise and keep only its rumble, while fast
    // retains more hiss.
    slow += (y - slow) * 0.011f;
    return 0.32f * slow * drift + level * (0.64f * slow + 0.21f * fast);
  }
};

}  // namespace

// Swell and drift periods (4, 6 and 12 s) all divide the 12 s loop.
PcmBuffer synthesizeHarbourLoop() {
  const std::size_t total = harbourFrames + harbourCross;
  FloatFrames frames(total * 2);
  XorshiftNoise noise{2705463761u};
  std::array<SurfFilter, 2> filters{};
  for (std::size_t i = 0; i < total; ++i) {
    const double tau = static_cast<double>(i) / sampleRate;
    // Phases count cycles, not radians: 0.25 per second gives the 4 s period.
    const float swellA = smoothstep(0.5f + 0.5f * tableSine(0.25 * tau + 0.05));
    const float swellB = smoothstep(0.5f + 0.5f * tableSine(tau / 6 + 0.66));
    const float level = 0.32f + 0.32f * swellA + 0.28f * swellB;
    const float drift = 0.5f + 0.5f * tableSine(tau / 12 + 0.2);
    const float a = noise.next();
    const float b = noise.next();
    const float c = noise.next();
    // Both sides share a and add a quarter of their own noise, so the surf sounds wide but stays
    // related.
    frames[i * 2] = filters[0].step(0.75f * a + 0.25f * b, level, drift);
    frames[i * 2 + 1] = filters[1].step(0.75f * a + 0.25f * c, level, drift);
  }
  makeSeamless(frames, harbourFrames, harbourCross);
  return toPcm(frames);
}

PcmBuffer synthesizeEngineLoop() {
  FloatFrames frames(engineFrames * 2);
  for (std::size_t i = 0; i < engineFrames; ++i) {
    const double tau = static_cast<double>(i) / sampleRate;
    const double d = 64 * tau;
    // The five weights add up to 1 and the wobble peaks at 1, so the louder channel stays within
    // 0.93.
    const float tone = 0.47f * tableSine(d) + 0.25f * tableSine(2 * d + 0.06) +
                       0.13f * tableSine(3 * d) + 0.09f * tableSine(6 * d + 0.08) +
                       0.06f * tableSine(8 * d);
    const float wobble = 0.86f + 0.14f * tableSine(1.3333334 * tau);
    frames[i * 2] = 0.9f * tone * wobble;
    frames[i * 2 + 1] = 0.93f * tone * wobble;
  }
  return toPcm(frames);
}

PcmBuffer synthesizeSkidLoop() {
  const std::size_t total = skidFrames + skidCross;
  FloatFrames frames(total * 2);
  XorshiftNoise noise{28312804u};
  float low = 0;
  float band = 0;
  for (std::size_t i = 0; i < total; ++i) {
    const float n = noise.next();
    low += (n - low) * 0.067f;
    // Smoothing what low leaves over keeps a middle band: the deepest part is subtracted and the
    // sharpest hiss is damped.
    band += (n - low - band) * 0.34f;
    const float value = 0.34f * low + 0.77f * band;
    frames[i * 2] = value;
    frames[i * 2 + 1] = 0.96f * value;
  }
  makeSeamless(frames, skidFrames, skidCross);
  return toPcm(frames);
}
