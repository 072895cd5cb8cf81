// The three interiors: the common room shell and its helpers, the shared furniture, and the
// café, the workshop and the office.

#include <cmath>
#include <numbers>

#include "city/city_local.h"

// ----------------------------------------------------------------------------------------------
// Building an interior: the common room shell with its exit door, and the helpers the three
// room builders share.

namespace interior {

// Builds one of three furnished rooms as a mesh, together with its obstacles and lights.
// buildInterior creates the empty mesh and a Room that refers to it, then hands the Room to the
// builder chosen by index; that builder raises the shell first and adds furniture through small
// helpers. Furniture is described relative to the room's origin, with the floor at y = 0 and the
// exit door in the +z wall, and is shifted to world coordinates as it is emitted.
// interiorCollision afterwards takes the obstacles from the finished mesh. Drawing and blocking
// are separate, so an object without an addInteriorFootprint call can be walked through.
Surface rgb(int r, int g, int b, float roughness, float metalness, float emission, float type) {
  return {static_cast<float>(r) / 255.0f,
          static_cast<float>(g) / 255.0f,
          static_cast<float>(b) / 255.0f,
          roughness,
          metalness,
          emission,
          type};
}

// The one place where a room-relative point becomes a world point. Calls that bypass box, cylinder
// and sign, such as addBeam, addEllipsoid and addQuad, expect world points and need this applied
// exactly once.
Float3 at(const Room& room, Float3 offset) { return room.origin + offset; }

// The yaw turns the box about its own centre only. A part of a larger turned piece must have its
// centre rotated by the caller as well, as addChair and addWallWindow do.
void box(Room& room, Float3 centre, Float3 size, const Surface& surface, float yaw) {
  addBox(room.mesh.vertices, at(room, centre), size, surface, yaw);
}

void cylinder(Room& room, Float3 centre, float bottomRadius, float topRadius, float height,
              const Surface& surface, int segments) {
  addFrustum(room.mesh.vertices, at(room, centre), bottomRadius, topRadius, height, surface,
             segments);
}

void sign(Room& room, Float3 anchor, Float3 facing, SignText text, const Surface& surface,
          float pitch) {
  addSignText(room.builder, at(room, anchor), facing, text, surface, pitch);
}

void addRoomLight(Room& room, Float3 offset, float red, float green, float blue, float intensity) {
  // The light array has a fixed size; once it is full further lights are dropped silently, while
  // the fixture's mesh is still drawn.
  if (room.lightCount >= static_cast<int>(room.mesh.roomLights.size())) return;
  room.mesh.roomLights[static_cast<std::size_t>(room.lightCount++)] =
      RoomLight{at(room, offset), red, green, blue, intensity};
}

// Takes the centre relative to the room and the full width and depth, and stores a world
// rectangle, the frame in which positions are tested.
void addInteriorFootprint(Room& room, float x, float z, float width, float depth) {
  addFootprint(room.builder, room.origin.x + x, room.origin.z + z, width, depth);
}

namespace {

void addExitDoor(Room& room, const Surface& trim) {
  // Centre plane of the frame, which is 0.178 deep and so ends 3 mm short of the wall's inner face
  // at hz. The room lies towards -z, so every later part subtracts more to come nearer the viewer:
  // leaf, glass, then handle.
  const float f = room.hz - 0.092f;
  box(room, {0, 1.26f, f}, {1.6f, 2.52f, 0.178f}, trim);
  box(room, {0, 1.16f, f - 0.096f}, {1.38f, 2.32f, 0.055f}, rgb(44, 57, 54, 0.6f));
  box(room, {0, 1.63f, f - 0.13f}, {1.02f, 0.77f, 0.028f}, rgb(77, 98, 108, 0.12f, 0, 0, shadingMirror));
  box(room, {0.52f, 0.96f, f - 0.162f}, {0.075f, 0.26f, 0.066f}, rgb(186, 171, 138, 0.3f, 0.8f));
  box(room, {0, 2.73f, f}, {1.02f, 0.28f, 0.096f}, rgb(22, 72, 56, 0.5f, 0, 0.35f));
  // The sign box ends at f - 0.048, so the letters stand 6 mm in front of it and face -z, into the
  // room.
  sign(room, {0, 2.73f, f - 0.054f}, {0, 0, -1}, "SALIDA", rgb(196, 231, 207, 0.4f, 0, 1.35f),
       0.025f);
}

}  // namespace

void addRoomShell(Room& room, float h, const Surface& floor, const Surface& walls,
                  const Surface& ceiling, const Surface& trim) {
  const float hx = room.hx, hz = room.hz;
  // Top face at y = 0, as its centre is half its thickness below. The 0.5 m of extra width carries
  // the slab 0.25 m past each side, under the 0.24 m walls.
  box(room, {0, -0.13f, 0}, {2 * hx + 0.5f, 0.26f, 2 * hz + 0.5f}, floor);
  box(room, {0, h + 0.14f, 0}, {2 * hx + 0.5f, 0.28f, 2 * hz + 0.5f}, ceiling);
  for (float s : {-1.0f, 1.0f}) {
    // Half the 0.24 m thickness is added to hx, which puts the inner face exactly at hx, the edge
    // of the walkable rectangle.
    box(room, {s * (hx + 0.12f), h / 2, 0}, {0.24f, h, 2 * hz}, walls);
    // The two z walls are longer by both wall thicknesses and so close the corners that the x
    // walls leave open.
    box(room, {0, h / 2, s * (hz + 0.12f)}, {2 * hx + 0.48f, h, 0.24f}, walls);
    // The skirting is centred half its thickness inside the wall, so its back touches the inner
    // face and it stands 7.8 cm into the room.
    box(room, {s * (hx - 0.039f), 0.09f, 0}, {0.078f, 0.18f, 2 * hz}, trim);
    box(room, {0, 0.09f, s * (hz - 0.039f)}, {2 * hx, 0.18f, 0.078f}, trim);
  }
  addExitDoor(room, trim);
}

}  // namespace interior

InteriorMesh buildInterior(std::int32_t index) {
  InteriorMesh mesh;
  // An unknown index yields an empty mesh with no obstacles or lights and is not treated as an
  // error.
  if (index < 0 || index >= static_cast<std::int32_t>(kInteriors.size())) return mesh;
  const InteriorInfo& info = kInteriors[static_cast<std::size_t>(index)];
  // Saves repeated regrowth while thousands of small boxes are appended. It is no limit: the
  // café's tiles alone take 156 x 36 = 5616 vertices.
  mesh.vertices.reserve(18000);
  // The builder holds references into mesh, so mesh must stay in place until the room is finished.
  // The half sizes come from the maximum corner alone, which fits the walkable rectangle only when
  // the origin is its centre. The generator state is 0, where a xorshift generator stays for good,
  // so nothing here should rely on nextRandom for variety.
  interior::Room room{mesh,
                      CityBuilder{mesh.vertices, mesh.footprints, mesh.lightPoints, 0},
                      info.origin,
                      info.room.maxX - info.origin.x,
                      info.room.maxZ - info.origin.z,
                      info.wallHeight};
  if (index == 0) interior::buildCafe(room);
  if (index == 1) interior::buildWorkshop(room);
  if (index == 2) interior::buildOffice(room);
  return mesh;
}

InteriorCollision interiorCollision(std::int32_t index, const InteriorMesh& mesh) {
  InteriorCollision collision;
  // For an unknown index the room keeps its zero-sized rectangle, in which no circle of positive
  // radius fits.
  if (index >= 0 && index < static_cast<std::int32_t>(kInteriors.size()))
    collision.room = kInteriors[static_cast<std::size_t>(index)].room;
  // Copies the list, so the collision data does not depend on the mesh living on. The mesh has to
  // come from the same index, as nothing here checks it.
  collision.footprints = mesh.footprints;
  return collision;
}

// ----------------------------------------------------------------------------------------------
// Furniture shared by the rooms: café tables with their chairs, potted plants, hanging lamps,
// ceiling strip lights, the glazed tile wall and sign boards.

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
  // The seat is round and centred, so it needs no yaw, unlike the other parts.
  cylinder(room, centre + Float3{0, 0.455f, 0}, 0.2f, 0.2f, 0.04f, kChairWood, 20);
  for (float sx : {-1.0f, 1.0f}) {
    for (float sz : {-1.0f, 1.0f}) {
      // The legs splay: 0.13 from the centre at the top and 0.15 at the floor. Their tops at 0.44
      // end inside the seat, which spans 0.435 to 0.475.
      const Float3 top = turned(centre, {0.13f * sx, 0.44f, 0.13f * sz}, yaw);
      const Float3 foot = turned(centre, {0.15f * sx, 0, 0.15f * sz}, yaw);
      addBeam(room.builder, at(room, foot), at(room, top), 0.026f, kChairWood);
    }
    // The backrest posts stand on the local +z side and lean back from z = 0.16 to 0.2. This side
    // fixes what yaw means for a chair: its back points along (sin yaw, cos yaw).
    const Float3 seatBack = turned(centre, {0.14f * sx, 0.47f, 0.16f}, yaw);
    const Float3 backTop = turned(centre, {0.15f * sx, 0.9f, 0.2f}, yaw);
    addBeam(room.builder, at(room, seatBack), at(room, backTop), 0.024f, kChairWood);
  }
  box(room, turned(centre, {0, 0.86f, 0.19f}, yaw), {0.34f, 0.08f, 0.025f}, kChairWood, yaw);
  box(room, turned(centre, {0, 0.7f, 0.178f}, yaw), {0.3f, 0.035f, 0.02f}, kChairWood, yaw);
}

}  // namespace

// Footprint 1.23 square: the chairs are tucked in on a diagonal so that they stay inside it
// while their backs clear the table top.
void addCafeTable(Room& room, float x, float z) {
  const Float3 c{x, 0, z};
  cylinder(room, c + Float3{0, 0.02f, 0}, 0.27f, 0.22f, 0.04f, kIron, 24);
  cylinder(room, c + Float3{0, 0.395f, 0}, 0.04f, 0.04f, 0.71f, kIron, 12);
  cylinder(room, c + Float3{0, 0.715f, 0}, 0.09f, 0.14f, 0.03f, kIron, 16);
  cylinder(room, c + Float3{0, 0.75f, 0}, 0.63f, 0.63f, 0.04f, kMarble, 32);
  // The brass disc is 6 mm wider than the marble but 1 cm thinner, so it shows only as a band
  // round the rim and stays below the table surface.
  cylinder(room, c + Float3{0, 0.75f, 0}, 0.636f, 0.636f, 0.03f, kBrass, 32);
  // At x = -3 the chairs stand on the (+,+) and (-,-) corners; at x = 3 on the other two.
  const float diagonal = x < 0 ? 1.0f : -1.0f;  // mirror the pairs on the two sides of the room
  for (float s : {-1.0f, 1.0f}) {
    const float ux = s * 0.7071f, uz = s * diagonal * 0.7071f;
    const Float3 chair = c + Float3{0.47f * ux, 0, 0.47f * uz};
    // atan2(ux, uz) turns the chair's back away from the table. The back is then about 0.47 + 0.2
    // = 0.67 from the centre, beyond the 0.636 rim, yet only some 0.6 m along x or z, within the
    // half footprint of 0.615.
    addChair(room, chair, std::atan2(ux, uz));
  }
}

void addPottedPlant(Room& room, float x, float z, float scale) {
  // The scale applies to nearly every measure from the floor up, so the pot stays on the floor at
  // any size. The footprint is left to the caller.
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
  const Float3 base = at(room, c + Float3{0, 0.4f * k, 0});
  for (int i = 0; i < 6; ++i) {
    // Golden-angle spread so the clusters never line up.
    const float a = static_cast<float>(i) * 2.39996f;
    // Reach cycles through 0.09, 0.115 and 0.14 times the scale, and the tip height alternates
    // between two values. The plant is irregular yet identical at each build.
    const float r = (0.09f + 0.025f * static_cast<float>(i % 3)) * k;
    const Float3 tip =
        at(room, c + Float3{r * std::cos(a), (0.58f + 0.06f * static_cast<float>(i % 2)) * k,
                            r * std::sin(a)});
    addBeam(room.builder, base, tip, 0.012f * k, stem);
    // With scale 1.3 the widest cluster reaches (0.14 + 0.12) x 1.3 = 0.338 m, about half of the
    // 0.67 m footprint that the callers use.
    addEllipsoid(room.mesh.vertices, tip, {0.12f * k, 0.15f * k, 0.12f * k}, leaves[i % 2], 10, 6);
  }
  // A last cluster over the middle hides the point where the stems spread.
  addEllipsoid(room.mesh.vertices, at(room, c + Float3{0, 0.74f * k, 0}),
               {0.15f * k, 0.17f * k, 0.15f * k}, leaves[0], 10, 6);
}

void addHangingLamp(Room& room, float x, float z, float ceiling, float red, float green, float blue,
                    float intensity) {
  cylinder(room, {x, ceiling - 0.02f, z}, 0.07f, 0.07f, 0.04f, kLampShade, 12);
  // The rod fills the space between canopy and shade exactly, from 0.04 to 0.605 below the
  // ceiling. Its length is fixed, so a higher ceiling raises the whole lamp.
  box(room, {x, ceiling - 0.3225f, z}, {0.012f, 0.565f, 0.012f}, kLampShade);
  cylinder(room, {x, ceiling - 0.73f, z}, 0.41f, 0.16f, 0.25f, kLampShade, 24);
  cylinder(room, {x, ceiling - 0.864f, z}, 0.34f, 0.34f, 0.012f, rgb(255, 228, 170, 0.4f, 0, 3.2f),
           24);
  // The light lies 8 cm below the glowing disc, outside the shade.
  const Float3 light{x, ceiling - 0.95f, z};
  addRoomLight(room, light, red, green, blue, intensity);
  // Recorded separately from the room light and without its limit, so this list can be longer than
  // the set of lights. Strip fixtures add nothing to it.
  room.mesh.lightPoints.push_back(at(room, light));
}

void addStripFixture(Room& room, float x, float z, float lightY, float red, float green, float blue,
                     float intensity) {
  // The height is given for the light and the housing is placed around it: the glowing panel's
  // underside ends at lightY + 0.049, so the light is just below the lamp and not inside it.
  const float y = lightY + 0.16f;
  box(room, {x, y, z}, {1.82f, 0.17f, 0.38f}, kFixture);
  const Surface glow{red, green, blue, 0.3f, 0, 3.3f, shadingPlain};
  box(room, {x, y - 0.085f, z}, {1.65f, 0.052f, 0.25f}, glow);
  // Space left between housing and ceiling, bridged by two thin rods. With 2 cm or less they are
  // skipped, which also prevents boxes of negative height when the fixture touches the ceiling.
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
      // Column 19 of 0 to 38 falls on x = 0, and the four rows lie evenly about y = 0.91. Tiles
      // 0.329 wide at a pitch of 0.348 leave joints of 19 mm, through which the plaster behind
      // appears as grout.
      const Float3 centre{(static_cast<float>(i) - 19) * 0.348f,
                          0.91f + (static_cast<float>(r) - 1.5f) * 0.348f, z + 0.0235f};
      // The parity of column plus row picks the colour, giving a chequerboard. Tiles are sunk 2 mm
      // into the backing and stand 1 cm out of it.
      box(room, centre, {0.329f, 0.329f, 0.012f}, tiles[(i + r) % 2]);
    }
  }
}

void addWallWindow(Room& room, float x, float z, const Surface& frame) {
  const float yaw = x > 0 ? -kPi / 2 : kPi / 2;  // local +z points into the room
  const Float3 c{x, 1.92f, z};
  auto piece = [&](Float3 local, Float3 size, const Surface& surface) {
    // Offset and box are turned by the same yaw, so a piece is described once for both walls. On
    // the right wall local +z becomes -x, on the left +x.
    box(room, c + rotateYaw(local, yaw), size, surface, yaw);
  };
  piece({}, {1.92f, 1.72f, 0.15f}, frame);
  // The pieces share one centre and differ in depth: 0.15 for the frame, 0.181 for the pane, 0.2
  // for the bars. The deeper piece shows in front, so the pane covers all but a 9 cm border of the
  // frame and the bars cross the pane.
  piece({}, {1.74f, 1.54f, 0.181f}, rgb(150, 172, 182, 0.08f, 0, 0, shadingWindow));
  piece({}, {0.05f, 1.54f, 0.2f}, frame);
  piece({0, 0.28f, 0}, {1.74f, 0.05f, 0.2f}, frame);
  piece({0, -0.89f, 0.105f}, {2, 0.119f, 0.39f}, rgb(214, 205, 190, 0.5f));
}

void addSignBoard(Room& room, Float3 centre, float width, float height, float back, float front,
                  const Surface& surface) {
  // centre.z is ignored; depth runs from back to front, and front must be the larger z. Callers
  // pass the wall's inner face as back.
  box(room, {centre.x, centre.y, (back + front) / 2}, {width, height, front - back}, surface);
}

}  // namespace interior

// ----------------------------------------------------------------------------------------------
// Café Miramar: tiled wall behind a long counter with its espresso machine and bread rolls,
// ceiling beams, three windows on the right wall, four tables under hanging lamps, two plants.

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
  // The machine's front is at z = -4.97 + 0.305 = -4.665, and this dark panel starts there and is
  // 6 mm thick. Parts further towards +z face the customers.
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
  // Heights are stacked from the worktop's surface at 1.13 + 0.0625 = 1.1925: the plinth starts
  // there, the board's top is 1.304, and the rolls, centred at 1.33 with a vertical radius of
  // 0.026, just touch it.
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
  // The obstacle is the counter's body; the worktop's 13 cm overhang on each long side does not
  // block.
  addInteriorFootprint(room, -1.2f, -4.8f, 8.4f, 0.94f);
}

void addCafeSigns(Room& room) {
  addSignBoard(room, {2.46f, 2.575f, 0}, 4.3f, 0.95f, -room.hz, -7.714f, rgb(36, 62, 52, 0.6f));
  const Surface letters = rgb(240, 226, 190, 0.4f, 0, 1.1f);
  // The board's face is at -7.714, so the letters stand 6 mm in front. Twelve characters of six
  // dot columns at 0.055 come to about 4 m, which fits the 4.3 m board; a longer text needs a
  // smaller pitch.
  sign(room, {2.46f, 2.76f, -7.708f}, {0, 0, 1}, "CAFE MIRAMAR", letters, 0.055f);
  // The double blank is deliberate spacing: each blank keeps its six columns, so the words stand
  // wider apart.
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
      // addCafeTable and addPottedPlant only draw, so each call needs its obstacle next to it with
      // the same x and z.
      addInteriorFootprint(room, x, z, 1.23f, 1.23f);
    }
  }
  addPottedPlant(room, 6.1f, 6.7f, 1.2f);
  addInteriorFootprint(room, 6.1f, 6.7f, 0.67f, 0.67f);
  addPottedPlant(room, -6.18f, 5.8f, 1.3f);
  addInteriorFootprint(room, -6.18f, 5.8f, 0.67f, 0.67f);
  for (float x : {-3.3f, 3.3f}) {
    addHangingLamp(room, x, -2.45f, room.h, 1, 0.76f, 0.48f, 4.3f);
    // The two tables on a side get their own lamp colour, this one slightly whiter and weaker than
    // the one nearer the counter.
    addHangingLamp(room, x, 3.55f, room.h, 1, 0.8f, 0.58f, 4.0f);
  }
  addCafeSigns(room);
}

}  // namespace interior

// ----------------------------------------------------------------------------------------------
// Taller Sur: a two-post car lift over a marked bay in front of a roller door, the service
// counter, shelving and a workbench along the back wall, a tyre stack and a rolling tool chest,
// under strip lights.

namespace interior {
namespace {

const Surface kLiftBlue = rgb(40, 78, 132, 0.5f, 0.4f);
const Surface kWarningYellow = rgb(226, 182, 38, 0.6f, 0, 0, shadingScuffedPaint);
const Surface kShelfSteel = rgb(96, 104, 110, 0.5f, 0.5f);
const Surface kBenchWood = rgb(150, 118, 82, 0.7f, 0, 0, shadingWood);
const Surface kRubber = rgb(26, 28, 30, 0.92f);
const Surface kToolRed = rgb(168, 32, 30, 0.35f, 0.3f);
const Surface kWorkshopChrome = rgb(163, 171, 181, 0.3f, 0.8f);

void addLift(Room& room) {
  for (float x : {-6.58f, -2.23f}) {
    box(room, {x, 1.68f, 0.6f}, {0.28f, 3.36f, 0.37f}, kLiftBlue);
    // One centimetre larger than the post in both directions, so the yellow shows as a 5 mm raised
    // band all round.
    box(room, {x, 0.9f, 0.6f}, {0.29f, 0.12f, 0.38f}, kWarningYellow);
    box(room, {x, 1.3f, 0.6f + 0.19f}, {0.12f, 0.2f, 0.05f}, rgb(44, 46, 50, 0.5f, 0.3f));
    // Only the posts block. The crossbeam is overhead and the paint lies on the floor, so the bay
    // can be walked through.
    addInteriorFootprint(room, x, 0.6f, 0.28f, 0.37f);
  }
  // Its length is the distance between the post centres plus one post width, 4.35 + 0.28 = 4.63,
  // and its underside at 3.36 rests on the posts.
  box(room, {-4.405f, 3.44f, 0.6f}, {4.63f, 0.16f, 0.22f}, kLiftBlue);
  // The painted bay between the posts, flat on the floor.
  const float y = 0.004f, w = 0.08f;
  box(room, {-4.405f, y, -2.0f}, {3.8f, 0.008f, w}, kWarningYellow);
  box(room, {-4.405f, y, 3.2f}, {3.8f, 0.008f, w}, kWarningYellow);
  // Side stripes are centred 1.86 from the middle, so their outer edges at 1.90 line up with the
  // ends of the 3.8 m cross stripes.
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
  // The bore is 4 mm taller than the tread, so it shows 2 mm above and below. At equal height the
  // two caps would lie in one plane and flicker.
  cylinder(room, centre, 0.55f * radius, 0.55f * radius, 0.214f, rgb(10, 10, 11, 0.95f), 20);
}

// Steel shelving against the wall with tyres, cans and boxes, and a workbench in front of it.
void addBackWall(Room& room) {
  const float z = -8.8f;
  for (int i = 0; i < 5; ++i)
    box(room, {1.77f + 1.3f * static_cast<float>(i), 1.1f, z}, {0.05f, 2.2f, 0.5f}, kShelfSteel);
  for (float y : {0.35f, 1.15f, 1.95f}) box(room, {4.37f, y, z}, {5.3f, 0.03f, 0.5f}, kShelfSteel);
  // centre.y must be the shelf's top plus half a tyre: 1.165 + 0.105 = 1.27. The cans follow the
  // same rule with 1.165 + 0.145 = 1.31.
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
  // One rectangle covers shelves and bench together, z from -9.07 to -7.65, so no narrow slot is
  // left between them.
  addInteriorFootprint(room, 4.38f, -8.36f, 5.42f, 1.42f);
}

void addTyreStacks(Room& room) {
  for (int stack = 0; stack < 2; ++stack) {
    const float x = 6.52f + (stack == 0 ? -0.36f : 0.36f);
    // Four tyres in the first stack and three in the second. The first centre at 0.105 is half a
    // tyre's height, so the lowest lies on the floor and the rest follow without gaps.
    for (int i = 0; i < 4 - stack; ++i)
      addTyre(room, {x, 0.105f + 0.21f * static_cast<float>(i), 2.5f}, 0.34f);
  }
  // The tyres reach from x = 5.82 to 7.22; the rectangle adds 2 cm at either end and covers both
  // stacks.
  addInteriorFootprint(room, 6.52f, 2.5f, 1.44f, 1.05f);
}

// A red rolling tool chest with its drawers facing the room's entrance (+z).
void addToolChest(Room& room) {
  const Float3 c{5.64f, 0, -3.08f};
  box(room, c + Float3{0, 0.56f, 0}, {1.3f, 0.92f, 0.6f}, kToolRed);
  box(room, c + Float3{0, 1.22f, -0.05f}, {1.2f, 0.4f, 0.48f}, kToolRed);
  for (int i = 0; i < 5; ++i) {
    const float y = 0.22f + 0.17f * static_cast<float>(i);
    // Thin dark lines mark the drawer joints on the front at z = 0.3; each handle sits 0.1 m above
    // its line. The fifth handle, at y = 1.0, is just under the top of the lower body at 1.02.
    box(room, c + Float3{0, y, 0.301f}, {1.24f, 0.008f, 0.004f}, rgb(60, 14, 14, 0.5f));
    box(room, c + Float3{0, y + 0.1f, 0.31f}, {0.5f, 0.02f, 0.02f}, kWorkshopChrome);
  }
  for (float sx : {-0.58f, 0.58f})
    for (float sz : {-0.24f, 0.24f})
      cylinder(room, c + Float3{sx, 0.05f, sz}, 0.05f, 0.05f, 0.1f, kRubber, 12);
  addInteriorFootprint(room, c.x, c.z, 1.41f, 0.94f);
}

// The roller door cars come in by, in the front wall in line with the lift bay: slatted
// curtain, guide rails, the drum housing above and a pull handle.
void addRollerDoor(Room& room) {
  // The curtain is 0.06 thick, so 0.03 inside hz puts its back on the wall. The door is drawn on
  // the wall and not cut into it, and adds no obstacle.
  const float x = -4.4f, z = room.hz - 0.03f, width = 3.4f, height = 3.2f;
  const Surface curtain = rgb(150, 158, 162, 0.45f, 0.5f);
  box(room, {x, height / 2, z}, {width, height, 0.06f}, curtain);
  for (int i = 0; i < 26; ++i)
    box(room, {x, 0.12f + 0.12f * static_cast<float>(i), z - 0.036f},
        {width - 0.04f, 0.014f, 0.012f}, rgb(122, 130, 134, 0.5f, 0.5f));
  for (float s : {-1.0f, 1.0f})
    box(room, {x + s * (width / 2 + 0.05f), (height + 0.1f) / 2, z - 0.03f},
        {0.1f, height + 0.1f, 0.12f}, kShelfSteel);
  // The housing starts at the curtain's top, y = 3.2, and its depth of 0.38 around z - 0.16 brings
  // its back to the wall face.
  box(room, {x, height + 0.25f, z - 0.16f}, {width + 0.3f, 0.5f, 0.38f}, kShelfSteel);
  box(room, {x, 0.06f, z - 0.05f}, {width, 0.06f, 0.04f}, kWarningYellow);
  box(room, {x, 1.0f, z - 0.06f}, {0.3f, 0.04f, 0.04f}, kWorkshopChrome);
}

void addWorkshopSigns(Room& room) {
  // The board's face and the letters below are 6 mm apart, -9.098 against -9.092. These are fixed
  // numbers while the board's back follows room.hz, so a deeper room only thickens the board.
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
  addWorkshopSigns(room);
  // Four strip lights, two on each side; the pair towards the back wall is bluer and stronger than
  // the pair near the entrance.
  for (float x : {-4.4f, 4.4f}) {
    addStripFixture(room, x, -4.64f, 4.11f, 0.82f, 0.92f, 1, 6.4f);
    addStripFixture(room, x, 3.65f, 4.15f, 0.9f, 0.97f, 1, 5.9f);
  }
}

}  // namespace interior

// ----------------------------------------------------------------------------------------------
// Oficina de la Dársena: a reception desk with its name plaque, filing cabinets by the back
// wall, a waiting sofa, two plants, windows on the left wall, a harbour chart on the right, a
// notice board and a clock on the back wall.

namespace interior {
namespace {

const Surface kDeskWood = rgb(150, 112, 78, 0.55f, 0, 0, shadingWood);
const Surface kDeskTop = rgb(214, 208, 196, 0.35f);
const Surface kTeal = rgb(40, 92, 84, 0.5f);
const Surface kBrassLetters = rgb(236, 224, 186, 0.35f, 0.6f, 0.6f);
const Surface kCabinet = rgb(120, 132, 128, 0.45f, 0.4f);
const Surface kDark = rgb(32, 36, 38, 0.5f, 0.2f);
const Surface kOfficeChrome = rgb(170, 176, 182, 0.3f, 0.8f);
const Surface kLeather = rgb(96, 58, 40, 0.55f);

// On the attendant's side of the desk top: monitor, keyboard, telephone and a stack of forms.
void addDeskItems(Room& room) {
  // The desk top's surface is at 1.055 + 0.025 = 1.08, and the monitor's foot, the telephone and
  // the forms all start at that height. Changing the desk's height means moving these too.
  box(room, {-2.1f, 1.09f, -3.45f}, {0.22f, 0.02f, 0.18f}, kDark);
  box(room, {-2.1f, 1.2f, -3.45f}, {0.04f, 0.2f, 0.04f}, kDark);
  box(room, {-2.1f, 1.42f, -3.43f}, {0.56f, 0.34f, 0.03f}, kDark);
  // The lit screen lies on the monitor's -z side, so visitors on the +z side see the dark back.
  box(room, {-2.1f, 1.42f, -3.447f}, {0.52f, 0.3f, 0.004f}, rgb(70, 110, 130, 0.15f, 0, 0.7f));
  box(room, {-2.1f, 1.092f, -3.8f}, {0.46f, 0.018f, 0.15f}, kDark);
  box(room, {-0.9f, 1.11f, -3.7f}, {0.2f, 0.06f, 0.22f}, kDark);
  // The slight turn of 0.12 radians, about 7 degrees, makes the papers look put down by hand.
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
  // Covers the desk's body; the plaque on the front and the edge of the desk top stand out beyond
  // it by up to 8 cm.
  addInteriorFootprint(room, c.x, c.z, 5.2f, 1.02f);
}

void addFilingCabinet(Room& room, float x) {
  const float z = -6.59f;
  box(room, {x, 0.66f, z}, {0.9f, 1.32f, 0.7f}, kCabinet);
  for (int i = 0; i < 4; ++i) {
    // Drawer centres run from 0.17 to 1.13; fronts 0.28 high at a pitch of 0.32 leave 4 cm between
    // them.
    const float y = 0.17f + 0.32f * static_cast<float>(i);
    box(room, {x, y, z + 0.351f}, {0.84f, 0.28f, 0.004f}, rgb(132, 144, 140, 0.4f, 0.4f));
    box(room, {x, y + 0.07f, z + 0.365f}, {0.2f, 0.025f, 0.03f}, kOfficeChrome);
  }
  // A margin of 2.5 cm on each side. The two cabinets are 1.05 m apart, so their obstacles leave a
  // 10 cm gap.
  addInteriorFootprint(room, x, z, 0.95f, 0.75f);
}

// Three-seat sofa along x with its back on the +z side, facing the desk.
void addSofa(Room& room) {
  const Float3 c{4.78f, 0, 0.4f};
  // The base spans y = 0.05 to 0.35, standing on the small feet below, and the cushions begin
  // exactly at its top.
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
  // Each painted layer is centred 2 to 3 mm nearer the room than the one it covers, so overlapping
  // areas do not flicker. The pier strip overlaps the land by 5 cm and runs on over the blue.
  box(room, {x - 0.024f, 1.75f, -1.62f}, {0.004f, 0.8f, 0.62f}, rgb(214, 200, 164, 0.8f));
  box(room, {x - 0.026f, 1.55f, -1.15f}, {0.004f, 0.06f, 0.42f}, rgb(214, 200, 164, 0.8f));
}

// A thin quad on the clock face from radius `from` to `to` along the angle (radians from 3 o'clock,
// counter-clockwise as seen from the room).
void addClockStroke(Room& room, Float3 face, float angle, float from, float to, float halfWidth) {
  const Float3 along{std::cos(angle), std::sin(angle), 0};
  // The stroke's direction turned by a quarter and scaled to half the width; adding and
  // subtracting it gives the four corners.
  const Float3 side{-along.y * halfWidth, along.x * halfWidth, 0};
  // The dial's front is 5 mm ahead of the face point, so 7 mm puts ticks and hands 2 mm in front
  // of it.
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
    // Blue is 18 lower than red and green, which gives the paper a warm tint. Shades must stay
    // between 18 and 255 to remain valid colours.
    box(room, {p.x, p.y, wall + 0.036f}, {p.w, p.h, 0.003f},
        rgb(p.shade, p.shade, p.shade - 18, 0.9f));
    // Pins sit 2 cm below each sheet's upper edge, whatever its height.
    box(room, {p.x, p.y + p.h / 2 - 0.02f, wall + 0.04f}, {0.012f, 0.012f, 0.006f},
        rgb(190, 40, 36, 0.4f));
  }
  // Already a world point, since the panels and strokes are appended directly to the vertex list.
  // Passing it through at or box again would add the origin twice.
  const Float3 face = at(room, {0.4f, 2.35f, wall + 0.05f});
  // The dark rim spans 5 to 45 mm from the wall, and the smaller white dial begins where it ends.
  addChamferedPanel(room.mesh.vertices, face - Float3{0, 0, 0.025f}, {0.36f, 0.36f, 0.04f}, 0.1f,
                    kDark);
  addChamferedPanel(room.mesh.vertices, face, {0.31f, 0.31f, 0.01f}, 0.088f,
                    rgb(240, 238, 230, 0.4f));
  // Hour ticks, then the hands: the hour hand towards ten, the minute hand towards two.
  for (int hour = 0; hour < 12; ++hour)
    addClockStroke(room, face, static_cast<float>(hour) * 0.5236f, 0.118f, 0.138f, 0.004f);
  addClockStroke(room, face, 2.618f, 0, 0.08f, 0.006f);
  // Reaches 0.12, just past the inner ends of the ticks at 0.118, while the shorter hour hand
  // stops at 0.08.
  addClockStroke(room, face, 0.524f, 0, 0.12f, 0.005f);
}

void addOfficeSigns(Room& room) {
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
  // The negative x makes addWallWindow turn the sills towards +x, into the room.
  for (float z : {-1.9f, 2.6f}) addWallWindow(room, -(room.hx - 0.09f), z, kTeal);
  addHarbourChart(room);
  addNoticeBoardAndClock(room);
  addOfficeSigns(room);
  for (float x : {-3.44f, 3.44f}) {
    addStripFixture(room, x, -3.72f, 3.15f, 0.94f, 0.96f, 1, 4.7f);
    // Warmer light over the waiting side, against the cool white over the reception desk.
    addStripFixture(room, x, 3.3f, 3.15f, 1, 0.87f, 0.71f, 4.4f);
  }
}

}  // namespace interior
