#pragma once
// Shared by the room builders; not for use outside them. Positions are relative to the room's
// origin unless stated.

#include <string_view>

#include "city/interior.h"

namespace interior {

// The room being built: where its triangles, obstacles and lights go.
struct Room {
  InteriorMesh& mesh;
  CityBuilder builder;  // over the mesh's vertices, footprints and light points
  Float3 origin;
  float hx, hz, h;     // half sizes and wall height
  int lightCount = 0;  // room lights filled so far
};

// A colour from 8-bit channels.
Surface rgb(int r, int g, int b, float roughness, float metalness = 0, float emission = 0,
            float type = 0);

Float3 at(const Room& room, Float3 offset);
void box(Room& room, Float3 centre, Float3 size, const Surface& surface, float yaw = 0);
void cylinder(Room& room, Float3 centre, float bottomRadius, float topRadius, float height,
              const Surface& surface, int segments);
// Dot-matrix lettering on a wall or a front, facing along facing.
void sign(Room& room, Float3 anchor, Float3 facing, SignText text, const Surface& surface,
          float pitch);
// Fills the next of the four room lights.
void addRoomLight(Room& room, Float3 offset, float red, float green, float blue, float intensity);

void addRoomShell(Room& room, float h, const Surface& floor, const Surface& walls,
                  const Surface& ceiling, const Surface& trim);
void addInteriorFootprint(Room& room, float x, float z, float width, float depth);

// Furniture.
void addCafeTable(Room& room, float x, float z);
void addPottedPlant(Room& room, float x, float z, float scale);
void addHangingLamp(Room& room, float x, float z, float ceiling, float red, float green, float blue,
                    float intensity);
// A ceiling strip light whose point light hangs at lightY; hung on rods from the ceiling.
void addStripFixture(Room& room, float x, float z, float lightY, float red, float green, float blue,
                     float intensity);
void addTiledWall(Room& room, float z);
// A window in the side wall nearest x (pane centre at x, height 1.92): frame, type-8 pane, a
// vertical and a horizontal bar, and a sill below, turned a quarter so it faces into the room.
void addWallWindow(Room& room, float x, float z, const Surface& frame);
// A board against the back wall (inner face at z = back) behind lettering at depth front.
void addSignBoard(Room& room, Float3 centre, float width, float height, float back, float front,
                  const Surface& surface);

void buildCafe(Room& room);
void buildWorkshop(Room& room);
void buildOffice(Room& room);

}  // namespace interior
