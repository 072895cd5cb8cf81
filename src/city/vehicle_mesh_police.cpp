// The police car's own details: the light bar, the flank livery, the bonnet emblem and the
// POLICÍA lettering on both doors.

#include <array>
#include <cstdint>

#include "city/vehicle_mesh_local.h"

namespace {

const Surface kBarBase{0.15f, 0.19f, 0.24f, 0.68f, 0, 0, shadingPlain};
const Surface kLensBlue{0.095f, 0.32f, 0.68f, 0.21f, 0.28f, 0, shadingPlain};
const Surface kLensRed{0.65f, 0.14f, 0.16f, 0.21f, 0.28f, 0, shadingPlain};
const Surface kFlankWhite{0.79f, 0.89f, 0.9f, 0.45f, 0.16f, 0, shadingPlain};
const Surface kTeal{0.29f, 0.73f, 0.65f, 0.54f, 0, 0, shadingPlain};
const Surface kLettering{0.1f, 0.17f, 0.25f, 0.46f, 0.32f, 0, shadingPlain};

void addLightBar(VertexList& list) {
  addChamferedPanel(list, {0, 1.475f, 0.075f}, {1.14f, 0.058f, 0.2f}, 0.022f, kBarBase);
  addChamferedPanel(list, {-0.29f, 1.535f, 0.075f}, {0.53f, 0.071f, 0.176f}, 0.014f, kLensBlue);
  addChamferedPanel(list, {0.29f, 1.535f, 0.075f}, {0.53f, 0.071f, 0.176f}, 0.014f, kLensRed);
  addChamferedPanel(list, {0, 1.531f, 0.075f}, {0.07f, 0.076f, 0.178f}, 0.01f, kBarBase);
}

void addFlanks(VertexList& list) {
  for (float s : {-1.0f, 1.0f}) {
    addBox(list, {0.969f * s, 0.605f, 0.082f}, {0.03f, 0.253f, 1.27f}, kFlankWhite);
    addBox(list, {0.967f * s, 0.445f, 0.064f}, {0.022f, 0.038f, 1.37f}, kTeal);
    addBox(list, {0.954f * s, 0.682f, 1.028f}, {0.033f, 0.051f, 0.18f}, kFlankWhite);
  }
  addBox(list, {0, 0.71f, 2.141f}, {0.6f, 0.047f, 0.019f}, kFlankWhite);
}

// A flat quad on the bonnet slope between z0 (front) and z1, half-widths w0 at z0 and w1 at z1,
// lifted off the paint by `lift` so stacked layers do not fight.
void addBonnetQuad(VertexList& list, float z0, float w0, float z1, float w1, float lift,
                   const Surface& surface) {
  auto on = [lift](float x, float z) {
    return Float3{x, 0.864f + 0.0811f * (z + 1.99f) + lift, z};
  };
  addQuad(list, on(-w0, z0), on(w0, z0), on(w1, z1), on(-w1, z1), {0, 0.997f, -0.081f}, surface);
}

// A shield pointing to the front: white rim, dark blue field, teal band across it.
void addEmblem(VertexList& list) {
  addBonnetQuad(list, -1.94f, 0.0f, -1.72f, 0.21f, 0.004f, kFlankWhite);
  addBonnetQuad(list, -1.72f, 0.21f, -1.37f, 0.21f, 0.004f, kFlankWhite);
  addBonnetQuad(list, -1.90f, 0.0f, -1.72f, 0.175f, 0.006f, kLettering);
  addBonnetQuad(list, -1.72f, 0.175f, -1.405f, 0.175f, 0.006f, kLettering);
  addBonnetQuad(list, -1.66f, 0.175f, -1.58f, 0.175f, 0.008f, kTeal);
}

// Glyph rows of P, O, L, I, C, I, A (bit 4 = leftmost column), drawn letter by letter.
constexpr std::array<std::array<std::uint8_t, 7>, 7> kPolicia = {{
    {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10},
    {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E},
    {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F},
    {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x1F},
    {0x0F, 0x10, 0x10, 0x10, 0x10, 0x10, 0x0F},
    {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x1F},
    {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11},
}};

// One lettering dot of side s at overall column c (6 per letter) and row r (0 = top).
void addDoorDot(VertexList& list, float s, int column, int row) {
  constexpr float kPitch = 0.021f, kHalf = 0.010563f;
  const float y = 0.658f - kPitch * static_cast<float>(row);
  const float z = 0.102f + s * (0.42f - kPitch * static_cast<float>(column));
  const float x = 0.985f * s;
  addQuad(list, {x, y - kHalf, z - kHalf}, {x, y - kHalf, z + kHalf}, {x, y + kHalf, z + kHalf},
          {x, y + kHalf, z - kHalf}, {s, 0, 0}, kLettering);
}

void addDoorLettering(VertexList& list, float s) {
  for (int i = 0; i < 7; ++i)
    for (int r = 0; r < 7; ++r)
      for (int k = 0; k < 5; ++k)
        if (kPolicia[static_cast<std::size_t>(i)][static_cast<std::size_t>(r)] & (1 << (4 - k)))
          addDoorDot(list, s, 6 * i + k, r);
  // The acute accent over the second I.
  addDoorDot(list, s, 33, -2);
  addDoorDot(list, s, 32, -1);
}

}  // namespace

void addPoliceDetails(VertexList& list) {
  addLightBar(list);
  addFlanks(list);
  addEmblem(list);
  for (float s : {-1.0f, 1.0f}) addDoorLettering(list, s);
}
