// The item meshes, each at its own model origin.

#include "city/city.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Each item mesh stands at its model origin with the sizes of its pieces.
TEST(ItemMeshes, ExtentsOfEachItem) {
  const ItemMeshes items = buildItemMeshes();
  const struct {
    const VertexList* mesh;
    float minY, maxY, minZ, maxZ;
  } cases[] = {
      {&items.tracer, -0.007f, 0.007f, -1, 0},
      {&items.muzzleFlash, -0.094f, 0.094f, -0.0894f, 0.0894f},
      {&items.objectiveMarker, 0.0125f, 1.865f, -1.15f, 1.15f},
      {&items.parcel, 0.005f, 0.3925f, -0.175f, 0.175f},
      {&items.quayMast, 0, 6.185f, -0.24373f, 0.24373f},
      {&items.mastLight, 5.3f, 5.5f, -0.18f, 0.18f},
  };
  for (const auto& c : cases) {
    float minY = 1e9f, maxY = -1e9f, minZ = 1e9f, maxZ = -1e9f;
    for (const Vertex& v : *c.mesh) {
      minY = std::min(minY, v.position.y);
      maxY = std::max(maxY, v.position.y);
      minZ = std::min(minZ, v.position.z);
      maxZ = std::max(maxZ, v.position.z);
      ASSERT_EQ(v.material[3], 0);
    }
    EXPECT_NEAR(minY, c.minY, 1e-4f);
    EXPECT_NEAR(maxY, c.maxY, 1e-4f);
    EXPECT_NEAR(minZ, c.minZ, 1e-4f);
    EXPECT_NEAR(maxZ, c.maxZ, 1e-4f);
  }
}

}  // namespace
