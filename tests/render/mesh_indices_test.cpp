// The index lists that let the driver transform each distinct vertex once per draw: indexing must
// name, slot for slot, a vertex the pass's vertex stage cannot tell from the original.

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "city/city.h"
#include "render/render_local.h"

namespace {

std::vector<std::uint32_t> indicesOf(const VertexList& list) { return meshIndices(std::as_bytes(std::span(list))); }

Vertex corner(float x, float z, Float3 normal, float type) {
  return {{x, 0, z}, normal, {0.5f, 0.5f, 0.5f}, {0.6f, 0, 0, type}, {0, 0}};
}

// An independent model: the first slot with the same bytes at the given offsets.
std::vector<std::uint32_t> firstSlotWithSameBytes(const VertexList& list,
                                                  const std::vector<std::pair<std::size_t, std::size_t>>& fields) {
  std::map<std::string, std::uint32_t> first;
  std::vector<std::uint32_t> result;
  for (std::size_t i = 0; i < list.size(); ++i) {
    std::string key;
    const auto* bytes = reinterpret_cast<const char*>(&list[i]);
    for (const auto& [offset, size] : fields) key.append(bytes + offset, size);
    result.push_back(first.try_emplace(key, static_cast<std::uint32_t>(i)).first->second);
  }
  return result;
}

}  // namespace

TEST(MeshIndices, SharedCornersShareAnIndexAndTheShadowListIgnoresNormals) {
  // Two triangles of a quad; then one at the same corners facing another way (a box edge).
  const Float3 up{0, 1, 0}, side{1, 0, 0};
  const VertexList quad = {corner(0, 0, up, 0), corner(1, 0, up, 0), corner(1, 1, up, 0),
                           corner(0, 0, up, 0), corner(1, 1, up, 0), corner(0, 1, up, 0),
                           corner(0, 0, side, 0), corner(1, 0, side, 0), corner(0, 1, side, 7)};
  const std::vector<std::uint32_t> expected = {0, 1, 2, 0, 2, 5, 6, 7, 8,   // scene: whole vertices
                                               0, 1, 2, 0, 2, 5, 0, 1, 8};  // shadow: position, type
  EXPECT_EQ(indicesOf(quad), expected);
}

TEST(MeshIndices, OnlyIdenticalBitsAreShared) {
  // +0 and -0 compare equal as numbers but are different inputs: they keep their own slots.
  const VertexList list = {corner(0.0f, 0, {0, 1, 0}, 0), corner(-0.0f, 0, {0, 1, 0}, 0),
                           corner(0.0f, 0, {0, 1, 0}, 0)};
  EXPECT_EQ(indicesOf(list), (std::vector<std::uint32_t>{0, 1, 0, 0, 1, 0}));
  EXPECT_TRUE(indicesOf({}).empty());
}

TEST(MeshIndices, AgreeWithAnIndependentModelOnTheCarBodies) {
  // Every body of the player's and the traffic's cars in one list: tens of thousands of slots,
  // most of them repeated, so the table probes far.
  const VehicleMeshes meshes = buildVehicleMeshes();
  VertexList body;
  for (const VertexList& list : meshes.playerBodies) body.insert(body.end(), list.begin(), list.end());
  for (const VertexList& list : meshes.trafficBodies) body.insert(body.end(), list.begin(), list.end());
  ASSERT_GT(body.size(), 50000u);
  const std::vector<std::uint32_t> indices = indicesOf(body);
  ASSERT_EQ(indices.size(), 2 * body.size());
  const std::vector<std::uint32_t> scene(indices.begin(), indices.begin() + static_cast<long>(body.size()));
  const std::vector<std::uint32_t> shadow(indices.begin() + static_cast<long>(body.size()), indices.end());
  EXPECT_EQ(scene, firstSlotWithSameBytes(body, {{0, sizeof(Vertex)}}));
  EXPECT_EQ(shadow, firstSlotWithSameBytes(body, {{offsetof(Vertex, position), 12},
                                                  {offsetof(Vertex, material) + 12, 4}}));
}

TEST(DistinctVertices, TheRenumberedListsNameWhatTheSlotsHeld) {
  // The quad and box edge above, then every car body: each corner drawn through the renumbered
  // scene list is the slot's vertex bit for bit; through the shadow list, its position and type.
  const Float3 up{0, 1, 0}, side{1, 0, 0};
  const VertexList quad = {corner(0, 0, up, 0), corner(1, 0, up, 0), corner(1, 1, up, 0),
                           corner(0, 0, up, 0), corner(1, 1, up, 0), corner(0, 1, up, 0),
                           corner(0, 0, side, 0), corner(1, 0, side, 0), corner(0, 1, side, 7)};
  const VehicleMeshes meshes = buildVehicleMeshes();
  VertexList bodies;
  for (const VertexList& list : meshes.playerBodies) bodies.insert(bodies.end(), list.begin(), list.end());
  for (const VertexList& list : {quad, bodies}) {
    std::vector<std::uint32_t> indices = indicesOf(list);
    const std::vector<std::byte> bytes = distinctVertices(std::as_bytes(std::span(list)), indices);
    ASSERT_EQ(bytes.size() % sizeof(Vertex), 0u);
    std::vector<Vertex> distinct(bytes.size() / sizeof(Vertex));
    std::memcpy(distinct.data(), bytes.data(), bytes.size());
    ASSERT_LT(distinct.size(), list.size());
    for (std::size_t slot = 0; slot < list.size(); ++slot) {
      ASSERT_LT(indices[slot], distinct.size());
      ASSERT_EQ(std::memcmp(&distinct[indices[slot]], &list[slot], sizeof(Vertex)), 0) << "scene slot " << slot;
      const Vertex& shadow = distinct.at(indices[list.size() + slot]);
      ASSERT_EQ(std::memcmp(&shadow.position, &list[slot].position, sizeof(Float3)), 0) << "shadow slot " << slot;
      ASSERT_EQ(shadow.material[3], list[slot].material[3]) << "shadow slot " << slot;
    }
  }
}

TEST(DistinctVertices, AnIndexToARepeatedSlotGivesNoVertices) {
  const VertexList list = {corner(0, 0, {0, 1, 0}, 0), corner(1, 0, {0, 1, 0}, 0), corner(0, 0, {0, 1, 0}, 0)};
  std::vector<std::uint32_t> indices = {0, 1, 0, 0, 2, 0};  // the shadow list names slot 2, a repeat of 0
  EXPECT_TRUE(distinctVertices(std::as_bytes(std::span(list)), indices).empty());
  std::vector<std::uint32_t> outside = {0, 1, 0, 0, 3, 0};
  EXPECT_TRUE(distinctVertices(std::as_bytes(std::span(list)), outside).empty());
}
