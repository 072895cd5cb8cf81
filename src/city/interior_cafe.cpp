// Café Miramar: tiled wall behind a long counter with its espresso machine and bread rolls,
// ceiling beams, three windows on the right wall, four tables under hanging lamps, two plants.

#include "city/interior_local.h"

namespace interior {
namespace {

const Surface kCounterGreen = rgb(53, 74, 72, 0.55f);
const Surface kCounterTop = rgb(215, 206, 193, 0.3f);
const Surface kDarkWood = rgb(110, 74, 54, 0.6f, 0, 0, shadingWood);
const Surface kSteel = rgb(146, 149, 141, 0.3f, 0.8f);
const Surface kBlackSteel = rgb(30, 31, 33, 0.4f, 0.7f);
const Surface kCup = rgb(240, 236, 228, 0.25f);

void addBeams(Room& room) {
  const Surface beam = rgb(104, 70, 50, 0.7f, 0, 0, shadingWood);
  for (float z : {-5.7f, -2.75f, 0.2f, 3.15f, 6.1f})
    box(room, {0, 3.59f, z}, {14, 0.23f, 0.26f}, beam);
}

void addWindows(Room& room) {
  for (float z : {-2.15f, 2.15f, 6.25f}) addWallWindow(room, 6.91f, z, kCounterGreen);
}

// Three group heads with a drip tray on the customers' side, steam wands, and cups warming on top.
void addEspressoMachine(Room& room) {
  const Float3 c{-3.75f, 1.48f, -4.97f};
  box(room, c, {1.3f, 0.59f, 0.61f}, kSteel);
  box(room, {c.x, 1.47f, -4.662f}, {1.22f, 0.16f, 0.006f}, kBlackSteel);
  for (int i = 0; i < 3; ++i) {
    const float x = c.x + 0.38f * static_cast<float>(i - 1);
    cylinder(room, {x, 1.3f, -4.62f}, 0.05f, 0.042f, 0.06f, kSteel, 16);
    box(room, {x, 1.245f, -4.6f}, {0.02f, 0.03f, 0.16f}, kBlackSteel);
  }
  box(room, {c.x, 1.2f, -4.6f}, {1.1f, 0.018f, 0.13f}, kBlackSteel);
  for (float s : {-1.0f, 1.0f})
    addBeam(room.builder, at(room, {c.x + 0.6f * s, 1.4f, -4.66f}),
            at(room, {c.x + 0.62f * s, 1.24f, -4.6f}), 0.014f, kSteel);
  for (int i = 0; i < 6; ++i)
    cylinder(room, {c.x - 0.45f + 0.18f * static_cast<float>(i), 1.816f, -4.97f}, 0.035f, 0.045f,
             0.08f, kCup, 14);
}

// Five rolls (7.4 x 5.2 x 12.6 cm) on a bread board raised on a low plinth.
void addBreadRolls(Room& room) {
  box(room, {1.96f, 1.24f, -4.7f}, {0.56f, 0.095f, 0.2f}, kDarkWood);
  box(room, {1.96f, 1.295f, -4.7f}, {0.62f, 0.018f, 0.24f}, rgb(168, 124, 82, 0.6f, 0, 0, shadingWood));
  for (int j = 0; j < 5; ++j)
    addEllipsoid(room.mesh.vertices,
                 at(room, {1.74f + 0.11f * static_cast<float>(j), 1.33f, -4.7f}),
                 {0.037f, 0.026f, 0.063f}, rgb(182, 117, 57, 0.8f), 12, 6);
}

// Cash register near the end of the counter: body, sloped display and a receipt slot.
void addRegister(Room& room) {
  box(room, {0.45f, 1.265f, -4.95f}, {0.38f, 0.14f, 0.34f}, kBlackSteel);
  box(room, {0.45f, 1.39f, -5.02f}, {0.3f, 0.13f, 0.04f}, rgb(40, 58, 56, 0.2f, 0, 0.6f));
  box(room, {0.45f, 1.342f, -4.85f}, {0.26f, 0.01f, 0.12f}, rgb(200, 200, 194, 0.5f));
}

void addCounter(Room& room) {
  box(room, {-1.2f, 0.55f, -4.8f}, {8.4f, 1.1f, 0.94f}, kCounterGreen);
  box(room, {-1.2f, 1.13f, -4.8f}, {8.65f, 0.125f, 1.2f}, kCounterTop);
  for (int i = 0; i < 22; ++i)
    box(room, {-5.22f + 0.383f * static_cast<float>(i), 0.52f, -4.31f}, {0.037f, 0.88f, 0.034f},
        kDarkWood);
  addEspressoMachine(room);
  addBreadRolls(room);
  addRegister(room);
  addInteriorFootprint(room, -1.2f, -4.8f, 8.4f, 0.94f);
}

void addSigns(Room& room) {
  addSignBoard(room, {2.46f, 2.575f, 0}, 4.3f, 0.95f, -room.hz, -7.714f, rgb(36, 62, 52, 0.6f));
  const Surface letters = rgb(240, 226, 190, 0.4f, 0, 1.1f);
  sign(room, {2.46f, 2.76f, -7.708f}, {0, 0, 1}, "CAFE MIRAMAR", letters, 0.055f);
  sign(room, {2.46f, 2.28f, -7.708f}, {0, 0, 1}, "CAFE  TOSTADAS", letters, 0.032f);
}

}  // namespace

void buildCafe(Room& room) {
  addRoomShell(room, room.h, rgb(194, 166, 137, 0.55f, 0, 0, shadingTiles),
               rgb(225, 210, 181, 0.85f, 0, 0, shadingPlaster), rgb(192, 171, 145, 0.9f, 0, 0, shadingPlaster),
               rgb(110, 74, 54, 0.6f, 0, 0, shadingWood));
  addTiledWall(room, -7.83f);
  addBeams(room);
  addWindows(room);
  addCounter(room);
  for (float x : {-3.0f, 3.0f}) {
    for (float z : {-2.1f, 3.28f}) {
      addCafeTable(room, x, z);
      addInteriorFootprint(room, x, z, 1.23f, 1.23f);
    }
  }
  addPottedPlant(room, 6.1f, 6.7f, 1.2f);
  addInteriorFootprint(room, 6.1f, 6.7f, 0.67f, 0.67f);
  addPottedPlant(room, -6.18f, 5.8f, 1.3f);
  addInteriorFootprint(room, -6.18f, 5.8f, 0.67f, 0.67f);
  for (float x : {-3.3f, 3.3f}) {
    addHangingLamp(room, x, -2.45f, room.h, 1, 0.76f, 0.48f, 4.3f);
    addHangingLamp(room, x, 3.55f, room.h, 1, 0.8f, 0.58f, 4.0f);
  }
  addSigns(room);
}

}  // namespace interior
