// Dársena Sur: the clad +x wall of the customs warehouse with its sign, shutter doors and lamps.

#include <numbers>

#include "city/places.h"

namespace {

// Builds the wall from thin boxes layered outwards in +x, each layer's front standing a little
// proud of the one behind it so that overlapping faces do not compete in depth. addDockFacade sets
// everything out around z = -110.5 and calls addShutterDoor once per door. The turn by kYaw makes
// every size read as length along z, height, then thickness along x. The lamps append a light
// position to the builder as well as their boxes.
constexpr float kYaw = std::numbers::pi_v<float> / 2;  // boxes run along z, face +x

const Surface kCladding = makeSurface(0x46646B, 0.59f, 0.28f, 0, shadingPlain);
const Surface kSignBand = makeSurface(0x3E4748, 0.63f, 0.38f, 0, shadingPlain);
const Surface kEdge = makeSurface(0xC9AA57, 0.72f, 0, 0, shadingPlain);
const Surface kLitStrip = makeSurface(0x687572, 0.53f, 0, 0.45f, shadingPlain);
const Surface kLettering = makeSurface(0xE4D6AF, 0.69f, 0, 0.2f, shadingPlain);
const Surface kDoorFrame = makeSurface(0x2C3538, 0.6f, 0.4f, 0, shadingPlain);
const Surface kShutter = makeSurface(0x5A6E72, 0.66f, 0.3f, 0, shadingPlain);
const Surface kSlat = makeSurface(0x4C5F63, 0.7f, 0.3f, 0, shadingPlain);
const Surface kRail = makeSurface(0x2C3538, 0.55f, 0.45f, 0, shadingPlain);
const Surface kPlate = makeSurface(0xE4DFD0, 0.6f, 0.05f, 0, shadingPlain);
const Surface kPlateInk = makeSurface(0x2A3336, 0.6f, 0, 0, shadingPlain);
const Surface kHood = makeSurface(0x2C3538, 0.55f, 0.4f, 0, shadingPlain);
const Surface kLens = makeSurface(0xF1AC5F, 0.4f, 0, 1.2f, shadingPlain);

void addBox90(VertexList& list, Float3 centre, Float3 size, const Surface& surface) {
  addBox(list, centre, size, surface, kYaw);
}

// A roller shutter in its frame: slats, two guide rails and a number plate with three lines
// (the door number, then two shorter lines of text).
void addShutterDoor(VertexList& list, float z) {
  addBox90(list, {224.513f, 2.25f, z}, {3.54f, 3.7f, 0.097f}, kDoorFrame);
  addBox90(list, {224.587f, 2.21f, z}, {3.3f, 3.48f, 0.058f}, kShutter);
  for (int k = 0; k < 19; ++k) {
    // Slat 9 falls on the shutter's middle, so the rows run from 0.635 to 3.785 and stay inside
    // the shutter, which spans 0.47 to 3.95.
    const float y = 2.21f + 0.175f * static_cast<float>(k - 9);
    addBox90(list, {224.624f, y, z}, {3.24f, 0.03f, 0.018f}, kSlat);
  }
  for (float y : {1.0f, 3.34f}) addBox90(list, {224.64f, y, z}, {3.36f, 0.07f, 0.05f}, kRail);
  addBox90(list, {224.541f, 4.48f, z}, {1.14f, 0.42f, 0.096f}, kPlate);
  const float lines[3][2] = {{4.58f, 0.62f}, {4.46f, 0.86f}, {4.37f, 0.5f}};
  for (const auto& line : lines) {
    addBox90(list, {224.592f, line[0], z}, {line[1], 0.045f, 0.008f}, kPlateInk);
  }
}

}  // namespace

void addDockFacade(CityBuilder& builder) {
  VertexList& list = builder.vertices;
  addBox90(list, {224.447f, 3.05f, -110.5f}, {16.56f, 5.72f, 0.069f}, kCladding);
  addBox90(list, {224.509f, 5.36f, -110.5f}, {16.54f, 0.94f, 0.114f}, kSignBand);
  addBox90(list, {224.589f, 5.78f, -110.5f}, {16.43f, 0.078f, 0.07f}, kEdge);
  addBox90(list, {224.629f, 4.93f, -110.5f}, {16.43f, 0.105f, 0.14f}, kLitStrip);
  addSignText(builder, {224.589f, 5.34f, -110.5f}, {1, 0, 0}, "DARSENA SUR", kLettering, 0.075f);
  for (int i = 0; i < 4; ++i) {
    // Subtracting 1.5 centres the four doors: z runs -104.62, -108.54, -112.46, -116.38, leaving
    // 0.38 between frames 3.54 wide.
    addShutterDoor(list, -110.5f - 3.92f * (static_cast<float>(i) - 1.5f));
  }
  for (float d : {-5.9f, 0.0f, 5.9f}) {
    const float z = -110.5f - d;
    addBox90(list, {224.769f, 4.81f, z}, {0.47f, 0.15f, 0.41f}, kHood);
    // The lens reaches 3 mm up into the hood, so no gap shows, and its underside at 4.702 just
    // clears the number plates, which end at 4.69.
    addBox90(list, {224.848f, 4.72f, z}, {0.35f, 0.036f, 0.21f}, kLens);
    // The light sits below and in front of the lens, outside both boxes.
    builder.lamps.push_back({224.969f, 4.59f, z});
  }
}
