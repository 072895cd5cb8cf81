// The synthesized sounds: the tools they share (sine table, noise, loop seams, PCM conversion), the
// two gunshots and the looping sounds.

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "audio/synthesis.h"

// ----------------------------------------------------------------------------------------------
// Tools every synthesized sound shares: the sine table, noise, loop seams and PCM conversion.

namespace {

// Computes sound buffers frame by frame from fixed seeds and constants. Each builder fills
// interleaved left and right floats and converts them with toPcm as its last step. Surf and skid
// are made of noise, which does not meet itself at the loop's end, so they render extra frames and
// go through makeSeamless first; the engine's tones close on themselves and skip that step. Noise
// and filter state are locals of each builder, so builders can run in any order; they share only
// the sine table, built on first use and then just read.
constexpr int sineSteps = 2048;

// The extra last entry lets interpolation from entry 2047 read its right neighbour without
// wrapping.
const std::array<float, sineSteps + 1>& sineTable() {
  static const std::array<float, sineSteps + 1> table = [] {
    std::array<float, sineSteps + 1> entries{};
    for (int i = 0; i <= sineSteps; ++i)
      entries[static_cast<std::size_t>(i)] =
          static_cast<float>(std::sin(2 * std::numbers::pi * i / sineSteps));
    return entries;
  }();
  return table;
}

}  // namespace

float tableSine(double phaseCycles) {
  const double position = (phaseCycles - std::floor(phaseCycles)) * sineSteps;
  // A tiny negative phase can round up to a full cycle, giving position 2048; both index clamps
  // then keep the read on the last entry. Normally phase 0.25 gives position 512, fraction 0 and a
  // result of 1.
  const auto k = std::min(static_cast<int>(position), sineSteps);
  const auto fraction = static_cast<float>(position - k);
  const auto& table = sineTable();
  const float a = table[static_cast<std::size_t>(k)];
  const float b = table[static_cast<std::size_t>(std::min(k + 1, sineSteps))];
  return a + (b - a) * fraction;
}

float smoothstep(float u) {
  const float t = std::clamp(u, 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

// The state must start nonzero, since zero maps to itself and would give −1 forever. The top 24
// bits fit a float exactly: 0 to 2^24 − 1 scaled by 2^−23 spans 0 to just under 2.
float XorshiftNoise::next() {
  state ^= state << 13;
  state ^= state >> 17;
  state ^= state << 5;
  return static_cast<float>(state >> 8) * 0x1p-23f - 1;
}

// `frames` must hold loopFrames + crossFrames frames on entry. At l = 0 the weight is 0, so frame
// 0 becomes the frame that followed the last one kept; towards crossFrames the original start
// takes over.
void makeSeamless(FloatFrames& frames, std::size_t loopFrames, std::size_t crossFrames) {
  for (std::size_t l = 0; l < crossFrames; ++l) {
    const float weight = smoothstep(static_cast<float>(l) / static_cast<float>(crossFrames));
    for (std::size_t channel = 0; channel < 2; ++channel) {
      const float late = frames[(l + loopFrames) * 2 + channel];
      float& early = frames[l * 2 + channel];
      early = late + (early - late) * weight;
    }
  }
  frames.resize(loopFrames * 2);
}

PcmBuffer toPcm(const FloatFrames& frames) {
  PcmBuffer pcm(frames.size());
  for (std::size_t i = 0; i < frames.size(); ++i) {
    const float x = frames[i];
    // The curve alone levels off near 2.22, so the clamp is still needed to keep the cast within
    // 16 bits; it takes hold from about |x| = 1.79. An input of 1 becomes 0.69, or 22597.
    const float shaped = std::clamp(x / (1 + 0.45f * std::fabs(x)), -0.99f, 0.99f);
    pcm[i] = static_cast<std::int16_t>(shaped * 32767);
  }
  return pcm;
}

// ----------------------------------------------------------------------------------------------
// The two gunshots: a low thump under filtered noise, decaying exponentially.

namespace {

// The decay has to be nearly finished at the last frame, or the cut would click: the pistol ends
// at exp(−66 · 0.082), about 0.004, and the carbine at exp(−38 · 0.118), about 0.011.
PcmBuffer synthesizeShot(std::size_t frameCount, float frequency, float decay) {
  FloatFrames frames(frameCount * 2);
  std::uint32_t x = 12387411u;
  float smooth = 0;
  for (std::size_t i = 0; i < frameCount; ++i) {
    // Relies on unsigned wrap-around modulo 2^32. The seed is the same for both weapons, so they
    // share one noise sequence and differ in length, thump frequency and decay.
    x = x * 1664525u + 1013904223u;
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

// ----------------------------------------------------------------------------------------------
// The looping sounds: harbour surf and wind, the car engine and the tyre skid.

namespace {

constexpr std::size_t harbourFrames = 384000;  // 12 s
constexpr std::size_t harbourCross = 16000;
constexpr std::size_t engineFrames = 24000;  // 48 periods of 64 Hz, one of the wobble
constexpr std::size_t skidFrames = 16000;
constexpr std::size_t skidCross = 1280;

// Per channel: a fast and a slow one-pole smoother of the noise.
struct SurfFilter {
  float fast = 0;
  float slow = 0;
  // Call once per frame and in order, as both smoothers carry over. `drift` scales a slow rumble
  // separately from `level`, which scales the surf itself.
  float step(float y, float level, float drift) {
    fast += (y - fast) * 0.18f;
    slow += (y - slow) * 0.011f;
    return 0.32f * slow * drift + level * (0.64f * slow + 0.21f * fast);
  }
};

}  // namespace

// Swell and drift periods (4, 6 and 12 s) all divide the 12 s loop.
PcmBuffer synthesizeHarbourLoop() {
  // The extra half second feeds the cross-fade, which also hides the filters' start from zero.
  const std::size_t total = harbourFrames + harbourCross;
  FloatFrames frames(total * 2);
  XorshiftNoise noise{2705463761u};
  std::array<SurfFilter, 2> filters{};
  for (std::size_t i = 0; i < total; ++i) {
    const double tau = static_cast<double>(i) / sampleRate;
    const float swellA = smoothstep(0.5f + 0.5f * tableSine(0.25 * tau + 0.05));
    const float swellB = smoothstep(0.5f + 0.5f * tableSine(tau / 6 + 0.66));
    const float level = 0.32f + 0.32f * swellA + 0.28f * swellB;
    const float drift = 0.5f + 0.5f * tableSine(tau / 12 + 0.2);
    // Both channels share `a` and add a quarter of their own noise, so they sound related but not
    // identical. Separate statements fix the order of the draws.
    const float a = noise.next();
    const float b = noise.next();
    const float c = noise.next();
    frames[i * 2] = filters[0].step(0.75f * a + 0.25f * b, level, drift);
    frames[i * 2 + 1] = filters[1].step(0.75f * a + 0.25f * c, level, drift);
  }
  makeSeamless(frames, harbourFrames, harbourCross);
  return toPcm(frames);
}

// At 64 Hz a period is 500 frames, and every partial is a whole multiple of it, so frame 24,000
// would equal frame 0. Changing a frequency or the length must keep whole cycles in 0.75 s.
PcmBuffer synthesizeEngineLoop() {
  FloatFrames frames(engineFrames * 2);
  for (std::size_t i = 0; i < engineFrames; ++i) {
    const double tau = static_cast<double>(i) / sampleRate;
    const double d = 64 * tau;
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
    // Smoothing what is left after removing `low` keeps a middle band: the rumble is subtracted,
    // the harshest hiss damped.
    band += (n - low - band) * 0.34f;
    const float value = 0.34f * low + 0.77f * band;
    frames[i * 2] = value;
    frames[i * 2 + 1] = 0.96f * value;
  }
  makeSeamless(frames, skidFrames, skidCross);
  return toPcm(frames);
}
