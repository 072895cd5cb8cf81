#pragma once
// Index buffers of both back ends keep 16-bit indices when every index fits: half the memory,
// and the same triangles.

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

// The indices as 16-bit values, or nothing when one of them does not fit.
inline std::vector<std::uint16_t> narrowIndices(std::span<const std::uint32_t> indices) {
  if (std::any_of(indices.begin(), indices.end(), [](std::uint32_t index) { return index > 0xFFFF; })) return {};
  return {indices.begin(), indices.end()};
}
