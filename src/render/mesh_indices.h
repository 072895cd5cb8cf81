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

// The distinct vertices the lists name, in slot order, with both lists renumbered to them (in
// place): the GPU holds each distinct vertex once. Every index of either list must name a slot
// that is the first of its equal slots, as meshIndices' lists do (the shadow list's shared slot
// is the first with its position and type code, so no earlier slot equals it whole either); an
// index that does not gives no vertices.
std::vector<std::byte> distinctVertices(std::span<const std::byte> vertices, std::span<std::uint32_t> indices);
