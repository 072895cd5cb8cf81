// Tools every synthesized sound shares: the sine table, noise, loop seams and PCM conversion.

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "audio/synthesis.h"

namespace {

// The table holds one entry more than this, so interpolation in the last step has a right-hand
// neighbour without wrapping.
constexpr int sineSteps = 2048;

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
  // Subtracting the floor folds negative phases too: −0.25 becomes 0.75, position 1536, where the
  // sine is −1.
  const double position = (phaseCycles - std::floor(phaseCycles)) * sineSteps;
  // A tiny negative phase can round up to exactly one full cycle, position 2048; this limit and
  // the one on k + 1 keep both reads inside the table.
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

// The state must start non-zero, since zero maps to itself and would return −1 for ever. The top
// 24 bits fit a float exactly.
float XorshiftNoise::next() {
  state ^= state << 13;
  state ^= state >> 17;
  state ^= state << 5;
  return static_cast<float>(state >> 8) * 0x1p-23f - 1;
}

// The input must hold at least loopFrames + crossFrames stereo frames, because the blend reads
// past the loop's end before the resize cuts that tail off.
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
    // An input of 1 comes out as about 0.69, and the clamp takes hold from about 1.79.
    const float shaped = std::clamp(x / (1 + 0.45f * std::fabs(x)), -0.99f, 0.99f);
    pcm[i] = static_cast<std::int16_t>(shaped * 32767);
  }
  return pcm;
}
