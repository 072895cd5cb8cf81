// Shot tracer, muzzle flash, objective marker, parcel, and the quay mast with its light.

#include "city/city.h"

namespace {

void buildObjectiveMarker(VertexList& list) {
  addFrustum(list, {0, 0.04f, 0}, 1.15f, 1.15f, 0.055f,
             {0.22f, 0.47f, 0.48f, 0.28f, 0.1f, 0.85f, 0}, 24);
  // Spans y 0.04 to 1.72, so its ends are buried in the disc and the ball and no gap shows.
  addFrustum(list, {0, 0.88f, 0}, 0.037f, 0.037f, 1.68f, {0.39f, 0.82f, 0.81f, 0.3f, 0, 1.3f, 0},
             10);
  addEllipsoid(list, {0, 1.74f, 0}, {0.125f, 0.125f, 0.125f},
               {0.65f, 0.93f, 0.91f, 0.32f, 0, 1.3f, 0}, 12, 8);
}

void buildParcel(VertexList& list) {
  addBox(list, {0, 0.18f, 0}, {0.48f, 0.35f, 0.32f}, {0.27f, 0.31f, 0.29f, 0.9f, 0, 0, 0});
  // The lid's underside, 0.36 - 0.0325 = 0.3275, sits below the body's top at 0.355, so the two
  // overlap.
  addBox(list, {0, 0.36f, 0}, {0.51f, 0.065f, 0.35f}, {0.55f, 0.42f, 0.22f, 0.68f, 0, 0, 0});
  const Surface strap{0.69f, 0.6f, 0.39f, 0.62f, 0, 0, shadingPlain};
  // Only on the -z face: each strap stands 0.0105 proud of the body yet stays behind the lid's
  // edge at -0.175.
  for (float x : {-0.19f, 0.19f})
    addBox(list, {x, 0.193f, -0.162f}, {0.053f, 0.26f, 0.017f}, strap);
}

void buildQuayMast(VertexList& list) {
  const Surface steel{0.29f, 0.37f, 0.38f, 0.55f, 0.58f, 0, shadingPlain};
  addFrustum(list, {0, 3, 0}, 0.14f, 0.078f, 6, steel, 14);
  addFrustum(list, {0, 5.83f, 0}, 0.24f, 0.25f, 0.17f, steel, 14);
  addFrustum(list, {0, 6.13f, 0}, 0.25f, 0.15f, 0.11f, steel, 14);
}

}  // namespace

ItemMeshes buildItemMeshes() {
  ItemMeshes items;
  // Centred half a unit back so one end stays at the origin when z is scaled.
  addBox(items.tracer, {0, 0, -0.5f}, {0.014f, 0.014f, 1}, {1, 0.72f, 0.34f, 0.4f, 0, 3.5f, 0});
  addEllipsoid(items.muzzleFlash, {}, {0.094f, 0.094f, 0.094f}, {1, 0.72f, 0.31f, 0.44f, 0, 6, 0},
               8, 5);
  buildObjectiveMarker(items.objectiveMarker);
  buildParcel(items.parcel);
  buildQuayMast(items.quayMast);
  // Modelled in the mast's own coordinates, so both need the same placement; radius 0.18 clears
  // the shaft, about 0.084 here.
  addFrustum(items.mastLight, {0, 5.4f, 0}, 0.18f, 0.18f, 0.2f,
             {0.2f, 0.93f, 0.67f, 0.24f, 0.06f, 5.4f, 0}, 16);
  return items;
}
