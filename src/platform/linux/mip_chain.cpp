// Box-filtered mip levels, halved in two steps with the software rasteriser's rounding.

#include "platform/linux/mip_chain.h"

#include <algorithm>

namespace {

// Calls texel(dst, a, b, c, d) with the offsets of each destination texel and its four sources
// (a, b above c, d). Only a side of one texel has no pair (an odd side above one drops its last
// texel), so that side repeats itself.
template <typename Texel>
void forEachQuad(int width, int height, Texel texel) {
  const int halfWidth = std::max(1, width / 2), halfHeight = std::max(1, height / 2);
  const std::size_t right = width > 1 ? 4 : 0, below = height > 1 ? std::size_t(width) * 4 : 0;
  std::size_t d = 0;
  for (int y = 0; y < halfHeight; ++y) {
    std::size_t a = std::size_t(2 * y) * width * 4;
    for (int x = 0; x < halfWidth; ++x, d += 4, a += 8) texel(d, a, a + right, a + below, a + below + right);
  }
}

std::size_t halvedSize(int width, int height) {
  return std::size_t(std::max(1, width / 2)) * std::max(1, height / 2) * 4;
}

// Halfway between two 8-bit values, halves rounded up; one rounding of the mean of four instead
// would drift a unit away from the driver's levels every few levels.
int midpoint(int from, int to) { return from + ((to - from + 1) >> 1); }

float midpoint(float from, float to) { return from + 0.5f * (to - from); }

template <typename Value>
std::vector<Value> halved(std::span<const Value> rgba, int width, int height) {
  std::vector<Value> level(halvedSize(width, height));
  forEachQuad(width, height, [&](std::size_t d, std::size_t a, std::size_t b, std::size_t c, std::size_t e) {
    for (std::size_t channel = 0; channel < 4; ++channel) {
      level[d + channel] = static_cast<Value>(midpoint(midpoint(rgba[a + channel], rgba[b + channel]),
                                                       midpoint(rgba[c + channel], rgba[e + channel])));
    }
  });
  return level;
}

}  // namespace

std::vector<std::uint8_t> halvedLevel(std::span<const std::uint8_t> rgba, int width, int height) {
  return halved(rgba, width, height);
}

std::vector<float> halvedLevel(std::span<const float> rgba, int width, int height) {
  return halved(rgba, width, height);
}
