// Taller Sur: a two-post car lift over a marked bay in front of a roller door, the service
// counter, shelving and a workbench along the back wall, a tyre stack and a rolling tool chest,
// under strip lights.

#include "city/interior_local.h"

namespace interior {
namespace {

const Surface kLiftBlue = rgb(40, 78, 132, 0.5f, 0.4f);
const Surface kWarningYellow = rgb(226, 182, 38, 0.6f, 0, 0, shadingScuffedPaint);
const Surface kShelfSteel = rgb(96, 104, 110, 0.5f, 0.5f);
const Surface kBenchWood = rgb(150, 118, 82, 0.7f, 0, 0, shadingWood);
const Surface kRubber = rgb(26, 28, 30, 0.92f);
const Surface kToolRed = rgb(168, 32, 30, 0.35f, 0.3f);
const Surface kChrome = rgb(163, 171, 181, 0.3f, 0.8f);

void addLift(Room& room) {
  for (float x : {-6.58f, -2.23f}) {
    box(room, {x, 1.68f, 0.6f}, {0.28f, 3.36f, 0.37f}, kLiftBlue);
    box(room, {x, 0.9f, 0.6f}, {0.29f, 0.12f, 0.38f}, kWarningYellow);
    box(room, {x, 1.3f, 0.6f + 0.19f}, {0.12f, 0.2f, 0.05f}, rgb(44, 46, 50, 0.5f, 0.3f));
    addInteriorFootprint(room, x, 0.6f, 0.28f, 0.37f);
  }
  box(room, {-4.405f, 3.44f, 0.6f}, {4.63f, 0.16f, 0.22f}, kLiftBlue);
  // The painted bay between the posts, flat on the floor.
  const float y = 0.004f, w = 0.08f;
  box(room, {-4.405f, y, -2.0f}, {3.8f, 0.008f, w}, kWarningYellow);
  box(room, {-4.405f, y, 3.2f}, {3.8f, 0.008f, w}, kWarningYellow);
  box(room, {-6.265f, y, 0.6f}, {w, 0.008f, 5.2f}, kWarningYellow);
  box(room, {-2.545f, y, 0.6f}, {w, 0.008f, 5.2f}, kWarningYellow);
}

void addServiceCounter(Room& room) {
  box(room, {0, 0.5f, -6.92f}, {1.36f, 1.0f, 0.62f}, rgb(70, 80, 86, 0.5f, 0.3f));
  box(room, {0, 1.025f, -6.92f}, {1.46f, 0.05f, 0.72f}, kBenchWood);
  box(room, {-0.3f, 1.12f, -7.05f}, {0.36f, 0.14f, 0.28f}, rgb(36, 38, 42, 0.4f, 0.3f));
  box(room, {0.35f, 1.056f, -6.85f}, {0.3f, 0.012f, 0.22f}, rgb(232, 230, 222, 0.8f));
  addInteriorFootprint(room, 0, -6.92f, 1.36f, 0.62f);
}

// Tyre lying flat: the tread ring and, slightly taller, the dark bore.
void addTyre(Room& room, Float3 centre, float radius) {
  cylinder(room, centre, radius, radius, 0.21f, kRubber, 24);
  cylinder(room, centre, 0.55f * radius, 0.55f * radius, 0.214f, rgb(10, 10, 11, 0.95f), 20);
}

// Steel shelving against the wall with tyres, cans and boxes, and a workbench in front of it.
void addBackWall(Room& room) {
  const float z = -8.8f;
  for (int i = 0; i < 5; ++i)
    box(room, {1.77f + 1.3f * static_cast<float>(i), 1.1f, z}, {0.05f, 2.2f, 0.5f}, kShelfSteel);
  for (float y : {0.35f, 1.15f, 1.95f}) box(room, {4.37f, y, z}, {5.3f, 0.03f, 0.5f}, kShelfSteel);
  for (int i = 0; i < 4; ++i)
    addTyre(room, {2.1f + 0.62f * static_cast<float>(i), 1.27f, z}, 0.22f);
  for (int i = 0; i < 6; ++i) {
    const Surface can = i % 2 == 0 ? kToolRed : kWarningYellow;
    cylinder(room, {4.8f + 0.3f * static_cast<float>(i), 1.31f, z}, 0.09f, 0.09f, 0.29f, can, 14);
  }
  for (int i = 0; i < 4; ++i)
    box(room, {2.2f + 1.3f * static_cast<float>(i), 2.12f, z}, {0.7f, 0.32f, 0.42f},
        rgb(168, 128, 84, 0.9f));
  box(room, {4.38f, 0.91f, -8.08f}, {5.3f, 0.06f, 0.8f}, kBenchWood);
  for (float x : {1.8f, 6.96f})
    for (float bz : {-8.42f, -7.74f}) box(room, {x, 0.44f, bz}, {0.06f, 0.88f, 0.06f}, kShelfSteel);
  box(room, {4.38f, 0.2f, -8.08f}, {5.2f, 0.03f, 0.7f}, kShelfSteel);
  box(room, {6.3f, 1.0f, -7.82f}, {0.2f, 0.12f, 0.16f}, rgb(60, 90, 120, 0.4f, 0.6f));  // vice
  addInteriorFootprint(room, 4.38f, -8.36f, 5.42f, 1.42f);
}

void addTyreStacks(Room& room) {
  for (int stack = 0; stack < 2; ++stack) {
    const float x = 6.52f + (stack == 0 ? -0.36f : 0.36f);
    for (int i = 0; i < 4 - stack; ++i)
      addTyre(room, {x, 0.105f + 0.21f * static_cast<float>(i), 2.5f}, 0.34f);
  }
  addInteriorFootprint(room, 6.52f, 2.5f, 1.44f, 1.05f);
}

// A red rolling tool chest with its drawers facing the room's entrance (+z).
void addToolChest(Room& room) {
  const Float3 c{5.64f, 0, -3.08f};
  box(room, c + Float3{0, 0.56f, 0}, {1.3f, 0.92f, 0.6f}, kToolRed);
  box(room, c + Float3{0, 1.22f, -0.05f}, {1.2f, 0.4f, 0.48f}, kToolRed);
  for (int i = 0; i < 5; ++i) {
    const float y = 0.22f + 0.17f * static_cast<float>(i);
    box(room, c + Float3{0, y, 0.301f}, {1.24f, 0.008f, 0.004f}, rgb(60, 14, 14, 0.5f));
    box(room, c + Float3{0, y + 0.1f, 0.31f}, {0.5f, 0.02f, 0.02f}, kChrome);
  }
  for (float sx : {-0.58f, 0.58f})
    for (float sz : {-0.24f, 0.24f})
      cylinder(room, c + Float3{sx, 0.05f, sz}, 0.05f, 0.05f, 0.1f, kRubber, 12);
  addInteriorFootprint(room, c.x, c.z, 1.41f, 0.94f);
}

// The roller door cars come in by, in the front wall in line with the lift bay: slatted
// curtain, guide rails, the drum housing above and a pull handle.
void addRollerDoor(Room& room) {
  const float x = -4.4f, z = room.hz - 0.03f, width = 3.4f, height = 3.2f;
  const Surface curtain = rgb(150, 158, 162, 0.45f, 0.5f);
  box(room, {x, height / 2, z}, {width, height, 0.06f}, curtain);
  for (int i = 0; i < 26; ++i)
    box(room, {x, 0.12f + 0.12f * static_cast<float>(i), z - 0.036f},
        {width - 0.04f, 0.014f, 0.012f}, rgb(122, 130, 134, 0.5f, 0.5f));
  for (float s : {-1.0f, 1.0f})
    box(room, {x + s * (width / 2 + 0.05f), (height + 0.1f) / 2, z - 0.03f},
        {0.1f, height + 0.1f, 0.12f}, kShelfSteel);
  box(room, {x, height + 0.25f, z - 0.16f}, {width + 0.3f, 0.5f, 0.38f}, kShelfSteel);
  box(room, {x, 0.06f, z - 0.05f}, {width, 0.06f, 0.04f}, kWarningYellow);
  box(room, {x, 1.0f, z - 0.06f}, {0.3f, 0.04f, 0.04f}, kChrome);
}

void addSigns(Room& room) {
  addSignBoard(room, {-3.36f, 2.82f, 0}, 4.4f, 0.92f, -room.hz, -9.098f, rgb(40, 46, 52, 0.6f));
  sign(room, {-3.36f, 2.92f, -9.092f}, {0, 0, 1}, "TALLER SUR", rgb(244, 180, 60, 0.4f, 0, 1.2f),
       0.067f);
  sign(room, {-3.36f, 2.59f, -9.092f}, {0, 0, 1}, "DUV IZEZUZE", rgb(222, 226, 230, 0.4f, 0, 0.9f),
       0.032f);
}

}  // namespace

void buildWorkshop(Room& room) {
  addRoomShell(room, room.h, rgb(128, 126, 120, 0.8f, 0, 0, shadingPlaster), rgb(196, 190, 176, 0.85f, 0, 0, shadingBrickPlaster),
               rgb(150, 150, 146, 0.9f, 0, 0, shadingPlaster), rgb(58, 70, 76, 0.6f));
  addLift(room);
  addServiceCounter(room);
  addBackWall(room);
  addTyreStacks(room);
  addToolChest(room);
  addRollerDoor(room);
  addSigns(room);
  for (float x : {-4.4f, 4.4f}) {
    addStripFixture(room, x, -4.64f, 4.11f, 0.82f, 0.92f, 1, 6.4f);
    addStripFixture(room, x, 3.65f, 4.15f, 0.9f, 0.97f, 1, 5.9f);
  }
}

}  // namespace interior
