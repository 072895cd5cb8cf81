#pragma once
// Geometry and collision builders: the parametric primitives every city, interior and vehicle
// mesh is made of, the surface record that colours each vertex, the city's random generator, and
// the two world queries (blocked circle, walkable height) that movement asks of the finished city.

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "city/sign_glyphs.h"

// A position or direction in the world frame: metres, y up, x and z horizontal.
struct Float3 {
  float x = 0, y = 0, z = 0;
};

inline Float3 operator+(Float3 a, Float3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Float3 operator-(Float3 a, Float3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Float3 operator-(Float3 a) { return {-a.x, -a.y, -a.z}; }
inline Float3 operator*(Float3 a, float k) { return {a.x * k, a.y * k, a.z * k}; }
inline Float3 operator*(float k, Float3 a) { return a * k; }
inline float dot(Float3 a, Float3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Float3 cross(Float3 a, Float3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
// Straight-line distance between two points (m).
inline float distance(Float3 a, Float3 b) {
  const Float3 d = a - b;
  return std::sqrt(dot(d, d));
}
// Unit vector; the length is clamped below at 0.00001 so a zero vector stays finite.
Float3 normalize(Float3 a);
// The offset (x, z) turned by yaw about y: (x cos a + z sin a, -x sin a + z cos a).
Float3 rotateYaw(Float3 offset, float yaw);

// One vertex of every mesh, as the shader program reads it (the renderer hands its layout to the
// device): triangle lists without indices, three consecutive vertices form a triangle.
struct Vertex {
  Float3 position;
  Float3 normal;                   // need not be unit length
  Float3 color;                    // gamma space, 0..1
  std::array<float, 4> material;   // roughness, metalness, emission, type code
  std::array<float, 2> texcoord;   // used by windows and characters, zero elsewhere
};

// A growable vertex array; builders only ever append.
using VertexList = std::vector<Vertex>;

// The shading type codes: how the shader program's pixel stage shades a surface. The program
// names each code alike (shadingWater is 6 there too); any code not listed shades as plain.
enum ShadingType : int {
  shadingPlain = 0,               // the vertex colour
  shadingAsphalt = 1,             // the road
  shadingPlaster = 2,             // plaster wall
  shadingBrickPlaster = 3,        // brick-patterned plaster
  shadingMottled = 4,             // noise-varied albedo (foliage)
  shadingMirror = 5,              // mirror-like (glazing)
  shadingWater = 6,               // the sea and basins, on upward faces
  shadingCharacterSkin = 7,       // textured character, skin and opaque parts
  shadingWindow = 8,              // a pane with a room behind it
  shadingPavingPhoto = 9,         // pavements and plazas
  shadingBrickPhoto = 10,         // building walls
  shadingCharacterClothing = 11,  // textured character, clothing
  shadingWood = 12,
  shadingTiles = 13,
  shadingScuffedPaint = 14,       // road markings and kerbs
  shadingPolished = 15,           // car paint
};

// The seven floats every builder copies into the colour and material of the vertices it emits.
struct Surface {
  float red = 0, green = 0, blue = 0;  // gamma space, 0..1
  float roughness = 0, metalness = 0;
  float emission = 0;  // 0 unlit, 1.47 street-lamp lenses, 5 headlamps
  float type = 0;      // shading type code (a ShadingType), a whole number
};

// A surface from a 0xRRGGBB table colour (each channel divided by 255).
Surface makeSurface(std::uint32_t rgb, float roughness, float metalness, float emission,
                    float type);

// An axis-aligned rectangle on the ground, the only kind of obstacle.
struct Footprint {
  float minX = 0, minZ = 0, maxX = 0, maxZ = 0;
};

// An axis-aligned box that lies strictly inside a building's own closed walls, roof and floor:
// every line from outside to a point of it crosses a drawn, opaque triangle of that building
// first. The renderer hides what lies behind these boxes.
struct SolidVolume {
  Float3 min, max;
};

// What the place builders receive: where triangles, obstacles and lamp lights go, and the state
// of the random generator. Lives only while a place is being built.
struct CityBuilder {
  VertexList& vertices;
  std::vector<Footprint>& footprints;
  std::vector<Float3>& lamps;
  std::uint32_t rngState;
  std::vector<SolidVolume>* solids = nullptr;  // where buildings report their solid volume, if anywhere
};

// Reports the solid volume of a closed box the builder has just emitted (centre, full size, no
// yaw): the box shrunk by a margin on every side, so rounding never puts it outside the faces.
void addSolidVolume(CityBuilder& builder, Float3 centre, Float3 size);

// The walkable rectangle of one interior room and its furniture obstacles; built at start-up.
struct InteriorCollision {
  Footprint room;
  std::vector<Footprint> footprints;
};

// Box with centre, full size (x width, y height, z depth), turned by yaw about y: 36 vertices,
// faces +x, -x, +y, -y, +z, -z, each face's texture coordinates spanning 0..1.
void addBox(VertexList& list, Float3 centre, Float3 size, const Surface& surface, float yaw = 0);

// Closed truncated cone along y, centre in the middle of the axis: 12 vertices per segment,
// nothing when segments < 1.
void addFrustum(VertexList& list, Float3 centre, float bottomRadius, float topRadius, float height,
                const Surface& surface, int segments);

// Ellipsoid of slices around y and stacks pole to pole, 2 triangles per slice and stack;
// returns slices.
int addEllipsoid(VertexList& list, Float3 centre, Float3 radii, const Surface& surface, int slices,
                 int stacks);

// Triangles (p0, p1, p2) and (p0, p2, p3), all with the given normal whatever the winding.
void addQuad(VertexList& list, Float3 p0, Float3 p1, Float3 p2, Float3 p3, Float3 normal,
             const Surface& surface);

// Square prism of side thickness from one point to another: 4 side quads and 2 end quads.
void addBeam(CityBuilder& builder, Float3 from, Float3 to, float thickness, const Surface& surface);

// Octagonal slab in the x-y plane extruded along z (lenses, badges, light bars): 8 side quads
// and two fans of 8 triangles.
void addChamferedPanel(VertexList& list, Float3 centre, Float3 size, float chamfer,
                       const Surface& surface);

// Appends the obstacle of width (x) and depth (z) centred at (cx, cz).
void addFootprint(CityBuilder& builder, float cx, float cz, float width, float depth);

// 5 x 7 dot-matrix lettering centred on the anchor in the vertical plane facing `facing`, one
// quad per lit dot; a blank draws nothing but keeps its six columns.
void addSignText(CityBuilder& builder, Float3 anchor, Float3 facing, SignText text,
                 const Surface& surface, float dotPitch);

// Next value of the city's xorshift generator, in [0, 1).
float nextRandom(CityBuilder& builder);

// Height of the walkable outdoor surface at (x, z): road, kerb, pavement or quay deck.
float groundHeight(Float3 position);

// Outdoor blocking: the city bounds (wider along the customs pier strip) and every obstacle grown
// by the radius, strict comparisons. Allocation free, returns at the first hit.
bool isBlockedOutdoors(std::span<const Footprint> cityObstacles, Float3 position, float radius);

// Indoor blocking: the circle must lie inside the room; touching furniture blocks.
bool isBlockedIndoors(const InteriorCollision& interior, Float3 position, float radius);

// Whether a circle of the radius at the position (y ignored) is blocked: outdoors when
// interiorIndex < 0, else inside that interior (an index without an interior is blocked).
bool isBlocked(std::span<const Footprint> cityObstacles,
               std::span<const InteriorCollision> interiors, std::int32_t interiorIndex,
               Float3 position, float radius);
