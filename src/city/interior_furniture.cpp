// Furniture shared by the rooms: café tables with their chairs, potted plants, hanging lamps,
// ceiling strip lights, the glazed tile wall and sign boards.

#include <cmath>
#include <numbers>

#include "city/interior_local.h"

namespace interior {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

const Surface kIron = rgb(34, 35, 37, 0.5f, 0.6f);
const Surface kMarble = rgb(232, 226, 214, 0.3f);
const Surface kBrass = rgb(158, 133, 84, 0.35f, 0.8f);
const Surface kChairWood = rgb(112, 74, 50, 0.62f, 0, 0, shadingWood);
const Surface kLampShade = rgb(38, 44, 42, 0.45f, 0.5f);
const Surface kFixture = rgb(200, 202, 204, 0.5f, 0.3f);

// A point of a piece turned by yaw about its own centre, relative to the room.
Float3 turned(Float3 centre, Float3 local, float yaw) { return centre + rotateYaw(local, yaw); }

// A bistro chair standing at centre, facing along yaw (seat forward towards -z locally).
void addChair(Room& room, Float3 centre, float yaw) {
  // The seat is round and needs no yaw. It spans heights 0.435 to 0.475, so the legs ending at
  // 0.44 and the back posts starting at 0.47 are both sunk into it.
  cylinder(room, centre + Float3{0, 0.455f, 0}, 0.2f, 0.2f, 0.04f, kChairWood, 20);
  for (float sx : {-1.0f, 1.0f}) {
    for (float sz : {-1.0f, 1.0f}) {
      const Float3 top = turned(centre, {0.13f * sx, 0.44f, 0.13f * sz}, yaw);
      const Float3 foot = turned(centre, {0.15f * sx, 0, 0.15f * sz}, yaw);
      addBeam(room.builder, at(room, foot), at(room, top), 0.026f, kChairWood);
    }
    const Float3 seatBack = turned(centre, {0.14f * sx, 0.47f, 0.16f}, yaw);
    const Float3 backTop = turned(centre, {0.15f * sx, 0.9f, 0.2f}, yaw);
    addBeam(room.builder, at(room, seatBack), at(room, backTop), 0.024f, kChairWood);
  }
  // The posts lean back from z 0.16 to 0.2, and the two rails follow that slope: 0.19 at height
  // 0.86, 0.178 at 0.7.
  box(room, turned(centre, {0, 0.86f, 0.19f}, yaw), {0.34f, 0.08f, 0.025f}, kChairWood, yaw);
  box(room, turned(centre, {0, 0.7f, 0.178f}, yaw), {0.3f, 0.035f, 0.02f}, kChairWood, yaw);
}

}  // namespace

// Footprint 1.23 square: the chairs are tucked in on a diagonal so that they stay inside it
// while their backs clear the table top.
void addCafeTable(Room& room, float x, float z) {
  // Draws the table and two chairs only; the caller registers the obstacle with
  // addInteriorFootprint.
  const Float3 c{x, 0, z};
  cylinder(room, c + Float3{0, 0.02f, 0}, 0.27f, 0.22f, 0.04f, kIron, 24);
  cylinder(room, c + Float3{0, 0.395f, 0}, 0.04f, 0.04f, 0.71f, kIron, 12);
  cylinder(room, c + Float3{0, 0.715f, 0}, 0.09f, 0.14f, 0.03f, kIron, 16);
  cylinder(room, c + Float3{0, 0.75f, 0}, 0.63f, 0.63f, 0.04f, kMarble, 32);
  // Wider than the marble by 6 mm but 1 cm thinner, so only a brass band shows around the edge.
  cylinder(room, c + Float3{0, 0.75f, 0}, 0.636f, 0.636f, 0.03f, kBrass, 32);
  const float diagonal = x < 0 ? 1.0f : -1.0f;  // mirror the pairs on the two sides of the room
  for (float s : {-1.0f, 1.0f}) {
    const float ux = s * 0.7071f, uz = s * diagonal * 0.7071f;
    // The chair centre is 0.47 out and its back top another 0.2, giving 0.67, just past the 0.636
    // rim.
    const Float3 chair = c + Float3{0.47f * ux, 0, 0.47f * uz};
    // This yaw turns local +z, the chair's back, away from the table, so the seat faces it. For ux
    // = uz = 0.7071 it is a quarter of pi.
    addChair(room, chair, std::atan2(ux, uz));
  }
}

// The scale applies to nearly every dimension, but the soil disc keeps its 0.012 thickness. No
// footprint is added here; callers add their own.
void addPottedPlant(Room& room, float x, float z, float scale) {
  const float k = scale;
  const Float3 c{x, 0, z};
  cylinder(room, c + Float3{0, 0.19f * k, 0}, 0.16f * k, 0.22f * k, 0.38f * k,
           rgb(176, 98, 62, 0.8f), 20);
  cylinder(room, c + Float3{0, 0.383f * k, 0}, 0.235f * k, 0.235f * k, 0.045f * k,
           rgb(160, 86, 54, 0.75f), 20);
  cylinder(room, c + Float3{0, 0.4f * k, 0}, 0.2f * k, 0.2f * k, 0.012f, rgb(58, 43, 32, 0.95f),
           20);
  const Surface stem = rgb(70, 86, 48, 0.7f);
  const Surface leaves[2] = {rgb(62, 112, 58, 0.7f, 0, 0, shadingMottled), rgb(84, 130, 66, 0.7f, 0, 0, shadingMottled)};
  // Stem base and tips are made world positions here because addBeam and addEllipsoid do not add
  // the room origin.
  const Float3 base = at(room, c + Float3{0, 0.4f * k, 0});
  for (int i = 0; i < 6; ++i) {
    // Golden-angle spread so the clusters never line up.
    const float a = static_cast<float>(i) * 2.39996f;
    // Radii cycle through 0.09, 0.115 and 0.14 while heights alternate between 0.58 and 0.64, all
    // times k.
    const float r = (0.09f + 0.025f * static_cast<float>(i % 3)) * k;
    const Float3 tip =
        at(room, c + Float3{r * std::cos(a), (0.58f + 0.06f * static_cast<float>(i % 2)) * k,
                            r * std::sin(a)});
    addBeam(room.builder, base, tip, 0.012f * k, stem);
    addEllipsoid(room.mesh.vertices, tip, {0.12f * k, 0.15f * k, 0.12f * k}, leaves[i % 2], 10, 6);
  }
  // A last cluster on the axis fills the gap in the middle of the ring.
  addEllipsoid(room.mesh.vertices, at(room, c + Float3{0, 0.74f * k, 0}),
               {0.15f * k, 0.17f * k, 0.15f * k}, leaves[0], 10, 6);
}

void addHangingLamp(Room& room, float x, float z, float ceiling, float red, float green, float blue,
                    float intensity) {
  cylinder(room, {x, ceiling - 0.02f, z}, 0.07f, 0.07f, 0.04f, kLampShade, 12);
  // The cable runs from 0.04 to 0.605 below the ceiling, exactly from the canopy's underside to
  // the shade's top; change one length and the others must follow.
  box(room, {x, ceiling - 0.3225f, z}, {0.012f, 0.565f, 0.012f}, kLampShade);
  cylinder(room, {x, ceiling - 0.73f, z}, 0.41f, 0.16f, 0.25f, kLampShade, 24);
  cylinder(room, {x, ceiling - 0.864f, z}, 0.34f, 0.34f, 0.012f, rgb(255, 228, 170, 0.4f, 0, 3.2f),
           24);
  // The light sits 8 cm below the glowing disc's lower face, clear of the lamp's own geometry. It
  // stays room-relative because addRoomLight adds the origin, whereas lightPoints needs at().
  const Float3 light{x, ceiling - 0.95f, z};
  addRoomLight(room, light, red, green, blue, intensity);
  room.mesh.lightPoints.push_back(at(room, light));
}

void addStripFixture(Room& room, float x, float z, float lightY, float red, float green, float blue,
                     float intensity) {
  // The body is placed from the light upwards, which leaves the point light about 5 cm below the
  // glowing strip.
  const float y = lightY + 0.16f;
  box(room, {x, y, z}, {1.82f, 0.17f, 0.38f}, kFixture);
  const Surface glow{red, green, blue, 0.3f, 0, 3.3f, shadingPlain};
  box(room, {x, y - 0.085f, z}, {1.65f, 0.052f, 0.25f}, glow);
  // Space between the body's top and the ceiling, filled by two rods. In the workshop, lightY 4.11
  // gives 4.7 - 4.355 = 0.345; at 2 cm or less the rods are left out.
  const float gap = room.h - (y + 0.085f);
  if (gap > 0.02f)
    for (float s : {-1.0f, 1.0f})
      box(room, {x + 0.7f * s, room.h - gap / 2, z}, {0.014f, gap, 0.014f}, kFixture);
  addRoomLight(room, {x, lightY, z}, red, green, blue, intensity);
}

void addTiledWall(Room& room, float z) {
  box(room, {0, 0.91f, z}, {13.88f, 1.42f, 0.039f}, rgb(214, 210, 198, 0.85f, 0, 0, shadingPlaster));
  const Surface tiles[2] = {rgb(236, 228, 206, 0.18f), rgb(118, 138, 150, 0.18f)};
  for (int r = 0; r < 4; ++r) {
    for (int i = 0; i < 39; ++i) {
      // Columns run from -19 to 19 and rows from -1.5 to 1.5, centring the grid on the backing.
      // The 0.348 pitch leaves 19 mm joints around 0.329 tiles, which sink 2 mm into the backing
      // and face +z.
      const Float3 centre{(static_cast<float>(i) - 19) * 0.348f,
                          0.91f + (static_cast<float>(r) - 1.5f) * 0.348f, z + 0.0235f};
      box(room, centre, {0.329f, 0.329f, 0.012f}, tiles[(i + r) % 2]);
    }
  }
}

void addWallWindow(Room& room, float x, float z, const Surface& frame) {
  const float yaw = x > 0 ? -kPi / 2 : kPi / 2;  // local +z points into the room
  const Float3 c{x, 1.92f, z};
  // Turns both the offset and the box, so pieces are laid out as if the window faced +z.
  auto piece = [&](Float3 local, Float3 size, const Surface& surface) {
    box(room, c + rotateYaw(local, yaw), size, surface, yaw);
  };
  // Frame, pane and bars share one centre plane and differ in depth, 0.15, 0.181 and 0.2, so each
  // shows in front of the one before.
  piece({}, {1.92f, 1.72f, 0.15f}, frame);
  piece({}, {1.74f, 1.54f, 0.181f}, rgb(150, 172, 182, 0.08f, 0, 0, shadingWindow));
  piece({}, {0.05f, 1.54f, 0.2f}, frame);
  piece({0, 0.28f, 0}, {1.74f, 0.05f, 0.2f}, frame);
  piece({0, -0.89f, 0.105f}, {2, 0.119f, 0.39f}, rgb(214, 205, 190, 0.5f));
}

void addSignBoard(Room& room, Float3 centre, float width, float height, float back, float front,
                  const Surface& surface) {
  // centre.z is ignored: the depth comes from back and front, and front must be the larger. For
  // the café, -7.9 and -7.714 give a board 0.186 deep, with letters 6 mm before it.
  box(room, {centre.x, centre.y, (back + front) / 2}, {width, height, front - back}, surface);
}

}  // namespace interior
