#pragma once
// Inside src/city: the builders the construction files share; not seen outside the folder.

#include <cstdint>
#include <string_view>
#include <vector>

#include "city/city.h"

// ----------------------------------------------------------------------------------------------
// The place builders of the outdoor city.

// One triangle with the given normal (texture coordinates 0).
void addTriangle(VertexList& list, Float3 a, Float3 b, Float3 c, Float3 normal,
                 const Surface& surface);

// Streets and the avenue.
void addGroundAndStreets(CityBuilder& builder);
void addStreetLamp(CityBuilder& builder, float x, float z, float arm);
void addAvenueLamps(CityBuilder& builder);
void addTrafficLights(CityBuilder& builder);
void addHills(CityBuilder& builder);
void addPalm(CityBuilder& builder, float x, float z, float height);

// Blocks and what stands on them.
void addBlocks(CityBuilder& builder);
void addBuilding(CityBuilder& builder, float x, float z, float a, float b, float h, bool shop,
                 int style);
void addPlaza(CityBuilder& builder, float x, float z);
void addBench(CityBuilder& builder, float x, float z);
void addShrubPlanter(VertexList& list, float x, float z, float scale, int seed,
                     const Surface& shrub, const Surface& blossom);

// Landmarks of the avenue.
void addPlazaCentral(CityBuilder& builder);
void addPlazaCentralFurniture(VertexList& list, std::vector<Footprint>& obstacles);
void addNamedFacades(CityBuilder& builder);
void addJobStorefronts(VertexList& list);
void addClockTower(CityBuilder& builder);

// The harbour.
void addHarbourEdge(CityBuilder& builder);
void addMaritimeTerminal(CityBuilder& builder);
void addCustomsPier(CityBuilder& builder);
void addContainer(CityBuilder& builder, float x, float z, float stack, const Surface& colour);
void addDockFacade(CityBuilder& builder);

// A local frame on a building face: sizes are (along, up, outward).
struct FacadeFrame {
  Float3 origin;   // on the wall at ground level
  Float3 outward;  // the wall's unit normal
  Float3 along;    // horizontal unit vector along the wall
  float yaw;       // turns a box's local x axis into `along`
};

// Position of (u, v, w) in the frame.
Float3 facadePoint(const FacadeFrame& frame, float u, float v, float w);
void addFacadeBox(VertexList& list, const FacadeFrame& frame, float u, float v, float w,
                  Float3 size, const Surface& surface);

// ----------------------------------------------------------------------------------------------
// Shared by the room builders; not for use outside them. Positions are relative to the room's
// origin unless stated.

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

// ----------------------------------------------------------------------------------------------
// Pieces shared by the vehicle mesh builders; not for use outside them.

namespace vehicle {

extern const Surface kChrome;
extern const Surface kDarkTrim;
extern const Surface kGlass;
extern const Surface kDoorLining;

// Appends one vertex with the surface's colour and material and texture coordinate (0, 0).
void emitVertex(VertexList& list, Float3 position, Float3 normal, const Surface& surface);

// The list a piece of side s (-1 or +1) goes to: that side's door list, else the body.
VertexList& sideList(VertexList& body, const DoorLists* doors, int side);

// The painted shell along the thirteen stations, its end caps, and the door panels with linings.
void addCarShell(VertexList& body, const Surface& paint, const DoorLists* doors);

// Windscreen, rear window, roof and the side windows cut at the door line.
void addCarGlasshouse(VertexList& body, const Surface& paint, const DoorLists* doors);

// Bumpers, mirrors, handles, trims, door edges, lamps, grille, valance, number plates and the
// cabin seen through an open door.
void addCarFittings(VertexList& body, const Surface& paint, const DoorLists* doors);

}  // namespace vehicle
