// The avenue's landmarks: the eight named façades, the marked job doors and the clock tower.

#include <cmath>
#include <numbers>
#include <optional>
#include <string_view>

#include "city/city_local.h"

// ----------------------------------------------------------------------------------------------
// The eight named façades along the avenue: tiled panels, name plates, striped awnings and
// balconies with railings and flower boxes, each on the avenue face of a shop building.

namespace {

// The x and z are the centre of a building's footprint, not a point on its wall; addFacade finds
// the wall from the sign of x. The one colour serves the panel bands, the name plate and the
// awning stripes.
struct NamedFacade {
  float x, z;
  std::uint32_t colour;
  SignText name;
};

// Each position has to match a footprint centre to within 1 cm. Entries with x < 0 face +x, the
// others face -x, so both rows look towards x = 0.
constexpr NamedFacade kFacades[] = {
    {-20, -44, 0x346069, "PASEO DEL FARO"}, {20, -44, 0x925543, "PASEO DEL FARO"},
    {-20, -20, 0x8A5344, "CENTRO"},         {20, -20, 0x4B6851, "CENTRO"},
    {-20, 20, 0x366256, "MIRAMAR"},         {-20, 44, 0x78654A, "PASEO DEL MAR"},
    {-20, 84, 0x376475, "PLAZA DEL MAR"},   {20, 84, 0x88634B, "PLAZA DEL MAR"},
};

// These surfaces are filled at start-up, because makeSurface is an ordinary function. A static
// initialiser in another source file must not call the builders here, since the colours might
// still be zero.
const Surface kBacking = makeSurface(0x9E9485, 0.85f, 0, 0, shadingPlaster);
const Surface kTile = makeSurface(0xE3D8B9, 0.3f, 0, 0, shadingTiles);
const Surface kTileDecor = makeSurface(0xBE8D4C, 0.3f, 0, 0, shadingTiles);
const Surface kBoard = makeSurface(0xC7B6A2, 0.83f, 0, 0, shadingPlaster);
const Surface kRule = makeSurface(0xE3D8BB, 0.53f, 0, 0, shadingTiles);
const Surface kNameLettering = makeSurface(0xE6DCC0, 0.62f, 0.07f, 0, shadingPlain);
const Surface kAwningCream = makeSurface(0xE1D0AA, 0.84f, 0, 0, shadingPlain);
const Surface kIron = makeSurface(0x2E3436, 0.55f, 0.5f, 0, shadingPlain);
const Surface kSlabStone = makeSurface(0xC9BFB0, 0.85f, 0, 0, shadingPlaster);
const Surface kTerracotta = makeSurface(0xA55337, 0.86f, 0, 0, shadingPlaster);
const Surface kLeafLight = makeSurface(0x73845A, 0.85f, 0, 0, shadingMottled);
const Surface kLeafDark = makeSurface(0x557042, 0.85f, 0, 0, shadingMottled);

// Returns a copy of the first match, so the result stays valid even if the footprint vector grows
// afterwards.
std::optional<Footprint> findShopBuilding(const std::vector<Footprint>& obstacles, float x,
                                          float z) {
  for (const Footprint& f : obstacles) {
    const float cx = (f.minX + f.maxX) / 2, cz = (f.minZ + f.maxZ) / 2;
    // The list can hold other footprints too, such as the 9 x 9 one of the clock tower, so the
    // size test keeps a smaller obstacle on the same centre from being taken for the building.
    if (std::hypot(cx - x, cz - z) <= 0.01f && f.maxX - f.minX > 17 && f.maxZ - f.minZ > 15) {
      return f;
    }
  }
  return std::nullopt;
}

// An azulejo panel: backing, coloured bands and a 9 x 5 grid of cream tiles, the inner ones
// carrying a diamond in a checkerboard.
void addTiledPanel(VertexList& list, const FacadeFrame& f, float u, const Surface& colour) {
  addFacadeBox(list, f, u, 1.1f, 0.102f, {1.17f, 1.82f, 0.116f}, kBacking);
  // The backing spans heights 0.19 to 2.01, so the two bands sit on its lower and upper edges and,
  // being deeper, cover them.
  for (float v : {0.187f, 2.011f}) addFacadeBox(list, f, u, v, 0.11f, {1.19f, 0.1f, 0.14f}, colour);
  for (int i = 0; i < 9; ++i) {
    // The pitch of 0.187 against a tile height of 0.171 leaves a 16 mm joint, and 0.212 against
    // 0.196 does the same sideways. Change the pitch and the tile size together.
    const float v = 0.336f + 0.187f * static_cast<float>(i);
    for (int j = -2; j <= 2; ++j) {
      const float tu = u + 0.212f * static_cast<float>(j);
      addFacadeBox(list, f, tu, v, 0.17f, {0.196f, 0.171f, 0.02f}, kTile);
      const bool inner = i > 0 && i < 8 && j > -2 && j < 2;
      // The border tiles stay plain. Inside, odd rows carry a diamond in the middle column and
      // even rows in the two beside it, ten in all.
      if (!inner || (i + std::abs(j)) % 2 == 0) continue;
      const float w = 0.1825f;  // 2.5 mm proud of the tile, clear of depth fighting
      addQuad(list, facadePoint(f, tu, v - 0.07f, w), facadePoint(f, tu + 0.08f, v, w),
              facadePoint(f, tu, v + 0.07f, w), facadePoint(f, tu - 0.08f, v, w), f.outward,
              kTileDecor);
    }
  }
}

void addNamePlate(CityBuilder& builder, const FacadeFrame& f, const NamedFacade& entry) {
  VertexList& list = builder.vertices;
  // The layers are stacked outwards: the board's front is at 0.1255, where the plate begins, the
  // plate's front is at 0.1385, and the lettering floats half a millimetre before it at 0.139.
  // Moving one layer means moving those in front of it.
  addFacadeBox(list, f, 6.95f, 2.39f, 0.091f, {1.56f, 0.5f, 0.069f}, kBoard);
  const Surface plate = makeSurface(entry.colour, 0.54f, 0.25f, 0, shadingPlain);
  addFacadeBox(list, f, 6.95f, 2.39f, 0.132f, {1.41f, 0.367f, 0.013f}, plate);
  for (float v : {2.555f, 2.229f}) {
    addFacadeBox(list, f, 6.95f, v, 0.135f, {1.3f, 0.026f, 0.014f}, kRule);
  }
  addSignText(builder, facadePoint(f, 6.95f, 2.391f, 0.139f), f.outward, entry.name,
              kNameLettering, 0.0138f);
}

// A sloped canvas awning above the shop canopy: alternating stripes with a valance, closed
// ends and two iron arms.
void addStripedAwning(CityBuilder& builder, const FacadeFrame& f, int stripes,
                      const Surface& colour) {
  VertexList& list = builder.vertices;
  constexpr float kStripe = 1.0f, kHigh = 3.95f, kLow = 3.22f, kDepth = 1.45f;
  const float half = kStripe * static_cast<float>(stripes) / 2;
  // This is perpendicular to the slope: the canvas runs 1.45 out while falling 0.73, so the normal
  // goes 1.45 up for 0.73 out.
  const Float3 up = normalize(Float3{0, kDepth, 0} + f.outward * (kHigh - kLow));
  for (int k = 0; k < stripes; ++k) {
    const float u0 = -half + kStripe * static_cast<float>(k), u1 = u0 + kStripe;
    const Surface& s = k % 2 == 0 ? colour : kAwningCream;
    const Float3 a = facadePoint(f, u0, kHigh, 0.02f), b = facadePoint(f, u1, kHigh, 0.02f);
    const Float3 c = facadePoint(f, u1, kLow, kDepth), d = facadePoint(f, u0, kLow, kDepth);
    const Float3 drop{0, -0.02f, 0};
    addQuad(list, a, b, c, d, up, s);
    // The underside is a second sheet 2 cm lower with the opposite normal, so the canvas is lit
    // correctly from below as well.
    addQuad(list, a + drop, b + drop, c + drop, d + drop, -up, s);
    // The valance hangs from the low edge, from 3.22 down to 3.00, one piece per stripe so that
    // its colours line up with the canvas.
    addFacadeBox(list, f, (u0 + u1) / 2, kLow - 0.11f, kDepth + 0.01f, {kStripe, 0.22f, 0.02f}, s);
  }
  for (float side : {-1.0f, 1.0f}) {
    // The outermost edges lie at plus and minus half, which gives 5 for ten stripes and 6 for
    // twelve. Both stay clear of the name board, whose near edge is at 6.17.
    const float u = half * side;
    addTriangle(list, facadePoint(f, u, kHigh, 0.02f), facadePoint(f, u, kLow, kDepth),
                facadePoint(f, u, kLow, 0.02f), f.along * side, colour);
    addBeam(builder, facadePoint(f, u - 0.05f * side, 2.75f, 0.02f),
            facadePoint(f, u - 0.05f * side, kLow - 0.02f, kDepth - 0.05f), 0.035f, kIron);
  }
}

void addFlowerBox(VertexList& list, const FacadeFrame& f, float u, float top, int variant) {
  addFacadeBox(list, f, u, top + 0.09f, 0.72f, {1.3f, 0.18f, 0.2f}, kTerracotta);
  addFacadeBox(list, f, u, top + 0.185f, 0.72f, {1.24f, 0.012f, 0.15f}, kLeafDark);
  const Surface bloom = makeSurface(variant % 2 == 1 ? 0xB65242 : 0xD98255, 0.7f, 0, 0.03f, shadingMottled);
  for (int k = 0; k < 7; ++k) {
    const float pu = u - 0.54f + 0.18f * static_cast<float>(k);
    // Plants 0, 3 and 6 are plain light foliage; the four between them are dark and carry a bloom
    // on top.
    const bool light = k % 3 == 0;
    const Float3 centre = facadePoint(f, pu, top + 0.27f, 0.72f);
    addEllipsoid(list, centre, {0.085f, 0.1f, 0.075f}, light ? kLeafLight : kLeafDark, 7, 4);
    if (!light) {
      addEllipsoid(list, centre + Float3{0, 0.1f, 0}, {0.045f, 0.035f, 0.045f}, bloom, 6, 3);
    }
  }
}

// A stone balcony on a bracket, railed with thin iron beams at 0.88 out.
void addBalcony(CityBuilder& builder, const FacadeFrame& f, float u, float v, int variant) {
  VertexList& list = builder.vertices;
  addFacadeBox(list, f, u, v, 0.49f, {1.6f, 0.13f, 0.83f}, kSlabStone);
  addFacadeBox(list, f, u, v + 0.095f, 0.49f, {1.65f, 0.06f, 0.78f}, kSlabStone);
  // The upper slab is centred at v + 0.095 and is 0.06 thick, so this is the standing surface.
  // Rails, balusters and the flower box are measured from it.
  const float top = v + 0.125f;
  for (float s : {-0.55f, 0.55f}) {
    addBeam(builder, facadePoint(f, u + s, v - 0.5f, 0.03f), facadePoint(f, u + s, v - 0.06f, 0.7f),
            0.06f, kIron);
    addFacadeBox(list, f, u + s, v - 0.28f, 0.03f, {0.06f, 0.5f, 0.06f}, kIron);
  }
  constexpr float kRail = 0.88f, kHalf = 0.78f;
  for (float h : {0.16f, 0.79f}) {
    const Float3 l = facadePoint(f, u - kHalf, top + h, kRail);
    const Float3 r = facadePoint(f, u + kHalf, top + h, kRail);
    addBeam(builder, l, r, 0.04f, kIron);
    addBeam(builder, facadePoint(f, u - kHalf, top + h, 0.05f), l, 0.04f, kIron);
    addBeam(builder, facadePoint(f, u + kHalf, top + h, 0.05f), r, 0.04f, kIron);
  }
  auto baluster = [&](float pu, float pw) {
    addBeam(builder, facadePoint(f, pu, top, pw), facadePoint(f, pu, top + 0.79f, pw), 0.025f,
            kIron);
  };
  // Thirteen balusters stand 0.13 apart along the front, both corners included.
  for (int k = 0; k <= 12; ++k) baluster(u - kHalf + 2 * kHalf * static_cast<float>(k) / 12, kRail);
  for (int k = 1; k <= 5; ++k) {
    // The sides skip k = 0, which would stand against the wall, and k = 6, which would repeat the
    // corner baluster of the front run.
    const float pw = 0.05f + (kRail - 0.05f) * static_cast<float>(k) / 6;
    baluster(u - kHalf, pw);
    baluster(u + kHalf, pw);
  }
  if (variant % 3 != 0) addFlowerBox(list, f, u, top, variant);
}

void addFacade(CityBuilder& builder, const NamedFacade& entry, const Footprint& building) {
  // g is the sign of the outward direction along x: a building at x = -20 gets +1 and its maxX
  // wall, one at x = 20 gets -1 and its minX wall.
  const float g = entry.x < 0 ? 1.0f : -1.0f;
  const float x = g > 0 ? building.maxX : building.minX;
  // The yaw must agree with `along` and `outward`. For g = 1 a quarter turn takes a box's local x
  // to -z, which is `along`, and its local z to +x, which is `outward`; so box sizes read as
  // along, up, outward.
  const FacadeFrame frame{{x, 0, entry.z}, {g, 0, 0}, {0, 0, -g}, g * std::numbers::pi_v<float> / 2};
  const Surface colour = makeSurface(entry.colour, 0.8f, 0, 0, shadingPlain);
  addTiledPanel(builder.vertices, frame, 7.12f, colour);
  addTiledPanel(builder.vertices, frame, -7.12f, colour);
  addNamePlate(builder, frame, entry);
  // Comparing floats exactly is fine here, since the value is copied unchanged from the table.
  // MIRAMAR is among the two entries at z = 20 or -20 on its side, and the one that gets the wide
  // awning.
  addStripedAwning(builder, frame, entry.z == 20 ? 12 : 10, colour);
  // The table's z values give 2, 4, 6, 8 and 10, all even, so the lower balconies share one bloom
  // colour and the upper ones, at variant + 1, get the other. At z = 20 the 6 divides by three,
  // which leaves the lower balconies without flower boxes while the upper ones, with 7, have them.
  const int variant = static_cast<int>(std::floor((entry.z + 84) / 16));
  const bool upper = std::fabs(entry.z) == 20;
  for (float u : {4.36f, -4.36f}) {
    addBalcony(builder, frame, u, 4.167f, variant);
    if (upper) addBalcony(builder, frame, u, 7.287f, variant + 1);
  }
}

}  // namespace

Float3 facadePoint(const FacadeFrame& frame, float u, float v, float w) {
  return frame.origin + frame.along * u + Float3{0, v, 0} + frame.outward * w;
}

void addFacadeBox(VertexList& list, const FacadeFrame& frame, float u, float v, float w,
                  Float3 size, const Surface& surface) {
  addBox(list, facadePoint(frame, u, v, w), size, surface, frame.yaw);
}

// An entry whose building is not found (the block layout changed) is skipped.
void addNamedFacades(CityBuilder& builder) {
  // Run this after the shop buildings have put their footprints into the builder; with an empty
  // list no façade is added.
  for (const NamedFacade& entry : kFacades) {
    const std::optional<Footprint> building = findShopBuilding(builder.footprints, entry.x, entry.z);
    if (building) addFacade(builder, entry, *building);
  }
}

// ----------------------------------------------------------------------------------------------
// The marked doors of the three job places and the clock tower.

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// The yaw has to turn a box's local z onto `facing`: pi / 2 for +x, 0 for +z and -pi / 2 for -x.
// The sign height is measured up from `door`, not from y = 0.
struct Storefront {
  Float3 door;  // at pavement level
  Float3 facing;
  std::uint32_t colour;
  float yaw;
  float signHeight;
  SignText name;
};

const Storefront kStorefronts[] = {
    {{-9.15f, 0.162f, 20}, {1, 0, 0}, 0x315247, kPi / 2, 3.39f, "CAFE MIRAMAR"},
    {{217.6f, 0.185f, -101.995f}, {0, 0, 1}, 0x435563, 0, 2.73f, "TALLER SUR"},
    {{203.975f, 0.185f, -64.5f}, {-1, 0, 0}, 0x3A5358, -kPi / 2, 2.73f, "OFICINA DARSENA"},
};

const Surface kDoorGlass = makeSurface(0x4C6471, 0.43f, 0, 0, shadingWindow);
const Surface kHandle = makeSurface(0xAF9D77, 0.37f, 0.52f, 0, shadingPlain);
const Surface kSignLettering = makeSurface(0xEEE1BB, 0.69f, 0, 0.52f, shadingPlain);
const Surface kHood = makeSurface(0x3F484C, 0.55f, 0.35f, 0, shadingPlain);
const Surface kStrip = makeSurface(0xFFD8A0, 0.32f, 0, 2.5f, shadingPlain);

// Each layer starts a little inside the one behind it and ends further out: surround to 0.08, leaf
// to 0.1275, glass to 0.158, glazing bars to 0.184. This overlap avoids gaps and coplanar faces.
void addStorefront(CityBuilder& builder, const Storefront& e) {
  VertexList& list = builder.vertices;
  const Float3 p = e.door, n = e.facing;
  auto at = [&](float out, float up) { return p + n * out + Float3{0, up, 0}; };
  const Surface surround = makeSurface(e.colour, 0.64f, 0, 0, shadingWood);
  const Surface leaf = makeSurface(e.colour, 0.55f, 0, 0, shadingWood);
  addBox(list, at(0, 1.27f), {1.44f, 2.54f, 0.16f}, surround, e.yaw);
  addBox(list, at(0.09f, 1.19f), {1.26f, 2.38f, 0.075f}, leaf, e.yaw);
  addBox(list, at(0.139f, 1.65f), {1.03f, 0.94f, 0.038f}, kDoorGlass, e.yaw);
  addBox(list, at(0.17f, 1.65f), {1.04f, 0.066f, 0.028f}, surround, e.yaw);
  addBox(list, at(0.17f, 1.65f), {0.055f, 0.95f, 0.028f}, surround, e.yaw);
  // The added offset is half a metre along the box's local x axis, so the handle stays on the same
  // side of the leaf, as seen from outside, whichever way the door faces.
  addBox(list, at(0.159f, 0.95f) + Float3{0.5f * n.z, 0, -0.5f * n.x}, {0.083f, 0.24f, 0.056f},
         kHandle, e.yaw);
  addBox(list, at(0.045f, e.signHeight), {2.08f, 0.34f, 0.19f}, surround, e.yaw);
  // The lettering must fit the 2.08 wide board: at this pitch the 15 characters of OFICINA DARSENA
  // take about 1.87, and a name of 17 would stick out.
  addSignText(builder, at(0.148f, e.signHeight), n, e.name, kSignLettering, 0.021f);
  addBox(list, at(0.106f, e.signHeight + 0.21f), {0.66f, 0.055f, 0.107f}, kHood, e.yaw);
  // The strip glows through its emission value alone; no light point is added for it.
  addBox(list, at(0.126f, e.signHeight + 0.18f), {0.48f, 0.038f, 0.074f}, kStrip, e.yaw);
}

}  // namespace

// The footprints and lamps are local and dropped on return, so only vertices reach the caller. An
// obstacle or light added by a storefront would be lost without any error.
void addJobStorefronts(VertexList& list) {
  std::vector<Footprint> footprints;
  std::vector<Float3> lamps;
  // Its own generator, seeded like the city's, though the doors draw nothing.
  CityBuilder builder{list, footprints, lamps, 0xD5E3AE19u};
  for (const Storefront& entry : kStorefronts) addStorefront(builder, entry);
}

// The parts overlap in height so that no gap shows: the shaft ends at 42 and the upper block
// starts at 41.3, the lower roof piece ends at 48.8 and the spire starts at 48.75.
void addClockTower(CityBuilder& builder) {
  VertexList& list = builder.vertices;
  const Surface shaft = makeSurface(0xA49684, 0.78f, 0, 0, shadingPlaster);
  const Surface cornice = makeSurface(0x7B6259, 0.78f, 0, 0, shadingBrickPlaster);
  const Surface dial = makeSurface(0x373E44, 0.54f, 0.31f, 0, shadingPlain);
  const Surface hands = makeSurface(0xE1B17D, 0.51f, 0.23f, 0, shadingPlain);
  addBox(list, {-25, 21, -169}, {9, 42, 9}, shaft);
  addSolidVolume(builder, {-25, 21, -169}, {9, 42, 9});
  addBox(list, {-25, 41.1f, -169}, {9.8f, 0.55f, 9.8f}, cornice);
  addBox(list, {-25, 44, -169}, {7.95f, 5.4f, 7.95f}, shaft);
  addSolidVolume(builder, {-25, 44, -169}, {7.95f, 5.4f, 7.95f});
  addFrustum(list, {-25, 47.7f, -169}, 5.7f, 3.6f, 2.2f, cornice, 4);
  addFrustum(list, {-25, 50.4f, -169}, 3.9f, 0.22f, 3.3f, cornice, 8);
  // The dial is a flattened ellipsoid half sunk into the block's +z wall at z = -165.025. The
  // other three sides have none.
  addEllipsoid(list, {-25, 44, -164.98f}, {1.53f, 1.53f, 0.12f}, dial, 16, 8);
  // The clock always shows this time.
  addBox(list, {-25, 44.49f, -164.85f}, {0.072f, 1.07f, 0.092f}, hands);
  // Seen from +z, +x is to the right. The long hand rises from the centre and this short one
  // reaches right, so the dial reads three o'clock.
  addBox(list, {-24.72f, 44, -164.84f}, {0.57f, 0.072f, 0.092f}, hands);
  // This is the 9 x 9 base of the shaft; the wider cornice is far overhead and is left out. The
  // order is least x, least z, greatest x, greatest z.
  builder.footprints.push_back({-29.5f, -173.5f, -20.5f, -164.5f});
}
