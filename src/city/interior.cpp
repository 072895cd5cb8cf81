// Building an interior: the common room shell with its exit door, and the helpers the three
// room builders share.

#include "city/interior_local.h"

namespace interior {

// Channels are divided by 255 and not clamped, so 255 gives exactly 1. The braces fill Surface by
// position, so the order here must match its field order.
Surface rgb(int r, int g, int b, float roughness, float metalness, float emission, float type) {
  return {static_cast<float>(r) / 255.0f,
          static_cast<float>(g) / 255.0f,
          static_cast<float>(b) / 255.0f,
          roughness,
          metalness,
          emission,
          type};
}

// Takes a room-relative offset to a world position. The box, cylinder, sign and light helpers call
// it themselves, so pass them relative points; code calling addBeam or addEllipsoid directly must
// apply it once.
Float3 at(const Room& room, Float3 offset) { return room.origin + offset; }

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
  // Once all four slots are filled, further lights are dropped silently; the four lamps of the
  // café already use them up.
  if (room.lightCount >= static_cast<int>(room.mesh.roomLights.size())) return;
  room.mesh.roomLights[static_cast<std::size_t>(room.lightCount++)] =
      RoomLight{at(room, offset), red, green, blue, intensity};
}

void addInteriorFootprint(Room& room, float x, float z, float width, float depth) {
  addFootprint(room.builder, room.origin.x + x, room.origin.z + z, width, depth);
}

namespace {

void addExitDoor(Room& room, const Surface& trim) {
  // The frame is 0.178 deep, so its back stops 3 mm short of the wall's inner face at hz. Leaf,
  // pane and handle each reach further towards -z, into the room, so none is hidden by the piece
  // behind it.
  const float f = room.hz - 0.092f;
  box(room, {0, 1.26f, f}, {1.6f, 2.52f, 0.178f}, trim);
  box(room, {0, 1.16f, f - 0.096f}, {1.38f, 2.32f, 0.055f}, rgb(44, 57, 54, 0.6f));
  box(room, {0, 1.63f, f - 0.13f}, {1.02f, 0.77f, 0.028f}, rgb(77, 98, 108, 0.12f, 0, 0, shadingMirror));
  box(room, {0.52f, 0.96f, f - 0.162f}, {0.075f, 0.26f, 0.066f}, rgb(186, 171, 138, 0.3f, 0.8f));
  box(room, {0, 2.73f, f}, {1.02f, 0.28f, 0.096f}, rgb(22, 72, 56, 0.5f, 0, 0.35f));
  // The lit box ends at f - 0.048, which leaves the letters 6 mm in front of it.
  sign(room, {0, 2.73f, f - 0.054f}, {0, 0, -1}, "SALIDA", rgb(196, 231, 207, 0.4f, 0, 1.35f),
       0.025f);
}

}  // namespace

void addRoomShell(Room& room, float h, const Surface& floor, const Surface& walls,
                  const Surface& ceiling, const Surface& trim) {
  const float hx = room.hx, hz = room.hz;
  // Half the thickness is added to each offset so that the inner faces land on round values: floor
  // top at 0, ceiling underside at h, walls at hx and hz.
  box(room, {0, -0.13f, 0}, {2 * hx + 0.5f, 0.26f, 2 * hz + 0.5f}, floor);
  box(room, {0, h + 0.14f, 0}, {2 * hx + 0.5f, 0.28f, 2 * hz + 0.5f}, ceiling);
  for (float s : {-1.0f, 1.0f}) {
    box(room, {s * (hx + 0.12f), h / 2, 0}, {0.24f, h, 2 * hz}, walls);
    // The extra 0.48 is two wall thicknesses, so the front and back walls close the corners that
    // the side walls leave open.
    box(room, {0, h / 2, s * (hz + 0.12f)}, {2 * hx + 0.48f, h, 0.24f}, walls);
    box(room, {s * (hx - 0.039f), 0.09f, 0}, {0.078f, 0.18f, 2 * hz}, trim);
    box(room, {0, 0.09f, s * (hz - 0.039f)}, {2 * hx, 0.18f, 0.078f}, trim);
  }
  addExitDoor(room, trim);
}

}  // namespace interior

InteriorMesh buildInterior(std::int32_t index) {
  InteriorMesh mesh;
  if (index < 0 || index >= static_cast<std::int32_t>(kInteriors.size())) return mesh;
  const InteriorInfo& info = kInteriors[static_cast<std::size_t>(index)];
  mesh.vertices.reserve(18000);
  // Room and its builder refer to this local mesh, so everything the builders add lands in the
  // returned value. The half sizes are measured from the origin to the maximum edge, which needs
  // the origin at the rectangle's centre: the café gets 327 - 320 = 7.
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
  if (index >= 0 && index < static_cast<std::int32_t>(kInteriors.size()))
    collision.room = kInteriors[static_cast<std::size_t>(index)].room;
  // The footprints already include the room origin, so they share the world frame of the room
  // rectangle. A bad index leaves that rectangle at its default.
  collision.footprints = mesh.footprints;
  return collision;
}
