// Terminal Marítima: the canopy on the quay, facing the city, with its kiosk and bench.

#include "city/places.h"

namespace {

// Builds the canopy from fixed world coordinates, centred on z = -61, by appending boxes and
// lettering to the builder's vertices. Beams also add light positions, while columns, kiosk and
// bench add the rectangles that can block movement once passed to the outdoor query. Those
// rectangles are written out by hand beside the boxes, so moving a piece means changing both.
const Surface kCanopyRoof = makeSurface(0xC9CCC7, 0.46f, 0.12f, 0, shadingPlain);
const Surface kDarkSteel = makeSurface(0x21313A, 0.48f, 0.45f, 0, shadingPlain);
const Surface kFascia = makeSurface(0x347874, 0.58f, 0.15f, 0, shadingPlain);
const Surface kFloor = makeSurface(0x8E9D9E, 0.85f, 0, 0, shadingPavingPhoto);
const Surface kEdgePaint = makeSurface(0xD9B365, 0.81f, 0, 0, shadingPlain);
const Surface kLettering = makeSurface(0xA9E4E0, 0.40f, 0, 0.73f, shadingPlain);
const Surface kLightStrip = makeSurface(0xFFE2B9, 0.38f, 0, 1.52f, shadingPlain);
const Surface kColumnBase = makeSurface(0xABAEAA, 0.88f, 0, 0, shadingPlaster);
const Surface kNoticeGlass = makeSurface(0x436B7D, 0.19f, 0.25f, 0, shadingMirror);
const Surface kBenchTimber = makeSurface(0x8F6952, 0.91f, 0, 0, shadingPlaster);

void addRoofAndFloor(CityBuilder& builder) {
  VertexList& list = builder.vertices;
  addBox(list, {201.7f, 3.62f, -61}, {7.1f, 0.3f, 18.7f}, kCanopyRoof);
  addBox(list, {201.7f, 3.81f, -61}, {6.9f, 0.08f, 18.48f}, kDarkSteel);
  addBox(list, {198.12f, 3.5f, -61}, {0.13f, 0.52f, 18.72f}, kFascia);
  addBox(list, {198.03f, 3.23f, -61}, {0.18f, 0.07f, 18.61f}, kDarkSteel);
  // The floor's top is at 0.1935, slightly above the 0.185 that groundHeight gives from x = 198.5.
  addBox(list, {201.7f, 0.173f, -61}, {7.07f, 0.041f, 18.66f}, kFloor);
  addBox(list, {198.25f, 0.197f, -61}, {0.16f, 0.025f, 18.38f}, kEdgePaint);
  // The lettering faces -x and stands 0.005 in front of the fascia, whose face is at x = 198.055;
  // at equal depth the two would flicker.
  addSignText(builder, {198.05f, 3.52f, -61}, {-1, 0, 0}, "TERMINAL MARITIMA", kLettering, 0.063f);
}

void addBeamsAndColumns(CityBuilder& builder) {
  VertexList& list = builder.vertices;
  for (float z : {-69.9f, -65.47f, -61.0f, -56.53f, -52.1f}) {
    addBox(list, {201.66f, 3.37f, z}, {6.88f, 0.12f, 0.22f}, kDarkSteel);
    addBox(list, {201.5f, 3.29f, z}, {4.8f, 0.069f, 0.089f}, kLightStrip);
    // The light hangs below the strip, whose underside is at 3.2555, so it is not inside the
    // strip's box.
    builder.lamps.push_back({201.5f, 3.22f, z});
  }
  for (float x : {199.02f, 204.41f}) {
    for (float z : {-69.65f, -52.34f}) {
      addBox(list, {x, 1.8f, z}, {0.23f, 3.25f, 0.24f}, kDarkSteel);
      addBox(list, {x, 0.27f, z}, {0.43f, 0.16f, 0.43f}, kColumnBase);
      // Half of the 0.43 base, not of the narrower shaft, so the walker stops at the base: with
      // radius 0.3, closer than 0.515 to the centre on both axes is blocked.
      builder.footprints.push_back({x - 0.215f, z - 0.215f, x + 0.215f, z + 0.215f});
    }
  }
}

// The hut into which the harbour office door opens.
void addKiosk(CityBuilder& builder) {
  VertexList& list = builder.vertices;
  addBox(list, {204.17f, 1.67f, -65.6f}, {0.31f, 2.97f, 6.86f}, kDarkSteel);
  addBox(list, {203.99f, 2.13f, -65.6f}, {0.071f, 1.02f, 5.35f}, kNoticeGlass);
  addBox(list, {203.97f, 1.49f, -65.6f}, {0.08f, 0.14f, 5.7f}, kCanopyRoof);
  for (float z : {-67.6f, -65.6f, -63.6f}) {
    addBox(list, {203.9f, 2.13f, z}, {0.05f, 1.12f, 0.08f}, kDarkSteel);
  }
  // Covers the wall box alone, with 0.01 to spare on each side in x and none in z; glass, ledge
  // and bars stick out towards the city.
  builder.footprints.push_back({204.005f, -69.03f, 204.335f, -62.17f});
}

void addTerminalBench(CityBuilder& builder) {
  VertexList& list = builder.vertices;
  addBox(list, {202.92f, 0.58f, -53.49f}, {2.07f, 0.12f, 0.54f}, kBenchTimber);
  for (float x : {202.19f, 203.61f}) {
    // The legs reach up to 0.55 and the seat starts at 0.52, so the overlap hides the joint.
    addBox(list, {x, 0.35f, -53.49f}, {0.12f, 0.4f, 0.44f}, kDarkSteel);
  }
  // Matches the seat's length exactly and adds 0.025 on each side in z, so the space under the
  // seat is blocked too.
  builder.footprints.push_back({201.885f, -53.785f, 203.955f, -53.195f});
}

}  // namespace

void addMaritimeTerminal(CityBuilder& builder) {
  addRoofAndFloor(builder);
  addBeamsAndColumns(builder);
  addKiosk(builder);
  addTerminalBench(builder);
}
