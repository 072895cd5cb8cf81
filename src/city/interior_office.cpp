// Oficina de la Dársena: a reception desk with its name plaque, filing cabinets by the back
// wall, a waiting sofa, two plants, windows on the left wall, a harbour chart on the right, a
// notice board and a clock on the back wall.

#include <cmath>

#include "city/interior_local.h"

namespace interior {
namespace {

const Surface kDeskWood = rgb(150, 112, 78, 0.55f, 0, 0, shadingWood);
const Surface kDeskTop = rgb(214, 208, 196, 0.35f);
const Surface kTeal = rgb(40, 92, 84, 0.5f);
const Surface kBrassLetters = rgb(236, 224, 186, 0.35f, 0.6f, 0.6f);
const Surface kCabinet = rgb(120, 132, 128, 0.45f, 0.4f);
const Surface kDark = rgb(32, 36, 38, 0.5f, 0.2f);
const Surface kChrome = rgb(170, 176, 182, 0.3f, 0.8f);
const Surface kLeather = rgb(96, 58, 40, 0.55f);

// On the attendant's side of the desk top: monitor, keyboard, telephone and a stack of forms.
void addDeskItems(Room& room) {
  box(room, {-2.1f, 1.09f, -3.45f}, {0.22f, 0.02f, 0.18f}, kDark);
  box(room, {-2.1f, 1.2f, -3.45f}, {0.04f, 0.2f, 0.04f}, kDark);
  box(room, {-2.1f, 1.42f, -3.43f}, {0.56f, 0.34f, 0.03f}, kDark);
  box(room, {-2.1f, 1.42f, -3.447f}, {0.52f, 0.3f, 0.004f}, rgb(70, 110, 130, 0.15f, 0, 0.7f));
  box(room, {-2.1f, 1.092f, -3.8f}, {0.46f, 0.018f, 0.15f}, kDark);
  box(room, {-0.9f, 1.11f, -3.7f}, {0.2f, 0.06f, 0.22f}, kDark);
  box(room, {-0.4f, 1.095f, -3.55f}, {0.22f, 0.03f, 0.3f}, rgb(238, 236, 228, 0.8f), 0.12f);
}

void addReceptionDesk(Room& room) {
  const Float3 c{-1.52f, 0, -3.54f};
  box(room, c + Float3{0, 0.04f, 0}, {5.1f, 0.08f, 0.95f}, kDark);
  box(room, c + Float3{0, 0.555f, 0}, {5.2f, 0.95f, 1.02f}, kDeskWood);
  box(room, c + Float3{0, 1.055f, 0.04f}, {5.3f, 0.05f, 1.1f}, kDeskTop);
  // Name plaque on the front, the lettering just proud of it.
  box(room, {-1.52f, 0.5f, -2.99f}, {1.5f, 0.3f, 0.08f}, kTeal);
  sign(room, {-1.52f, 0.5f, -2.937f}, {0, 0, 1}, "DARSENA", kBrassLetters, 0.031f);
  addDeskItems(room);
  addInteriorFootprint(room, c.x, c.z, 5.2f, 1.02f);
}

void addFilingCabinet(Room& room, float x) {
  const float z = -6.59f;
  box(room, {x, 0.66f, z}, {0.9f, 1.32f, 0.7f}, kCabinet);
  for (int i = 0; i < 4; ++i) {
    const float y = 0.17f + 0.32f * static_cast<float>(i);
    box(room, {x, y, z + 0.351f}, {0.84f, 0.28f, 0.004f}, rgb(132, 144, 140, 0.4f, 0.4f));
    box(room, {x, y + 0.07f, z + 0.365f}, {0.2f, 0.025f, 0.03f}, kChrome);
  }
  addInteriorFootprint(room, x, z, 0.95f, 0.75f);
}

// Three-seat sofa along x with its back on the +z side, facing the desk.
void addSofa(Room& room) {
  const Float3 c{4.78f, 0, 0.4f};
  box(room, c + Float3{0, 0.2f, -0.02f}, {2.4f, 0.3f, 0.64f}, kLeather);
  for (int i = 0; i < 3; ++i)
    box(room, c + Float3{-0.72f + 0.72f * static_cast<float>(i), 0.41f, -0.05f},
        {0.7f, 0.12f, 0.56f}, rgb(112, 70, 48, 0.6f));
  box(room, c + Float3{0, 0.66f, 0.26f}, {2.4f, 0.62f, 0.16f}, kLeather);
  for (float s : {-1.0f, 1.0f})
    box(room, c + Float3{1.16f * s, 0.33f, -0.02f}, {0.16f, 0.56f, 0.64f}, kLeather);
  for (float sx : {-1.1f, 1.1f})
    for (float sz : {-0.28f, 0.26f})
      box(room, c + Float3{sx, 0.025f, sz}, {0.05f, 0.05f, 0.05f}, kDark);
  addInteriorFootprint(room, c.x, c.z, 2.49f, 0.73f);
}

// A framed chart of the harbour on the right wall: sea, quay and the pier in paint.
void addHarbourChart(Room& room) {
  const float x = room.hx - 0.02f;
  box(room, {x, 1.75f, -1.4f}, {0.04f, 0.9f, 1.3f}, kDeskWood);
  box(room, {x - 0.021f, 1.75f, -1.4f}, {0.004f, 0.8f, 1.2f}, rgb(76, 122, 150, 0.7f));
  box(room, {x - 0.024f, 1.75f, -1.62f}, {0.004f, 0.8f, 0.62f}, rgb(214, 200, 164, 0.8f));
  box(room, {x - 0.026f, 1.55f, -1.15f}, {0.004f, 0.06f, 0.42f}, rgb(214, 200, 164, 0.8f));
}

// A thin quad on the clock face from radius `from` to `to` along the angle (radians from 3 o'clock,
// counter-clockwise as seen from the room).
void addClockStroke(Room& room, Float3 face, float angle, float from, float to, float halfWidth) {
  const Float3 along{std::cos(angle), std::sin(angle), 0};
  const Float3 side{-along.y * halfWidth, along.x * halfWidth, 0};
  const Float3 lift{0, 0, 0.007f};
  const Float3 a = face + lift + along * from, b = face + lift + along * to;
  addQuad(room.mesh.vertices, a - side, a + side, b + side, b - side, {0, 0, 1}, kDark);
}

// On the back wall: a cork notice board with pinned papers, and a wall clock at ten past ten.
void addNoticeBoardAndClock(Room& room) {
  const float wall = -room.hz;
  box(room, {2.2f, 1.65f, wall + 0.012f}, {1.48f, 0.98f, 0.024f}, kDeskWood);
  box(room, {2.2f, 1.65f, wall + 0.028f}, {1.4f, 0.9f, 0.012f}, rgb(176, 134, 88, 0.95f));
  const struct {
    float x, y, w, h;
    int shade;
  } papers[] = {{1.75f, 1.8f, 0.21f, 0.28f, 238},
                {2.05f, 1.72f, 0.21f, 0.28f, 226},
                {2.45f, 1.84f, 0.15f, 0.2f, 244},
                {2.7f, 1.5f, 0.21f, 0.28f, 232},
                {1.9f, 1.42f, 0.28f, 0.18f, 240}};
  for (const auto& p : papers) {
    box(room, {p.x, p.y, wall + 0.036f}, {p.w, p.h, 0.003f},
        rgb(p.shade, p.shade, p.shade - 18, 0.9f));
    box(room, {p.x, p.y + p.h / 2 - 0.02f, wall + 0.04f}, {0.012f, 0.012f, 0.006f},
        rgb(190, 40, 36, 0.4f));
  }
  const Float3 face = at(room, {0.4f, 2.35f, wall + 0.05f});
  addChamferedPanel(room.mesh.vertices, face - Float3{0, 0, 0.025f}, {0.36f, 0.36f, 0.04f}, 0.1f,
                    kDark);
  addChamferedPanel(room.mesh.vertices, face, {0.31f, 0.31f, 0.01f}, 0.088f,
                    rgb(240, 238, 230, 0.4f));
  // Hour ticks, then the hands: the hour hand towards ten, the minute hand towards two.
  for (int hour = 0; hour < 12; ++hour)
    addClockStroke(room, face, static_cast<float>(hour) * 0.5236f, 0.118f, 0.138f, 0.004f);
  addClockStroke(room, face, 2.618f, 0, 0.08f, 0.006f);
  addClockStroke(room, face, 0.524f, 0, 0.12f, 0.005f);
}

void addSigns(Room& room) {
  addSignBoard(room, {-2.91f, 2.75f, 0}, 2.1f, 0.42f, -room.hz, -7.082f, kTeal);
  sign(room, {-2.91f, 2.75f, -7.076f}, {0, 0, 1}, "DUV IZEZUZE", kBrassLetters, 0.027f);
}

}  // namespace

void buildOffice(Room& room) {
  addRoomShell(room, room.h, rgb(185, 181, 165, 0.5f, 0, 0, shadingTiles), rgb(225, 215, 193, 0.85f, 0, 0, shadingPlaster),
               rgb(209, 203, 185, 0.9f, 0, 0, shadingPlaster), rgb(75, 98, 93, 0.55f));
  addReceptionDesk(room);
  addFilingCabinet(room, -5.55f);
  addFilingCabinet(room, -4.5f);
  addSofa(room);
  addPottedPlant(room, -5.61f, 4.83f, 1.23f);
  addInteriorFootprint(room, -5.61f, 4.83f, 0.67f, 0.67f);
  addPottedPlant(room, 5.68f, 5.67f, 1);
  addInteriorFootprint(room, 5.68f, 5.67f, 0.67f, 0.67f);
  for (float z : {-1.9f, 2.6f}) addWallWindow(room, -(room.hx - 0.09f), z, kTeal);
  addHarbourChart(room);
  addNoticeBoardAndClock(room);
  addSigns(room);
  for (float x : {-3.44f, 3.44f}) {
    addStripFixture(room, x, -3.72f, 3.15f, 0.94f, 0.96f, 1, 4.7f);
    addStripFixture(room, x, 3.3f, 3.15f, 1, 0.87f, 0.71f, 4.4f);
  }
}

}  // namespace interior
