// The customs pier: deck, kerbs, bollards and fenders, the warehouse, containers, the crane and
// the moored boat.

#include <cmath>

#include "city/places.h"

namespace {

const Surface kConcrete = makeSurface(0x8F9490, 0.93f, 0, 0, shadingPlaster);
const Surface kWarehouseWall = makeSurface(0x9E9A92, 0.88f, 0, 0, shadingPlaster);
const Surface kBollardIron = makeSurface(0x34434B, 0.49f, 0.48f, 0, shadingPlain);
const Surface kFender = makeSurface(0x25282A, 0.93f, 0, 0, shadingPlain);
const Surface kShutterBlue = makeSurface(0x3C626D, 0.71f, 0.25f, 0, shadingPlain);
const Surface kWarmLamp = makeSurface(0xF1AC5F, 0.62f, 0, 0.9f, shadingPlain);
const Surface kCraneYellow = makeSurface(0xCA9651, 0.57f, 0.21f, 0, shadingPlain);
const Surface kContainerRust = makeSurface(0x8C4032, 0.75f, 0.27f, 0, shadingPlain);
const Surface kContainerWhite = makeSurface(0xE4DFD0, 0.67f, 0.10f, 0, shadingPlain);
const Surface kDeckMark = makeSurface(0xCA9651, 0.57f, 0.21f, 0, shadingPlain);
const Surface kAduanaLettering = makeSurface(0xE3DFD0, 0.67f, 0.1f, 0, shadingPlain);
const Surface kCraneGlass = makeSurface(0x5E7C86, 0.15f, 0.3f, 0, shadingMirror);
const Surface kBoatDeck = makeSurface(0x9E9A92, 0.88f, 0, 0, shadingPlaster);
const Surface kBoatCabin = makeSurface(0xD9D6CC, 0.7f, 0.05f, 0, shadingPlaster);
const Surface kBoatGlass = makeSurface(0x3E5965, 0.15f, 0.3f, 0, shadingMirror);
const Surface kBoatMetal = makeSurface(0x494F51, 0.62f, 0.33f, 0, shadingPlain);

void addDeckAndEdge(VertexList& list) {
  // The deck's top is at 0.195 m; the other parts of the pier start from about 0.19 m to meet it.
  addBox(list, {222.3f, -0.26f, -97.5f}, {36, 0.91f, 53}, kConcrete);
  addBox(list, {222.3f, 0.2f, -122.8f}, {35.7f, 0.13f, 0.38f}, kWarehouseWall);
  addBox(list, {239.6f, 0.2f, -97.5f}, {0.28f, 0.13f, 53}, kWarehouseWall);
  // Ten stations at 5 m steps each get a bollard, a fender and a deck mark. The mark's underside
  // dips just below the deck, so only its upper 2 cm or so show.
  for (int z = -120; z <= -75; z += 5) {
    const float fz = static_cast<float>(z);
    addFrustum(list, {238.92f, 0.31f, fz}, 0.17f, 0.13f, 0.24f, kBollardIron, 8);
    addBox(list, {239.92f, -0.05f, fz}, {0.34f, 0.51f, 0.78f}, kFender);
    addBox(list, {236.28f, 0.205f, fz}, {0.061f, 0.023f, 2.18f}, kDeckMark);
  }
}

void addWarehouse(CityBuilder& builder) {
  VertexList& list = builder.vertices;
  addBox(list, {217.6f, 3.14f, -110.5f}, {13.6f, 5.92f, 16.8f}, kWarehouseWall);
  // The footprint is given as minimum x, minimum z, maximum x and maximum z and matches the body's
  // box exactly: 217.6 ± 6.8 and −110.5 ± 8.4. Moving or resizing the warehouse means changing
  // both.
  builder.footprints.push_back({210.8f, -118.9f, 224.4f, -102.1f});
  addBox(list, {217.6f, 6.18f, -110.5f}, {14.2f, 0.24f, 17.34f}, kBollardIron);
  // The board's front is at z = −101.945, and the lettering stands 9 mm before it.
  addBox(list, {217.6f, 4.68f, -102.03f}, {12.4f, 0.4f, 0.17f}, kShutterBlue);
  addSignText(builder, {217.6f, 4.68f, -101.936f}, {0, 0, 1}, "ADUANA", kAduanaLettering, 0.044f);
  // The workshop door stands between the two shutters, at x = 217.6.
  for (float x : {214.6f, 220.65f}) {
    // The shutters are 3.82 m wide, which leaves about 2.2 m of wall between them for the door.
    addBox(list, {x, 2.1f, -102.03f}, {3.82f, 3.75f, 0.13f}, kBollardIron);
    // Seventeen slats, 0.211 m apart, cover the shutter from about 0.42 to 3.8 m.
    for (int i = -8; i <= 8; ++i) {
      addBox(list, {x, 2.11f + 0.211f * static_cast<float>(i), -101.95f}, {3.69f, 0.024f, 0.038f},
             kShutterBlue);
    }
    addBox(list, {x, 4.11f, -101.96f}, {0.32f, 0.12f, 0.19f}, kWarmLamp);
  }
}

void addCraneLegs(CityBuilder& builder) {
  for (float x : {231.0f, 237.0f}) {
    for (float z : {-104.0f, -96.0f}) {
      // The legs lean inwards: the top keeps 59% of the foot's distance from x = 234 and 55% of
      // that from z = −100, so the foot at (231, −104) ends at (232.23, −102.2).
      const Float3 top{(x - 234) * 0.59f + 234, 15, (z + 100) * 0.55f - 100};
      addBeam(builder, {x, 0.19f, z}, top, 0.53f, kCraneYellow);
      addBox(builder.vertices, {x, 0.37f, z}, {1.26f, 0.36f, 1.26f}, kCraneYellow);
      // Only the four foot pads get footprints here, so the ground between the legs stays open.
      builder.footprints.push_back({x - 0.63f, z - 0.63f, x + 0.63f, z + 0.63f});
    }
  }
  // One diagonal on each z side, running from low on one leg to near the top of the other; the two
  // lean in opposite directions.
  addBeam(builder, {231, 2.4f, -104}, {235.8f, 14.2f, -102.2f}, 0.29f, kCraneYellow);
  addBeam(builder, {237, 2.4f, -96}, {232.2f, 14.2f, -97.8f}, 0.29f, kCraneYellow);
  // Horizontal ties at mid height between the leg pairs, on each side of the portal.
  for (float x : {231.0f, 237.0f}) {
    // The fraction of the leg's length at which it reaches y = 8, about 0.53. The lines below
    // apply it to the same foot and top positions as the legs, so a change to the lean must be
    // made here too. For x = 231 the tie lies at about 231.65.
    const float t = (8 - 0.19f) / (15 - 0.19f);
    const float lx = x + ((x - 234) * 0.59f + 234 - x) * t;
    const float z0 = -104 + ((-104 + 100) * 0.55f - 100 + 104) * t;
    const float z1 = -96 + ((-96 + 100) * 0.55f - 100 + 96) * t;
    addBeam(builder, {lx, 8, z0}, {lx, 8, z1}, 0.22f, kCraneYellow);
  }
}

void addCraneTop(CityBuilder& builder) {
  VertexList& list = builder.vertices;
  // The cap spans 14.47 to 15.53 m and so encloses the tops of the legs at y = 15.
  addBox(list, {234, 15, -100}, {4.3f, 1.06f, 5.6f}, kCraneYellow);
  addBox(list, {234.1f, 16.3f, -97.75f}, {2.79f, 2.41f, 1.72f}, kCraneYellow);
  // The pane sits across the cabin's front face at z = −96.89, so it shows without an opening
  // being cut.
  addBox(list, {234.1f, 16.65f, -96.875f}, {2.09f, 0.94f, 0.12f}, kCraneGlass);
  addBeam(builder, {234, 15.2f, -100}, {233, 27.8f, -100}, 0.65f, kCraneYellow);
  addBeam(builder, {225.7f, 20.4f, -100}, {254.6f, 20.4f, -100}, 0.57f, kCraneYellow);
  // Two thin stays run from the mast head at y = 27.8 to the two ends of the jib, so these points
  // must move together with the mast and the jib. The hoist line and its hook hang from the jib at
  // x = 251.3.
  addBeam(builder, {233, 27.8f, -100}, {225.7f, 20.4f, -100}, 0.12f, kCraneYellow);
  addBeam(builder, {233, 27.8f, -100}, {254.6f, 20.4f, -100}, 0.12f, kCraneYellow);
  addBeam(builder, {251.3f, 20.4f, -100}, {251.3f, 11.1f, -100}, 0.065f, kCraneYellow);
  addBox(list, {251.3f, 11.1f, -100}, {0.41f, 0.28f, 0.39f}, kCraneYellow);
  addFrustum(list, {233, 28.1f, -100}, 0.14f, 0.14f, 0.23f, kWarmLamp, 8);
  // This adds a light source only; it draws nothing and is separate from the lamp at the mast
  // head.
  builder.lamps.push_back({237, 14.42f, -101});
}

// A quad whose normal is turned away from a point inside the hull.
void addHullQuad(VertexList& list, Float3 a, Float3 b, Float3 c, Float3 d, Float3 inside) {
  // The four corners need not lie in one plane, so the normals of both triangles are added, which
  // weights each by its area.
  Float3 n = normalize(cross(b - a, c - a) + cross(c - a, d - a));
  // With the sign settled here, callers may list the corners in either direction, and the left and
  // right sides can use the same order.
  if (dot(n, a - inside) < 0) n = -n;
  addQuad(list, a, b, c, d, n, kContainerRust);
}

// A pointed steel hull: stern transom, sides to the widest section, then to the bow point.
void addBoatHull(VertexList& list) {
  // The left and right points mirror each other about x = 243.95; the hull widens from 3.26 m at
  // the stern to 4.16 m amidships and closes at the bow.
  const Float3 sternL{242.32f, 0.2f, -95.8f}, sternR{245.58f, 0.2f, -95.8f};
  const Float3 sternKeelL{243.25f, -0.99f, -95.8f}, sternKeelR{244.65f, -0.99f, -95.8f};
  const Float3 midL{241.87f, 0.32f, -85.15f}, midR{246.03f, 0.32f, -85.15f};
  const Float3 midKeelL{243.35f, -0.87f, -85.15f}, midKeelR{244.55f, -0.87f, -85.15f};
  const Float3 bow{243.95f, 0.47f, -78.62f}, bowKeel{243.95f, -0.62f, -80.2f};
  // This point must stay within the hull when the shape changes, or some of the normals would face
  // inwards.
  const Float3 inside{243.95f, -0.3f, -87};
  addHullQuad(list, sternL, sternR, sternKeelR, sternKeelL, inside);
  addHullQuad(list, sternL, midL, midKeelL, sternKeelL, inside);
  addHullQuad(list, sternR, midR, midKeelR, sternKeelR, inside);
  addHullQuad(list, sternKeelL, sternKeelR, midKeelR, midKeelL, inside);
  addHullQuad(list, midL, bow, bowKeel, midKeelL, inside);
  addHullQuad(list, midR, bow, bowKeel, midKeelR, inside);
  Float3 n = normalize(cross(midKeelR - midKeelL, bowKeel - midKeelL));
  // The bottom has to face down, so its normal is flipped if the corner order made it point up.
  if (n.y > 0) n = -n;
  addTriangle(list, midKeelL, midKeelR, bowKeel, n, kContainerRust);
  // A strip 0.12 m high along both sides from the stern to the widest section; it ends there and
  // does not follow the bow.
  addHullQuad(list, sternL + Float3{0, 0.12f, 0}, midL + Float3{0, 0.12f, 0}, midL, sternL, inside);
  addHullQuad(list, sternR + Float3{0, 0.12f, 0}, midR + Float3{0, 0.12f, 0}, midR, sternR, inside);
  const Float3 up{0, 1, 0};
  // The deck rises from 0.2 m at the stern to 0.47 m at the bow, but the slope is small enough to
  // use a straight upward normal.
  addQuad(list, sternL, sternR, midR, midL, up, kBoatDeck);
  addTriangle(list, midL, midR, bow, up, kBoatDeck);
}

void addMooredBoat(CityBuilder& builder) {
  VertexList& list = builder.vertices;
  addBoatHull(list);
  addBox(list, {242.46f, 1.25f, -86.2f}, {1.1f, 1.86f, 2.3f}, kBoatCabin);
  addBox(list, {242.46f, 2.23f, -86.2f}, {1.26f, 0.1f, 2.5f}, kBoatMetal);
  // Two crossed glass boxes make the windows: the first is wider than the cabin and the second
  // longer, so each stands out by 2 cm on two opposite sides.
  addBox(list, {242.46f, 1.63f, -86.2f}, {1.14f, 0.5f, 1.9f}, kBoatGlass);
  addBox(list, {242.46f, 1.63f, -86.2f}, {0.9f, 0.5f, 2.34f}, kBoatGlass);
  addFrustum(list, {243.95f, 1.36f, -86.3f}, 0.075f, 0.06f, 2.08f, kBoatMetal, 8);
  addFrustum(list, {243.95f, 3.92f, -86.3f}, 0.056f, 0.048f, 3.05f, kBoatMetal, 8);
  addBeam(builder, {243.95f, 4.43f, -86.3f}, {242.8f, 4.43f, -86.3f}, 0.04f, kBoatMetal);
  addFrustum(list, {243.95f, 5.48f, -86.31f}, 0.07f, 0.07f, 0.09f, kWarmLamp, 8);
}

}  // namespace

void addContainer(CityBuilder& builder, float x, float z, float stack, const Surface& colour) {
  VertexList& list = builder.vertices;
  // Here stack is the height of the container's floor above the deck base, not a level number: 0
  // spans 0.19 to 2.61 m, and 2.43 puts the next one 1 cm above that.
  const float y = 0.19f + stack + 1.21f;
  addBox(list, {x, y, z}, {5.96f, 2.42f, 2.43f}, colour);
  // Only a container on the deck adds a footprint; a stacked one relies on the one beneath it at
  // the same x and z.
  if (stack == 0) addFootprint(builder, x, z, 6.05f, 2.55f);
  // Each of the 23 ribs is a single box through the whole body, 6 cm deeper than it, so it stands
  // out by 3 cm on both long sides.
  for (int i = -11; i <= 11; ++i) {
    addBox(list, {x + 0.246f * static_cast<float>(i), y, z}, {0.035f, 2.21f, 2.49f}, colour);
  }
  for (float h : {-1.17f, 1.17f}) addBox(list, {x, y + h, z}, {6.03f, 0.079f, 2.53f}, kBollardIron);
  for (float dx : {-2.96f, 2.96f}) {
    for (float dz : {-1.2f, 1.2f}) {
      addBox(list, {x + dx, y, z + dz}, {0.082f, 2.36f, 0.084f}, kBollardIron);
    }
  }
}

void addCustomsPier(CityBuilder& builder) {
  addDeckAndEdge(builder.vertices);
  addWarehouse(builder);
  addContainer(builder, 216, -91, 0, kContainerRust);
  // Same x and z as the container before it, raised by 2.43 m to rest on top.
  addContainer(builder, 216, -91, 2.43f, kShutterBlue);
  addContainer(builder, 216, -87.9f, 0, kContainerWhite);
  addContainer(builder, 224, -108.6f, 0, kShutterBlue);
  addContainer(builder, 224, -105.4f, 0, kContainerRust);
  addCraneLegs(builder);
  addCraneTop(builder);
  addMooredBoat(builder);
}
