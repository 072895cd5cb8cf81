#pragma once
// A texture's smaller mip levels made on the CPU. The software rasteriser's own mipmap generation
// first compiles a blit program per format, most of a second of the game's start-up. These halve
// each level as its 8-bit and float filters do, to the same values; sRGB images stay with the
// driver, whose encoding of light differs from an exact one by a unit in a tenth of the texels.

#include <cstdint>
#include <span>
#include <vector>

// The level below a width x height RGBA image: max(1, size / 2) a side, each texel the mean of
// the (up to) 2 x 2 texels above it, taken row pair first, then the two results.
std::vector<std::uint8_t> halvedLevel(std::span<const std::uint8_t> rgba, int width, int height);
std::vector<float> halvedLevel(std::span<const float> rgba, int width, int height);
