#pragma once
// A mesh's index lists, one index per vertex slot each. A software rasteriser transforms every
// vertex a draw names; indexed, it transforms each distinct one once per draw instead of once per
// triangle corner.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// First the scene pass's list (slots with identical vertices share the first one's index), then
// the shadow pass's (slots with the same position and type code, all its vertex stage reads,
// share it). Drawing through either list draws exactly the triangles of the slots.
std::vector<std::uint32_t> meshIndices(std::span<const std::byte> vertices);
