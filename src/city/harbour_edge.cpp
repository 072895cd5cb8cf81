// The harbour edge: sea, quay with its walls and railing, jetties with moored boats, quay lamps.

#include "city/places.h"

namespace {

// Lays out the waterfront along z from fixed coordinates: a sea slab, the quay paving, two
// stretches of wall and railing, two jetties, and rows of posts, lamps and palms. The only
// obstacles pushed directly here are the strips along the railing; addJetty receives just the
// vertex list and draws without blocking.
const Surface kSea = makeSurface(0x386271, 0.22f, 0.15f, 0, shadingWater);
const Surface kQuayPaving = makeSurface(0x9EAAA9, 0.93f, 0, 0, shadingPavingPhoto);
const Surface kQuayWall = makeSurface(0x949391, 0.91f, 0, 0, shadingPlaster);
const Surface kRailing = makeSurface(0x494F51, 0.62f, 0.33f, 0, shadingPlain);
const Surface kJettyTimber = makeSurface(0x817263, 0.90f, 0, 0, shadingPlaster);

// The gap between the two sections opens the quay to the customs pier.
void addQuaySection(CityBuilder& builder, float zFrom, float zTo) {
  const float length = zTo - zFrom, middle = (zFrom + zTo) / 2;
  addBox(builder.vertices, {207.4f, -0.28f, middle}, {0.74f, 1.6f, length}, kQuayWall);
  addBox(builder.vertices, {205.8f, 0.82f, middle}, {0.065f, 0.065f, length}, kRailing);
  // The strip follows the railing, not the wall, so a walker stops before the quay's edge.
  builder.footprints.push_back({205.66f, middle - length / 2, 205.94f, middle + length / 2});
}

void addJetty(VertexList& list, float b) {
  addBox(list, {217, 0, b}, {20, 0.3f, 3.3f}, kJettyTimber);
  for (int m = 0; m <= 4; ++m) {
    // Posts at 211 to 225.4 reach down to -0.53, just below the water surface at -0.46.
    const float x = 211 + 3.6f * static_cast<float>(m);
    addFrustum(list, {x, 0.22f, b - 1.7f}, 0.15f, 0.12f, 1.5f, kRailing, 8);
    addFrustum(list, {x, 0.22f, b + 1.7f}, 0.15f, 0.12f, 1.5f, kRailing, 8);
  }
  addEllipsoid(list, {222, -0.21f, b + 3.6f}, {5.6f, 0.71f, 1.3f}, kQuayWall, 16, 6);
  addBox(list, {221, 0.44f, b + 3.6f}, {2.3f, 0.6f, 1.55f}, kJettyTimber);
  addFrustum(list, {221, 0.97f, b + 3.6f}, 0.035f, 0.028f, 2.9f, kRailing, 7);
}

}  // namespace

void addHarbourEdge(CityBuilder& builder) {
  VertexList& list = builder.vertices;
  // The sea begins at x = 202, beneath the paving that ends at 207.5, so no gap shows at the wall.
  addBox(list, {406, -0.71f, 0}, {408, 0.5f, 850}, kSea);
  addBox(list, {203, 0.09f, 0}, {9, 0.19f, 410}, kQuayPaving);
  addQuaySection(builder, -205, -123);
  addQuaySection(builder, -72, 205);
  addJetty(list, 32);
  addJetty(list, 128);
  for (int z = -198; z <= 198; z += 9) {
    // Drops the posts from -117 to -81; those at -126 and -72 still stand under a rail.
    if (z >= -122 && z <= -73) continue;
    addFrustum(list, {205.8f, 0.48f, static_cast<float>(z)}, 0.1f, 0.08f, 0.67f, kRailing, 8);
  }
  for (int n = -3; n <= 3; ++n) {
    addStreetLamp(builder, 203.6f, 59.0f * static_cast<float>(n) + 13, -1);
    addPalm(builder, 202, 59.0f * static_cast<float>(n) - 12, 5.8f);
  }
}
