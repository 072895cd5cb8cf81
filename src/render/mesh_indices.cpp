// Mesh index lists: each vertex slot refers to the first slot holding the same key, found in an
// open-addressing table of slot numbers.

#include <array>
#include <bit>
#include <cstring>
#include <limits>
#include <vector>

#include "render/mesh_indices.h"

#include "city/city.h"

namespace {

constexpr std::size_t vertexBytes = sizeof(Vertex);
constexpr std::uint32_t emptySlot = std::numeric_limits<std::uint32_t>::max();

// The bytes a pass's vertex stage reads: all of them in the scene pass; in the shadow pass the
// position and the type code, which picks the pose.
template <std::size_t N>
using Key = std::array<std::byte, N>;

Key<vertexBytes> sceneKey(const std::byte* vertex) {
  Key<vertexBytes> key;
  std::memcpy(key.data(), vertex, vertexBytes);
  return key;
}

Key<16> depthKey(const std::byte* vertex) {
  Key<16> key;
  std::memcpy(key.data(), vertex + offsetof(Vertex, position), 12);
  std::memcpy(key.data() + 12, vertex + offsetof(Vertex, material) + 3 * sizeof(float), 4);
  return key;
}

template <std::size_t N>
std::uint64_t hashOf(const Key<N>& key) {
  std::uint64_t hash = 0x9E3779B97F4A7C15ull;
  for (std::size_t i = 0; i < N; i += 4) {
    std::uint32_t word = 0;
    std::memcpy(&word, key.data() + i, 4);
    hash = std::rotl((hash ^ word) * 0xBF58476D1CE4E5B9ull, 29);
  }
  return hash ^ (hash >> 31);
}

// out[i] = the first slot whose key equals slot i's (open addressing over slot numbers).
template <std::size_t N>
void indexFirstEqual(std::span<const std::byte> vertices, Key<N> (*keyOf)(const std::byte*), std::uint32_t* out) {
  const std::size_t count = vertices.size() / vertexBytes;
  std::vector<Key<N>> keys(count);
  for (std::size_t i = 0; i < count; ++i) keys[i] = keyOf(vertices.data() + i * vertexBytes);
  const std::size_t mask = std::bit_ceil(2 * count) - 1;
  std::vector<std::uint32_t> table(mask + 1, emptySlot);
  for (std::size_t i = 0; i < count; ++i) {
    std::size_t at = hashOf(keys[i]) & mask;
    while (table[at] != emptySlot && keys[table[at]] != keys[i]) at = (at + 1) & mask;
    if (table[at] == emptySlot) table[at] = static_cast<std::uint32_t>(i);
    out[i] = table[at];
  }
}

}  // namespace

std::vector<std::uint32_t> meshIndices(std::span<const std::byte> vertices) {
  const std::size_t count = vertices.size() / vertexBytes;
  std::vector<std::uint32_t> indices(2 * count);
  if (count == 0) return indices;
  indexFirstEqual<vertexBytes>(vertices, sceneKey, indices.data());
  indexFirstEqual<16>(vertices, depthKey, indices.data() + count);
  return indices;
}

std::vector<std::byte> distinctVertices(std::span<const std::byte> vertices, std::span<std::uint32_t> indices) {
  const std::size_t count = vertices.size() / vertexBytes;
  std::vector<std::uint32_t> renumbered(count, emptySlot);
  std::vector<std::byte> distinct;
  for (std::size_t i = 0; i < count && i < indices.size(); ++i) {
    if (indices[i] != i) continue;
    renumbered[i] = static_cast<std::uint32_t>(distinct.size() / vertexBytes);
    distinct.insert(distinct.end(), vertices.begin() + static_cast<std::ptrdiff_t>(i * vertexBytes),
                    vertices.begin() + static_cast<std::ptrdiff_t>((i + 1) * vertexBytes));
  }
  for (std::uint32_t& index : indices) {
    if (index >= count || renumbered[index] == emptySlot) return {};
    index = renumbered[index];
  }
  return distinct;
}
