#pragma once
// What other folders may call in src/city: the vertex and geometry builders, the outdoor city,
// the interiors, and the vehicle, weapon, item and officer meshes.

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>
#include <span>
#include <string_view>
#include <vector>

// ----------------------------------------------------------------------------------------------
// The dot-matrix glyphs of the signs and number plates, and the sign text that is checked against
// them when the program is compiled.

struct Glyph {
  char character;
  std::array<std::uint8_t, 7> rows;  // top to bottom, bit 4 = leftmost column
};

// Exactly the characters the signs and the number plate use.
inline constexpr Glyph kGlyphs[] = {
    {'0', {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}},
    {'1', {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E}},
    {'6', {0x0E, 0x10, 0x10, 0x1E, 0x11, 0x11, 0x0E}},
    {'8', {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}},
    {'A', {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},
    {'B', {0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E}},
    {'C', {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E}},
    {'D', {0x1E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x1E}},
    {'E', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}},
    {'F', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10}},
    {'H', {0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},
    {'I', {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}},
    {'L', {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F}},
    {'M', {0x11, 0x1B, 0x15, 0x11, 0x11, 0x11, 0x11}},
    {'N', {0x11, 0x19, 0x15, 0x13, 0x11, 0x11, 0x11}},
    {'O', {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}},
    {'P', {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10}},
    {'R', {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11}},
    {'S', {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}},
    {'T', {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}},
    {'U', {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}},
    // The city's own name, DUV IZEZUZE, is on the office and workshop walls.
    {'V', {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04}},
    {'Z', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x10, 0x1F}},
};

// The place of a character's glyph in the table; -1 for the blank and for every character the
// table lacks. The compile-time check asks this rather than comparing a glyph's address with null,
// which GCC 12 cannot evaluate at compile time under -fsanitize=null (the sanitizer build).
constexpr int glyphIndex(char c) {
  for (int i = 0; i < static_cast<int>(std::size(kGlyphs)); ++i) {
    if (kGlyphs[i].character == c) return i;
  }
  return -1;
}

// The glyph of a character; null where glyphIndex has none.
constexpr const Glyph* findGlyph(char c) {
  const int index = glyphIndex(c);
  return index < 0 ? nullptr : &kGlyphs[index];
}

// Never defined: reaching it while a sign text is checked stops the compilation there.
void signTextHasACharacterWithoutGlyph();

// The text of one sign. Made only from a literal, which is checked while compiling: every
// character but the blank has a glyph, so no sign can show a gap where a letter should be.
class SignText {
 public:
  consteval SignText(const char* text) : text_(text) {
    for (char c : text_) {
      if (c != ' ' && glyphIndex(c) < 0) signTextHasACharacterWithoutGlyph();
    }
  }
  constexpr std::string_view text() const { return text_; }

 private:
  std::string_view text_;
};

// ----------------------------------------------------------------------------------------------
// Geometry and collision builders: the parametric primitives every city, interior and vehicle
// mesh is made of, the surface record that colours each vertex, the city's random generator, and
// the two world queries (blocked circle, walkable height) that movement asks of the finished city.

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

// ----------------------------------------------------------------------------------------------
// The outdoor city of Duv Izezuze: its triangles, obstacles and street-lamp lights, built once
// at start-up from the seeded generator, identical on every run.

// The outdoor city's geometry and collision data; built once at start-up, read-only afterwards.
struct CityGeometry {
  VertexList vertices;                  // every outdoor triangle, sectors are cut from it
  std::vector<Footprint> cityObstacles;  // the outdoor obstacles
  std::vector<Float3> lampPositions;     // street-lamp light sources
  std::vector<SolidVolume> solids;       // insides of the closed building bodies (occlusion)
};

// Builds the whole outdoor city in its fixed order (streets, blocks, harbour edge, landmarks,
// façades, the job storefronts last), replacing whatever the record held.
void buildCity(CityGeometry& city);

// Number of whole triangles in a vertex list.
inline std::size_t triangleCount(const VertexList& vertices) { return vertices.size() / 3; }

// ----------------------------------------------------------------------------------------------
// The three enterable rooms (café, workshop, harbour office): their constant table and the
// construction of each closed room, far east of the city where the ground query gives 0.

// One interior's constants; all positions in metres in the world frame.
struct InteriorInfo {
  std::u16string_view name;  // shown on the map, the prompts and the objective block
  Float3 doorPoint;          // outdoors in front of the door (entering within 1.65 m)
  Float3 entryPoint;         // where the player is placed inside
  float entryFacing;         // yaw of the player and camera on entering (radians)
  Float3 exitPoint;          // leaving within 1.12 m
  Float3 origin;             // room centre on the floor; the furniture is placed relative to it
  Footprint room;            // the walkable rectangle
  Float3 counterPoint;       // using the counter within 1.65 m
  Float3 attendantPoint;     // where the attendant stands
  float attendantFacing;     // radians
  float exitFacing;          // yaw of the player and camera on leaving (radians)
  float wallHeight;          // metres; construction only
};

inline constexpr std::array<InteriorInfo, 3> kInteriors = {{
    {u"Café Miramar",
     {-8.6f, 0.162f, 20},
     {320, 0, 5.7f},
     0,
     {320, 0, 7.2f},
     {320, 0, 0},
     {313, -7.9f, 327, 7.9f},
     {318.8f, 0, -3.15f},
     {318.8f, 0, -6.05f},
     std::numbers::pi_v<float>,
     -std::numbers::pi_v<float> / 2,
     3.72f},
    {u"Taller Sur",
     {217.6f, 0.185f, -100.65f},
     {375, 0, 7.1f},
     0,
     {375, 0, 8.55f},
     {375, 0, 0},
     {367, -9.25f, 383, 9.25f},
     {375, 0, -5.9f},
     {375, 0, -7.77f},
     std::numbers::pi_v<float>,
     std::numbers::pi_v<float>,
     4.7f},
    {u"Oficina de la Dársena",
     {203.05f, 0.185f, -64.5f},
     {430, 0, 5.15f},
     0,
     {430, 0, 6.6f},
     {430, 0, 0},
     {423.2f, -7.3f, 436.8f, 7.3f},
     {428.4f, 0, -2.64f},
     {428.4f, 0, -4.88f},
     std::numbers::pi_v<float>,
     std::numbers::pi_v<float> / 2,
     3.42f},
}};

// A coloured point light of a room's ceiling fixture (world position).
struct RoomLight {
  Float3 position;
  float red = 0, green = 0, blue = 0;
  float intensity = 0;
};

// One built room; built once at start-up and kept for the whole run (the game drops the vertices
// once the GPU holds them).
struct InteriorMesh {
  VertexList vertices;
  std::vector<Footprint> footprints;      // furniture obstacles, tested with true circle distance
  std::vector<Float3> lightPoints;        // positions of the hanging lamps' lights
  std::array<RoomLight, 4> roomLights{};  // in the order the ceiling fixtures are built
};

// Builds interior 0, 1 or 2; any other index gives an empty result.
InteriorMesh buildInterior(std::int32_t index);

// The collision data of a built interior: its room rectangle and furniture footprints.
InteriorCollision interiorCollision(std::int32_t index, const InteriorMesh& mesh);

// ----------------------------------------------------------------------------------------------
// The small item meshes the renderer places in the world, each at its own model origin.

// Built once at start-up, then uploaded and read-only.
struct ItemMeshes {
  VertexList tracer;           // from the origin to z = -1; stretched along z to the hit point
  VertexList muzzleFlash;      // also the crash sparks
  VertexList objectiveMarker;  // disc, pole and ball standing on y = 0
  VertexList parcel;           // the job-start prop
  VertexList quayMast;         // the quay set piece
  VertexList mastLight;        // its glowing ring, shown once the prologue is done
};

ItemMeshes buildItemMeshes();

// ----------------------------------------------------------------------------------------------
// The police officer on foot: a repainted copy of a civilian figure with a procedurally built
// uniform (collar and shoulder tabs, badge, belt with buckle and pouches, peaked cap).

// One horizontal ring of a superellipse tube (metres, model space of the figure).
struct SuperellipseRing {
  float height;      // y
  float depth;       // half-extent along z
  float leftWidth;   // half-extent towards -x
  float rightWidth;  // half-extent towards +x
  float centreX;
};

// A closed tube through the rings, 28 segments around, smoothly shaded; exponents below 1 give
// boxy sections. Rings listed from top to bottom give outward normals.
void addSuperellipseTube(VertexList& list, std::span<const SuperellipseRing> rings,
                         const Surface& surface, float exponent);

// The officer mesh from the civilian figure (standing on y = 0, facing -z): the copy with its
// clothing repainted into the uniform, then the uniform parts appended.
VertexList buildOfficerFigure(const VertexList& civilian);

// ----------------------------------------------------------------------------------------------
// Vehicle and weapon meshes: the car body with its doors, cabin, lamps and plates, the damage
// variants, wheels, the police car's details and light-bar lenses, and the two hand-held weapons.
// Everything is in model space: y up, the car's front towards -z, its axle line at y = 0.4.

// Car paints; the body builder always shades paint as polished reflective (type 15).
extern const Surface kPaintTeal;    // traffic car 0 and the player's car
extern const Surface kPaintSilver;  // traffic car 1
extern const Surface kPaintRed;     // traffic car 2
extern const Surface kPaintPolice;

// The two lists that receive the door panels instead of the body list: left (-x) and right (+x).
struct DoorLists {
  VertexList& left;
  VertexList& right;
};

// The car body in a paint; with `police` also its four wheels; with door lists the door panels,
// side windows, mirrors, handles and trims of each side go to that side's list.
void addCarBody(VertexList& list, const Surface& paint, bool police, const DoorLists* doors);

// One wheel at the origin, its axle along x, its outer face towards side (-1 or +1).
VertexList buildWheel(int side);

// The four wheels at (+-0.91, 0.4, -1.39) and (+-0.91, 0.4, 1.32).
void addStaticWheels(VertexList& list);

// Light bar, flank panels, bonnet emblem and the POLICÍA lettering on the doors.
void addPoliceDetails(VertexList& list);

// Weapon `kind` 1 (pistol) or 2 (carbine), pointing along -z; another kind gives an empty list.
VertexList buildWeapon(int kind);

// A copy of `body` crushed at the front (vertices with z < 0) by `frontLevel` and at the rear by
// `rearLevel` (0, 1 or 2); level 0 leaves that end exactly as it was.
VertexList damageVariant(const VertexList& body, int frontLevel, int rearLevel);

// Every vehicle and weapon mesh of the run; built once at start-up, then uploaded and read-only.
struct VehicleMeshes {
  // Traffic bodies by paint * 9 + damage state (front level + 3 * rear level). Only the
  // undamaged bodies (state 0) carry their four wheels; a damaged body is drawn with
  // `trafficWheels`.
  std::array<VertexList, 27> trafficBodies;
  std::array<VertexList, 9> playerBodies;  // by damage state, without wheels or doors
  // Left and right doors of the player's car, relative to their hinges at (-+0.96, 0, -0.93).
  std::array<VertexList, 2> playerDoors;
  std::array<VertexList, 2> playerWheels;  // buildWheel(-1) and buildWheel(+1)
  VertexList brakeLamps;
  VertexList reverseLamps;
  VertexList policeBody;                   // with its wheels and police details
  std::array<VertexList, 2> policeLenses;  // the bright light-bar lenses: blue, red
  std::array<VertexList, 2> weapons;       // pistol, carbine
  VertexList trafficWheels;                // the four static wheels
};

VehicleMeshes buildVehicleMeshes();

// Where the renderer hangs each door of the player's car, in the body's frame.
inline constexpr Float3 kDoorHinges[2] = {{-0.96f, 0, -0.93f}, {0.96f, 0, -0.93f}};
