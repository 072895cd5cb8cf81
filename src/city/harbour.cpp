// The harbour: the edge with its quay and jetties, the customs pier, the Dársena Sur façade and
// the Terminal Marítima.

#include <cmath>
#include <numbers>

#include "city/city_local.h"

// ----------------------------------------------------------------------------------------------
// The harbour edge: sea, quay with its walls and railing, jetties with moored boats, quay lamps.

namespace {

// Builds the waterfront from fixed world coordinates, appending triangles, obstacles and lamp
// points to the CityBuilder that is passed in. Nothing here is placed by searching or measuring:
// the parts meet because their numbers agree, such as the railing gap with the pier deck, the
// warehouse wall at x = 224.4 with the cladding hung on it, and the crane ties with its legs.
// Solid-looking mesh does not block by itself, so whatever must stop a walker needs its own
// footprint pushed beside it. Moving a piece therefore means moving its mesh, its footprint and
// its lamp point together.
const Surface kSea = makeSurface(0x386271, 0.22f, 0.15f, 0, shadingWater);
const Surface kQuayPaving = makeSurface(0x9EAAA9, 0.93f, 0, 0, shadingPavingPhoto);
const Surface kQuayWall = makeSurface(0x949391, 0.91f, 0, 0, shadingPlaster);
const Surface kRailing = makeSurface(0x494F51, 0.62f, 0.33f, 0, shadingPlain);
const Surface kJettyTimber = makeSurface(0x817263, 0.90f, 0, 0, shadingPlaster);

// The gap between the two sections opens the quay to the customs pier.
void addQuaySection(CityBuilder& builder, float zFrom, float zTo) {
  // Boxes are given by centre and full size, so the z range is converted first; -205 to -123
  // becomes length 82 around -164.
  const float length = zTo - zFrom, middle = (zFrom + zTo) / 2;
  addBox(builder.vertices, {207.4f, -0.28f, middle}, {0.74f, 1.6f, length}, kQuayWall);
  addBox(builder.vertices, {205.8f, 0.82f, middle}, {0.065f, 0.065f, length}, kRailing);
  // The obstacle is a strip 0.28 m wide centred on the rail at x = 205.8, so walkers stop at the
  // railing and not at the quay wall 1.6 m further out.
  builder.footprints.push_back({205.66f, middle - length / 2, 205.94f, middle + length / 2});
}

// Takes a bare vertex list, so a jetty can add no obstacle. The railing strip of the second quay
// section runs past both jetties without a break and separates them from the quay.
void addJetty(VertexList& list, float b) {
  addBox(list, {217, 0, b}, {20, 0.3f, 3.3f}, kJettyTimber);
  for (int m = 0; m <= 4; ++m) {
    const float x = 211 + 3.6f * static_cast<float>(m);
    // The piles stand at b - 1.7 and b + 1.7 while the deck ends 1.65 from its middle, so each
    // pile straddles the deck edge. They reach down to y = -0.53, just under the sea surface at
    // -0.46.
    addFrustum(list, {x, 0.22f, b - 1.7f}, 0.15f, 0.12f, 1.5f, kRailing, 8);
    addFrustum(list, {x, 0.22f, b + 1.7f}, 0.15f, 0.12f, 1.5f, kRailing, 8);
  }
  // The hull is a full ellipsoid from y = -0.92 to 0.50; the sea surface at -0.46 hides its lower
  // part. Its near side lies at b + 2.3, clear of the piles.
  addEllipsoid(list, {222, -0.21f, b + 3.6f}, {5.6f, 0.71f, 1.3f}, kQuayWall, 16, 6);
  addBox(list, {221, 0.44f, b + 3.6f}, {2.3f, 0.6f, 1.55f}, kJettyTimber);
  addFrustum(list, {221, 0.97f, b + 3.6f}, 0.035f, 0.028f, 2.9f, kRailing, 7);
}

}  // namespace

void addHarbourEdge(CityBuilder& builder) {
  VertexList& list = builder.vertices;
  // The sea's top is at -0.71 + 0.25 = -0.46. It starts at x = 202, under the quay paving that
  // ends at 207.5, so no gap shows between land and water.
  addBox(list, {406, -0.71f, 0}, {408, 0.5f, 850}, kSea);
  addBox(list, {203, 0.09f, 0}, {9, 0.19f, 410}, kQuayPaving);
  // The railing stops at z = -123 and resumes at -72. The pier deck spans -124 to -71, one metre
  // more at each end, so the quay walls end inside the deck.
  addQuaySection(builder, -205, -123);
  addQuaySection(builder, -72, 205);
  addJetty(list, 32);
  addJetty(list, 128);
  for (int z = -198; z <= 198; z += 9) {
    // Railing posts fall every 9 m from -198, and those in the pier opening are left out: -117,
    // -108, -99, -90 and -81. The posts at -126 and -72 stay, the latter exactly on the start of
    // the second section.
    if (z >= -122 && z <= -73) continue;
    addFrustum(list, {205.8f, 0.48f, static_cast<float>(z)}, 0.1f, 0.08f, 0.67f, kRailing, 8);
  }
  // Lamps and palms share a 59 m rhythm but are shifted by +13 and -12, so they never stand at the
  // same z. For n = 0 the lamp is at 13 and the palm at -12.
  for (int n = -3; n <= 3; ++n) {
    addStreetLamp(builder, 203.6f, 59.0f * static_cast<float>(n) + 13, -1);
    addPalm(builder, 202, 59.0f * static_cast<float>(n) - 12, 5.8f);
  }
}

// ----------------------------------------------------------------------------------------------
// The customs pier: deck, kerbs, bollards and fenders, the warehouse, containers, the crane and
// the moored boat.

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
  // The deck's top is at -0.26 + 0.455 = 0.195, one centimetre above the quay paving at 0.185. The
  // two overlap from x = 204.3 to 207.5, and equal heights would make the surfaces flicker.
  addBox(list, {222.3f, -0.26f, -97.5f}, {36, 0.91f, 53}, kConcrete);
  addBox(list, {222.3f, 0.2f, -122.8f}, {35.7f, 0.13f, 0.38f}, kWarehouseWall);
  addBox(list, {239.6f, 0.2f, -97.5f}, {0.28f, 0.13f, 53}, kWarehouseWall);
  for (int z = -120; z <= -75; z += 5) {
    const float fz = static_cast<float>(z);
    addFrustum(list, {238.92f, 0.31f, fz}, 0.17f, 0.13f, 0.24f, kBollardIron, 8);
    addBox(list, {239.92f, -0.05f, fz}, {0.34f, 0.51f, 0.78f}, kFender);
    // Marks 2.18 m long at a 5 m pitch give a dashed line with gaps of 2.82 m. Their tops are
    // about 2 cm above the deck.
    addBox(list, {236.28f, 0.205f, fz}, {0.061f, 0.023f, 2.18f}, kDeckMark);
  }
}

void addWarehouse(CityBuilder& builder) {
  VertexList& list = builder.vertices;
  addBox(list, {217.6f, 3.14f, -110.5f}, {13.6f, 5.92f, 16.8f}, kWarehouseWall);
  // These are the exact wall faces: 217.6 plus or minus 6.8 and -110.5 plus or minus 8.4. The roof
  // overhangs them by about 0.3 m without blocking, so resize the wall box and this rectangle
  // together.
  builder.footprints.push_back({210.8f, -118.9f, 224.4f, -102.1f});
  addBox(list, {217.6f, 6.18f, -110.5f}, {14.2f, 0.24f, 17.34f}, kBollardIron);
  addBox(list, {217.6f, 4.68f, -102.03f}, {12.4f, 0.4f, 0.17f}, kShutterBlue);
  // The blue band behind the letters ends at z = -102.03 + 0.085 = -101.945, so the text floats 9
  // mm in front of it. Moving the band without the anchor could bury the lettering.
  addSignText(builder, {217.6f, 4.68f, -101.936f}, {0, 0, 1}, "ADUANA", kAduanaLettering, 0.044f);
  // The workshop door stands between the two shutters, at x = 217.6.
  for (float x : {214.6f, 220.65f}) {
    addBox(list, {x, 2.1f, -102.03f}, {3.82f, 3.75f, 0.13f}, kBollardIron);
    for (int i = -8; i <= 8; ++i) {
      // Seventeen slats from y = 0.42 to 3.80. Each is sunk 4 mm into the shutter's face at z =
      // -101.965, so no gap opens behind it.
      addBox(list, {x, 2.11f + 0.211f * static_cast<float>(i), -101.95f}, {3.69f, 0.024f, 0.038f},
             kShutterBlue);
    }
    addBox(list, {x, 4.11f, -101.96f}, {0.32f, 0.12f, 0.19f}, kWarmLamp);
  }
}

void addCraneLegs(CityBuilder& builder) {
  for (float x : {231.0f, 237.0f}) {
    for (float z : {-104.0f, -96.0f}) {
      // Legs lean inwards: offsets from the crane's centre (234, -100) shrink to 0.59 in x and
      // 0.55 in z. The foot at (231, -104) ends at (232.23, -102.2), inside the platform that
      // addCraneTop places at y = 15.
      const Float3 top{(x - 234) * 0.59f + 234, 15, (z + 100) * 0.55f - 100};
      addBeam(builder, {x, 0.19f, z}, top, 0.53f, kCraneYellow);
      addBox(builder.vertices, {x, 0.37f, z}, {1.26f, 0.36f, 1.26f}, kCraneYellow);
      // The obstacle is the 1.26 m base plate. At 2 m height the leg's axis has moved inwards by
      // only 0.15 m in x and 0.22 m in z, so the plate still covers the part a walker would meet.
      builder.footprints.push_back({x - 0.63f, z - 0.63f, x + 0.63f, z + 0.63f});
    }
  }
  // One diagonal brace on the -z face and one on the +z face, each the other turned half way round
  // about (234, -100), so they lean in opposite directions.
  addBeam(builder, {231, 2.4f, -104}, {235.8f, 14.2f, -102.2f}, 0.29f, kCraneYellow);
  addBeam(builder, {237, 2.4f, -96}, {232.2f, 14.2f, -97.8f}, 0.29f, kCraneYellow);
  // Horizontal ties at mid height between the leg pairs, on each side of the portal.
  for (float x : {231.0f, 237.0f}) {
    // Fraction of the way up a leg, whose axis runs from y = 0.19 to 15, at which height 8 is
    // reached: 7.81 / 14.81 = 0.527. The lines below interpolate with it, giving x = 231.65 or
    // 236.35 and z from -103.05 to -96.95. They repeat the 0.59, 0.55, 0.19 and 15 of the leg
    // loop, so a change there must be made here too or the ties miss the legs.
    const float t = (8 - 0.19f) / (15 - 0.19f);
    const float lx = x + ((x - 234) * 0.59f + 234 - x) * t;
    const float z0 = -104 + ((-104 + 100) * 0.55f - 100 + 104) * t;
    const float z1 = -96 + ((-96 + 100) * 0.55f - 100 + 96) * t;
    addBeam(builder, {lx, 8, z0}, {lx, 8, z1}, 0.22f, kCraneYellow);
  }
}

void addCraneTop(CityBuilder& builder) {
  VertexList& list = builder.vertices;
  // Spans y = 14.47 to 15.53 and so swallows the leg tops at 15, the foot of the mast and the base
  // of the cabin, hiding their cut ends.
  addBox(list, {234, 15, -100}, {4.3f, 1.06f, 5.6f}, kCraneYellow);
  addBox(list, {234.1f, 16.3f, -97.75f}, {2.79f, 2.41f, 1.72f}, kCraneYellow);
  addBox(list, {234.1f, 16.65f, -96.875f}, {2.09f, 0.94f, 0.12f}, kCraneGlass);
  addBeam(builder, {234, 15.2f, -100}, {233, 27.8f, -100}, 0.65f, kCraneYellow);
  addBeam(builder, {225.7f, 20.4f, -100}, {254.6f, 20.4f, -100}, 0.57f, kCraneYellow);
  // The two stays run from the mast head to the ends of the boom, so they reuse those exact
  // points: (233, 27.8), then x = 225.7 and x = 254.6 at height 20.4.
  addBeam(builder, {233, 27.8f, -100}, {225.7f, 20.4f, -100}, 0.12f, kCraneYellow);
  addBeam(builder, {233, 27.8f, -100}, {254.6f, 20.4f, -100}, 0.12f, kCraneYellow);
  addBeam(builder, {251.3f, 20.4f, -100}, {251.3f, 11.1f, -100}, 0.065f, kCraneYellow);
  addBox(list, {251.3f, 11.1f, -100}, {0.41f, 0.28f, 0.39f}, kCraneYellow);
  addFrustum(list, {233, 28.1f, -100}, 0.14f, 0.14f, 0.23f, kWarmLamp, 8);
  // The light point is independent of the glowing lens at the mast head: it sits at y = 14.42,
  // just below the level of the platform's underside, where it can light the deck.
  builder.lamps.push_back({237, 14.42f, -101});
}

// A quad whose normal is turned away from a point inside the hull.
void addHullQuad(VertexList& list, Float3 a, Float3 b, Float3 c, Float3 d, Float3 inside) {
  // A hull panel's four corners need not lie in one plane, so the normal is the sum of both
  // triangles' cross products, which weights each triangle by its area.
  Float3 n = normalize(cross(b - a, c - a) + cross(c - a, d - a));
  // The cross product's sign depends on corner order, which differs between the port and starboard
  // calls. Comparing with a point inside the hull settles it, so callers may list corners in
  // either direction round the panel.
  if (dot(n, a - inside) < 0) n = -n;
  addQuad(list, a, b, c, d, n, kContainerRust);
}

// A pointed steel hull: stern transom, sides to the widest section, then to the bow point.
void addBoatHull(VertexList& list) {
  const Float3 sternL{242.32f, 0.2f, -95.8f}, sternR{245.58f, 0.2f, -95.8f};
  const Float3 sternKeelL{243.25f, -0.99f, -95.8f}, sternKeelR{244.65f, -0.99f, -95.8f};
  const Float3 midL{241.87f, 0.32f, -85.15f}, midR{246.03f, 0.32f, -85.15f};
  const Float3 midKeelL{243.35f, -0.87f, -85.15f}, midKeelR{244.55f, -0.87f, -85.15f};
  const Float3 bow{243.95f, 0.47f, -78.62f}, bowKeel{243.95f, -0.62f, -80.2f};
  // Lies on the hull's centre line, x = 243.95, halfway between the left and right corners, and
  // between deck and keel. It must stay inside if the corners are edited, or panels would be lit
  // from the wrong side.
  const Float3 inside{243.95f, -0.3f, -87};
  addHullQuad(list, sternL, sternR, sternKeelR, sternKeelL, inside);
  addHullQuad(list, sternL, midL, midKeelL, sternKeelL, inside);
  addHullQuad(list, sternR, midR, midKeelR, sternKeelR, inside);
  addHullQuad(list, sternKeelL, sternKeelR, midKeelR, midKeelL, inside);
  addHullQuad(list, midL, bow, bowKeel, midKeelL, inside);
  addHullQuad(list, midR, bow, bowKeel, midKeelR, inside);
  // The bottom panel that narrows to the bow is a single triangle, so addHullQuad does not fit; it
  // must face down, and a positive y is flipped.
  Float3 n = normalize(cross(midKeelR - midKeelL, bowKeel - midKeelL));
  if (n.y > 0) n = -n;
  addTriangle(list, midKeelL, midKeelR, bowKeel, n, kContainerRust);
  // Low bulwarks 0.12 m high, made by raising the stern and mid corners. They end at the widest
  // section and do not continue to the bow.
  addHullQuad(list, sternL + Float3{0, 0.12f, 0}, midL + Float3{0, 0.12f, 0}, midL, sternL, inside);
  addHullQuad(list, sternR + Float3{0, 0.12f, 0}, midR + Float3{0, 0.12f, 0}, midR, sternR, inside);
  const Float3 up{0, 1, 0};
  addQuad(list, sternL, sternR, midR, midL, up, kBoatDeck);
  addTriangle(list, midL, midR, bow, up, kBoatDeck);
}

void addMooredBoat(CityBuilder& builder) {
  VertexList& list = builder.vertices;
  addBoatHull(list);
  addBox(list, {242.46f, 1.25f, -86.2f}, {1.1f, 1.86f, 2.3f}, kBoatCabin);
  addBox(list, {242.46f, 2.23f, -86.2f}, {1.26f, 0.1f, 2.5f}, kBoatMetal);
  // Two crossed glass boxes make the window band. This one is 1.14 wide against the cabin's 1.1
  // and shows 2 cm on the x sides; the next is 2.34 deep against 2.3 and shows on the z sides.
  // Neither reaches the corners, which remain as posts.
  addBox(list, {242.46f, 1.63f, -86.2f}, {1.14f, 0.5f, 1.9f}, kBoatGlass);
  addBox(list, {242.46f, 1.63f, -86.2f}, {0.9f, 0.5f, 2.34f}, kBoatGlass);
  addFrustum(list, {243.95f, 1.36f, -86.3f}, 0.075f, 0.06f, 2.08f, kBoatMetal, 8);
  // The upper mast starts at y = 2.395, 5 mm below the top of the lower one at 2.40, and is
  // slightly thinner, so the joint is closed.
  addFrustum(list, {243.95f, 3.92f, -86.3f}, 0.056f, 0.048f, 3.05f, kBoatMetal, 8);
  addBeam(builder, {243.95f, 4.43f, -86.3f}, {242.8f, 4.43f, -86.3f}, 0.04f, kBoatMetal);
  addFrustum(list, {243.95f, 5.48f, -86.31f}, 0.07f, 0.07f, 0.09f, kWarmLamp, 8);
}

}  // namespace

void addContainer(CityBuilder& builder, float x, float z, float stack, const Surface& colour) {
  VertexList& list = builder.vertices;
  // Centre height: deck level 0.19, plus the height already stacked below, plus half of the 2.42
  // body. A ground container is centred at 1.40; with stack = 2.43 the centre is 3.83, leaving 1
  // cm between the two bodies.
  const float y = 0.19f + stack + 1.21f;
  addBox(list, {x, y, z}, {5.96f, 2.42f, 2.43f}, colour);
  // Obstacles have no height, so a container on top of another would only duplicate the one below.
  // The test is for exactly 0, and the size covers the 6.03 x 2.53 frame with 1 cm to spare on
  // each side.
  if (stack == 0) addFootprint(builder, x, z, 6.05f, 2.55f);
  for (int i = -11; i <= 11; ++i) {
    // Corrugation: each rib is a slab running right through the body and 3 cm out of both long
    // sides, so 23 boxes serve the two faces.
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
  addContainer(builder, 216, -91, 2.43f, kShutterBlue);
  addContainer(builder, 216, -87.9f, 0, kContainerWhite);
  addContainer(builder, 224, -108.6f, 0, kShutterBlue);
  addContainer(builder, 224, -105.4f, 0, kContainerRust);
  addCraneLegs(builder);
  addCraneTop(builder);
  addMooredBoat(builder);
}

// ----------------------------------------------------------------------------------------------
// Dársena Sur: the clad +x wall of the customs warehouse with its sign, shutter doors and lamps.

namespace {

constexpr float kYaw = std::numbers::pi_v<float> / 2;  // boxes run along z, face +x

const Surface kCladding = makeSurface(0x46646B, 0.59f, 0.28f, 0, shadingPlain);
const Surface kSignBand = makeSurface(0x3E4748, 0.63f, 0.38f, 0, shadingPlain);
const Surface kEdge = makeSurface(0xC9AA57, 0.72f, 0, 0, shadingPlain);
const Surface kLitStrip = makeSurface(0x687572, 0.53f, 0, 0.45f, shadingPlain);
const Surface kDockLettering = makeSurface(0xE4D6AF, 0.69f, 0, 0.2f, shadingPlain);
const Surface kDoorFrame = makeSurface(0x2C3538, 0.6f, 0.4f, 0, shadingPlain);
const Surface kShutter = makeSurface(0x5A6E72, 0.66f, 0.3f, 0, shadingPlain);
const Surface kSlat = makeSurface(0x4C5F63, 0.7f, 0.3f, 0, shadingPlain);
const Surface kRail = makeSurface(0x2C3538, 0.55f, 0.45f, 0, shadingPlain);
const Surface kPlate = makeSurface(0xE4DFD0, 0.6f, 0.05f, 0, shadingPlain);
const Surface kPlateInk = makeSurface(0x2A3336, 0.6f, 0, 0, shadingPlain);
const Surface kHood = makeSurface(0x2C3538, 0.55f, 0.4f, 0, shadingPlain);
const Surface kLens = makeSurface(0xF1AC5F, 0.4f, 0, 1.2f, shadingPlain);

// The quarter turn carries local x onto -z and local z onto +x. Sizes are therefore read as length
// along the wall, height, then thickness out from it: {16.56, 5.72, 0.069} is a panel 16.56 m long
// in z and 7 cm thick in x.
void addBox90(VertexList& list, Float3 centre, Float3 size, const Surface& surface) {
  addBox(list, centre, size, surface, kYaw);
}

// A roller shutter in its frame: slats, two guide rails and a number plate with three lines
// (the door number, then two shorter lines of text).
void addShutterDoor(VertexList& list, float z) {
  // The door is built outwards in layers, each starting at or just behind the front of the last:
  // the frame ends at x = 224.5615, the shutter spans 224.558 to 224.616 and the slats reach
  // 224.633. Shifting one layer alone would open a gap or bury it.
  addBox90(list, {224.513f, 2.25f, z}, {3.54f, 3.7f, 0.097f}, kDoorFrame);
  addBox90(list, {224.587f, 2.21f, z}, {3.3f, 3.48f, 0.058f}, kShutter);
  for (int k = 0; k < 19; ++k) {
    const float y = 2.21f + 0.175f * static_cast<float>(k - 9);
    addBox90(list, {224.624f, y, z}, {3.24f, 0.03f, 0.018f}, kSlat);
  }
  for (float y : {1.0f, 3.34f}) addBox90(list, {224.64f, y, z}, {3.36f, 0.07f, 0.05f}, kRail);
  addBox90(list, {224.541f, 4.48f, z}, {1.14f, 0.42f, 0.096f}, kPlate);
  // Each pair is the height and the length of one dark bar standing in for a line of writing.
  const float lines[3][2] = {{4.58f, 0.62f}, {4.46f, 0.86f}, {4.37f, 0.5f}};
  for (const auto& line : lines) {
    addBox90(list, {224.592f, line[0], z}, {line[1], 0.045f, 0.008f}, kPlateInk);
  }
}

}  // namespace

// Adds no footprint: blocking along this wall comes from the warehouse rectangle, whose +x side is
// x = 224.4.
void addDockFacade(CityBuilder& builder) {
  VertexList& list = builder.vertices;
  addBox90(list, {224.447f, 3.05f, -110.5f}, {16.56f, 5.72f, 0.069f}, kCladding);
  addBox90(list, {224.509f, 5.36f, -110.5f}, {16.54f, 0.94f, 0.114f}, kSignBand);
  addBox90(list, {224.589f, 5.78f, -110.5f}, {16.43f, 0.078f, 0.07f}, kEdge);
  addBox90(list, {224.629f, 4.93f, -110.5f}, {16.43f, 0.105f, 0.14f}, kLitStrip);
  addSignText(builder, {224.589f, 5.34f, -110.5f}, {1, 0, 0}, "DARSENA SUR", kDockLettering, 0.075f);
  for (int i = 0; i < 4; ++i) {
    // Centres the four doors on the wall: i = 0 gives z = -104.62 and i = 3 gives -116.38. The
    // pitch of 3.92 leaves 0.38 m between frames 3.54 wide.
    addShutterDoor(list, -110.5f - 3.92f * (static_cast<float>(i) - 1.5f));
  }
  for (float d : {-5.9f, 0.0f, 5.9f}) {
    const float z = -110.5f - d;
    addBox90(list, {224.769f, 4.81f, z}, {0.47f, 0.15f, 0.41f}, kHood);
    addBox90(list, {224.848f, 4.72f, z}, {0.35f, 0.036f, 0.21f}, kLens);
    // The light point hangs 13 cm below the lens centre, outside both lens and hood.
    builder.lamps.push_back({224.969f, 4.59f, z});
  }
}

// ----------------------------------------------------------------------------------------------
// Terminal Marítima: the canopy on the quay, facing the city, with its kiosk and bench.

namespace {

const Surface kCanopyRoof = makeSurface(0xC9CCC7, 0.46f, 0.12f, 0, shadingPlain);
const Surface kDarkSteel = makeSurface(0x21313A, 0.48f, 0.45f, 0, shadingPlain);
const Surface kFascia = makeSurface(0x347874, 0.58f, 0.15f, 0, shadingPlain);
const Surface kFloor = makeSurface(0x8E9D9E, 0.85f, 0, 0, shadingPavingPhoto);
const Surface kEdgePaint = makeSurface(0xD9B365, 0.81f, 0, 0, shadingPlain);
const Surface kTerminalLettering = makeSurface(0xA9E4E0, 0.40f, 0, 0.73f, shadingPlain);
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
  // The floor's top is at 0.1935, about 8 mm above the quay paving, enough to cover it without a
  // visible step.
  addBox(list, {201.7f, 0.173f, -61}, {7.07f, 0.041f, 18.66f}, kFloor);
  addBox(list, {198.25f, 0.197f, -61}, {0.16f, 0.025f, 18.38f}, kEdgePaint);
  // The fascia's outer face is at x = 198.055, so the letters stand 5 mm in front of it, facing
  // the city along -x.
  addSignText(builder, {198.05f, 3.52f, -61}, {-1, 0, 0}, "TERMINAL MARITIMA", kTerminalLettering, 0.063f);
}

void addBeamsAndColumns(CityBuilder& builder) {
  VertexList& list = builder.vertices;
  for (float z : {-69.9f, -65.47f, -61.0f, -56.53f, -52.1f}) {
    addBox(list, {201.66f, 3.37f, z}, {6.88f, 0.12f, 0.22f}, kDarkSteel);
    addBox(list, {201.5f, 3.29f, z}, {4.8f, 0.069f, 0.089f}, kLightStrip);
    // One light point per beam, a few centimetres below the glowing strip whose underside is at y
    // = 3.256.
    builder.lamps.push_back({201.5f, 3.22f, z});
  }
  for (float x : {199.02f, 204.41f}) {
    for (float z : {-69.65f, -52.34f}) {
      addBox(list, {x, 1.8f, z}, {0.23f, 3.25f, 0.24f}, kDarkSteel);
      addBox(list, {x, 0.27f, z}, {0.43f, 0.16f, 0.43f}, kColumnBase);
      // Sized to the 0.43 m base block and not to the thinner steel column.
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
  // The obstacle follows the 0.31 m thick panel with 1 cm added on both x sides; the glass, ledge
  // and mullions on the city side lie outside it.
  builder.footprints.push_back({204.005f, -69.03f, 204.335f, -62.17f});
}

void addTerminalBench(CityBuilder& builder) {
  VertexList& list = builder.vertices;
  addBox(list, {202.92f, 0.58f, -53.49f}, {2.07f, 0.12f, 0.54f}, kBenchTimber);
  for (float x : {202.19f, 203.61f}) {
    addBox(list, {x, 0.35f, -53.49f}, {0.12f, 0.4f, 0.44f}, kDarkSteel);
  }
  // Matches the seat's length exactly and adds 2.5 cm to each of its long sides.
  builder.footprints.push_back({201.885f, -53.785f, 203.955f, -53.195f});
}

}  // namespace

void addMaritimeTerminal(CityBuilder& builder) {
  addRoofAndFloor(builder);
  addBeamsAndColumns(builder);
  addKiosk(builder);
  addTerminalBench(builder);
}
