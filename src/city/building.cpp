// The blocks and their buildings.

#include <array>
#include <cmath>
#include <string_view>

#include "city/city_local.h"

// ----------------------------------------------------------------------------------------------
// The 6 x 6 blocks: kerb and pavement, then a plaza or four buildings, and the central palms.

namespace {

// Fills the builder's shared vertex, footprint and solid lists with the city's blocks and their
// ordinary buildings. The grid walk gives a block its kerb and pavement, then either a plaza or
// four buildings, one per corner. A building's size and street faces are worked out once into a
// record, which the body, ground-floor and storey steps then read. Heights, styles, sizes, lit
// windows and palms draw from one random sequence, so an added, dropped or reordered draw changes
// whatever is built afterwards.
const Surface kKerb = makeSurface(0xAAA49C, 0.91f, 0, 0, shadingPlaster);
const Surface kPavement = makeSurface(0xB3ABA0, 0.91f, 0, 0, shadingPavingPhoto);
const Surface kPavementStrip = makeSurface(0x97978E, 0.90f, 0, 0, shadingPlaster);

bool isPlazaBlock(int i, int j) {
  return (i == 0 && j == 0) || (i == -2 && j == 1) || (i == 2 && j == -1);
}

// The seven blocks along the avenue that carry shops.
bool isShopBlock(int i, int j) {
  // Two columns of four rows make eight blocks; the plaza at (0, 0) is taken out.
  return (i == -1 || i == 0) && j >= -2 && j <= 1 && !isPlazaBlock(i, j);
}

// Nine strips on each x side. Their tops lie at 0.176, just above the pavement top at 0.162, so
// they stay visible.
void addPavementStrips(VertexList& list, float c, float d) {
  for (int o = -20; o <= 20; o += 5) {
    const float z = d + static_cast<float>(o);
    addBox(list, {c + 24, 0.161f, z}, {1.8f, 0.03f, 0.04f}, kPavementStrip);
    addBox(list, {c - 24, 0.161f, z}, {1.8f, 0.03f, 0.04f}, kPavementStrip);
  }
}

// The random draws come in this exact order; the whole city depends on it.
void addBlockBuildings(CityBuilder& builder, int i, int j, float c, float d) {
  const bool shop = isShopBlock(i, j);
  // The signs a and b choose the corner and also the sides that face the streets. Centres lie 12 m
  // from the block centre and widths stay below 22 m, so neighbours keep a gap and walls stay on
  // the 48 m pavement.
  for (int a = -1; a <= 1; a += 2) {
    for (int b = -1; b <= 1; b += 2) {
      float h = 9.8f + 11 * nextRandom(builder);
      // This draw happens only in these blocks, so a building here uses one more random number
      // than elsewhere. Heights run from 16.8 to below 41.8 instead of 9.8 to below 20.8.
      if (i <= 0 && j <= -2) h += 7 + 14 * nextRandom(builder);
      // The draw is below 1, so the style is 0 to 7, which the eight-entry tables rely on.
      const int style = static_cast<int>(std::floor(8 * nextRandom(builder)));
      addBuilding(builder, c + 12.0f * static_cast<float>(a), d + 12.0f * static_cast<float>(b),
                  static_cast<float>(a), static_cast<float>(b), h, shop, style);
    }
  }
}

void addBlock(CityBuilder& builder, int i, int j) {
  // Centres fall midway between street lines at multiples of 64: i = -3 gives -160 and i = 2 gives
  // 160.
  const float c = 64.0f * static_cast<float>(i) + 32, d = 64.0f * static_cast<float>(j) + 32;
  // Must agree with groundHeight: the tops are 0.132 and 0.162, and the half widths 24.55 and 24
  // put the edges 7.45 and 8 m from the street centre lines.
  addBox(builder.vertices, {c, 0.066f, d}, {49.1f, 0.132f, 49.1f}, kKerb);
  addBox(builder.vertices, {c, 0.146f, d}, {48, 0.032f, 48}, kPavement);
  if (isPlazaBlock(i, j)) {
    addPlaza(builder, c, d);
    return;
  }
  if (isShopBlock(i, j)) addPavementStrips(builder.vertices, c, d);
  addBlockBuildings(builder, i, j, c, d);
  // Centres are at 32, 96 or 160 either side of zero, so this picks the two middle rows and
  // columns.
  if (std::fabs(c) < 80 || std::fabs(d) < 80) {
    addPalm(builder, c - 23, d + 2, 4.1f + 2.4f * nextRandom(builder));
    addPalm(builder, c + 23, d - 2, 4.1f + 2.4f * nextRandom(builder));
  }
}

}  // namespace

void addBlocks(CityBuilder& builder) {
  for (int i = -3; i <= 2; ++i) {
    for (int j = -3; j <= 2; ++j) addBlock(builder, i, j);
  }
}

// ----------------------------------------------------------------------------------------------
// Ordinary buildings: body, trim and roof, the ground floor (glazing or a shopfront with awning,
// light bar and two signs) and the storeys of windows.

namespace {

constexpr std::array<std::uint32_t, 8> kWallPalette = {0xBDAD96, 0xC1A48F, 0xBAAF9D, 0xB59684,
                                                      0xC2B6A6, 0x8C979A, 0xA2A19B, 0x8F948C};
constexpr std::array<std::uint32_t, 4> kAwningPalette = {0xA65346, 0x557076, 0x55795E, 0xA17D52};
// A name containing a letter without a glyph, such as G, does not compile.
constexpr std::array<SignText, 8> kShopNames = {
    "CAFE MIRAMAR", "TALLER SUR",   "LIBRERIA",    "HOTEL BAHIA",
    "MERCADO",      "PUERTO NORTE", "BAR AURELIO", "ESTUDIO COSTA"};

const Surface kTrim = makeSurface(0xBAB0A4, 0.86f, 0, 0, shadingPlaster);
const Surface kRoof = makeSurface(0x62534E, 0.89f, 0, 0, shadingBrickPlaster);
const Surface kGroundGlazing = makeSurface(0x637676, 0.25f, 0.19f, 0, shadingWindow);
const Surface kLitWindow = makeSurface(0xD6A777, 0.39f, 0, 0.45f, shadingWindow);
const Surface kDarkWindow = makeSurface(0x415664, 0.23f, 0.26f, 0, shadingWindow);
const Surface kShopSign = makeSurface(0xEDBE8C, 0.42f, 0, 0.68f, shadingPlain);
const Surface kDarkMetal = makeSurface(0x3F484C, 0.62f, 0.29f, 0, shadingPlain);

// What every step of one building needs: its box, street faces and style.
struct Building {
  // Centre x and z, street-side signs a and b (-1 or +1), height h, width w along x and depth d
  // along z.
  float x, z, a, b, h, w, d;
  float fx, fz;  // the x and z faces towards the streets
  bool shop;
  int style;
  Surface wall;
};

void addBodyAndRoof(CityBuilder& builder, const Building& g) {
  VertexList& list = builder.vertices;
  // Centre and size must stay the same as in the solid volume below, since the renderer hides what
  // lies behind that volume.
  addBox(list, {g.x, g.h / 2 + 0.13f, g.z}, {g.w, g.h, g.d}, g.wall);
  // The body is a closed box: nothing of the building's ever opens a hole in it.
  addSolidVolume(builder, {g.x, g.h / 2 + 0.13f, g.z}, {g.w, g.h, g.d});
  addBox(list, {g.x, 0.39f, g.z}, {g.w + 0.12f, 0.51f, g.d + 0.12f}, kTrim);
  addBox(list, {g.x, 3.34f, g.z}, {g.w + 0.23f, 0.23f, g.d + 0.23f}, kTrim);
  addBox(list, {g.x, g.h + 0.18f, g.z}, {g.w + 0.41f, 0.17f, g.d + 0.41f}, kRoof);
  addBox(list, {g.x, g.h + 0.41f, g.z}, {g.w + 0.19f, 0.3f, g.d + 0.19f}, kTrim);
  addBox(list, {g.x + 0.67f, g.h + 0.74f, g.z - 0.54f}, {0.39f * g.w, 0.62f, 0.36f * g.d}, kRoof);
  if (g.style % 3 == 1) {
    addBox(list, {g.x - 2, g.h + 1.04f, g.z + 1}, {1.22f, 1.5f, 1.2f}, g.wall);
    addBox(list, {g.x - 2, g.h + 1.8f, g.z + 1}, {1.38f, 0.16f, 1.3f}, kRoof);
  }
}

// Multiplying an offset by the sign a or b pushes the pane outwards whichever way the face looks.
void addGlazedGroundFloor(VertexList& list, const Building& g) {
  addBox(list, {g.x, 1.6f, g.fz + 0.07f * g.b}, {0.7f * g.w, 2.31f, 0.13f}, kGroundGlazing);
  addBox(list, {g.fx + 0.07f * g.a, 1.6f, g.z}, {0.13f, 2.31f, 0.7f * g.d}, kGroundGlazing);
}

void addShopfront(CityBuilder& builder, const Building& g) {
  VertexList& list = builder.vertices;
  for (int i = -2; i <= 2; ++i) {
    const float k = static_cast<float>(i);
    addBox(list, {g.x + 3.2f * k, 1.72f, g.fz + 0.075f * g.b}, {2.81f, 2.5f, 0.15f},
           i == 0 ? kLitWindow : kGroundGlazing);
    addBox(list, {g.fx + 0.075f * g.a, 1.72f, g.z + 2.72f * k}, {0.15f, 2.5f, 2.36f},
           i == 1 ? kLitWindow : kGroundGlazing);
  }
  const Surface awning = makeSurface(kAwningPalette[g.style % 4], 0.84f, 0, 0, shadingPlain);
  // Awning lengths are fixed and stay below the smallest walls, 18 m wide and 16 m deep, so they
  // never pass a corner.
  addBox(list, {g.x, 2.98f, g.fz + 0.3f * g.b}, {16.4f, 0.62f, 0.31f}, awning);
  addBox(list, {g.fx + 0.33f * g.a, 2.91f, g.z}, {0.48f, 0.7f, 14.2f}, awning);
  addBox(list, {g.fx + 0.7f * g.a, 2.65f, g.z}, {1.27f, 0.105f, 13.5f}, awning);
  addBox(list, {g.fx + 1.28f * g.a, 2.58f, g.z}, {0.11f, 0.19f, 13.5f}, awning);
  addBox(list, {g.x, 2.69f, g.fz + 0.52f * g.b}, {15.8f, 0.1f, 0.1f}, kShopSign);
  for (int i = -3; i <= 3; ++i) {
    addBox(list, {g.fx + 0.12f * g.a, 1.59f, g.z + 2.03f * static_cast<float>(i)},
           {0.19f, 2.43f, 0.1f}, kDarkMetal);
  }
  // The two signs of a building never show the same name (s and s + 3 mod 8).
  addSignText(builder, {g.x, 2.99f, g.fz + 0.463f * g.b}, {0, 0, g.b}, kShopNames[g.style],
              kShopSign, 0.078f);
  // Style 6 shows BAR AURELIO on the z face and, as 9 mod 8 is 1, TALLER SUR here. The offset
  // 0.575 puts the letters just in front of the awning's face at 0.57.
  addSignText(builder, {g.fx + 0.575f * g.a, 2.93f, g.z}, {g.a, 0, 0},
              kShopNames[(g.style + 3) % 8], kShopSign, 0.078f);
}

void addWindowDetails(VertexList& list, const Building& g, float y, float px, float qz) {
  addBox(list, {px, y - 0.87f, g.fz + 0.22f * g.b}, {1.54f, 0.14f, 0.43f}, kTrim);
  addBox(list, {g.fx + 0.22f * g.a, y - 0.87f, qz}, {0.43f, 0.14f, 1.5f}, kTrim);
  addBox(list, {px, y, g.fz + 0.19f * g.b}, {0.065f, 1.66f, 0.065f}, kDarkMetal);
  addBox(list, {g.fx + 0.19f * g.a, y, qz}, {0.065f, 1.66f, 0.065f}, kDarkMetal);
}

// Hangs on the x face only. The nine bars run slightly into the slab and the rail, leaving no gap
// at either end.
void addBalcony(VertexList& list, const Building& g, float y) {
  addBox(list, {g.fx + 0.68f * g.a, y - 0.91f, g.z}, {1.52f, 0.16f, 5.22f}, kTrim);
  addBox(list, {g.fx + 1.42f * g.a, y - 0.14f, g.z}, {0.065f, 0.07f, 5.17f}, kDarkMetal);
  for (int m = -4; m <= 4; ++m) {
    addBox(list, {g.fx + 1.42f * g.a, y - 0.49f, g.z + 0.59f * static_cast<float>(m)},
           {0.055f, 0.71f, 0.05f}, kDarkMetal);
  }
}

// Two draws per window pair, storey by storey from the bottom, i ascending.
void addStorey(CityBuilder& builder, const Building& g, float y) {
  VertexList& list = builder.vertices;
  if (g.shop) addBox(list, {g.x, y - 1.29f, g.z}, {g.w + 0.17f, 0.11f, g.d + 0.17f}, kTrim);
  const int n = g.shop ? 3 : 2;
  // The spacings keep the outermost panes inside the narrowest walls: for shops 3 * 2.48 + 0.63 =
  // 8.07 against a half width of 9.
  const float p = g.shop ? 2.48f : 3.41f, q = g.shop ? 2.18f : 3.04f;
  for (int i = -n; i <= n; ++i) {
    const float px = g.x + p * static_cast<float>(i), qz = g.z + q * static_cast<float>(i);
    const bool litZ = nextRandom(builder) < 0.24f;
    addBox(list, {px, y, g.fz + 0.1f * g.b}, {1.26f, 1.66f, 0.16f},
           litZ ? kLitWindow : kDarkWindow);
    const bool litX = nextRandom(builder) < 0.28f;
    addBox(list, {g.fx + 0.1f * g.a, y, qz}, {0.16f, 1.66f, 1.23f},
           litX ? kLitWindow : kDarkWindow);
    if (g.shop) addWindowDetails(list, g, y, px, qz);
  }
  // Storeys sit at 5.05, 8.17, 11.29, 14.41 and 17.53 below this limit, so at most the first five
  // get a balcony.
  if (g.shop && g.style % 3 != 0 && y < 19) addBalcony(list, g, y);
}

}  // namespace

void addBuilding(CityBuilder& builder, float x, float z, float a, float b, float h, bool shop,
                 int style) {
  // Width and depth are drawn in separate statements, which fixes their order.
  const float w = 18 + 4 * nextRandom(builder);
  const float d = 16 + 4 * nextRandom(builder);
  // Only the body blocks movement; awnings and balconies reach out over the pavement without an
  // obstacle.
  addFootprint(builder, x, z, w, d);
  const Surface wall =
      makeSurface(kWallPalette[static_cast<std::size_t>(style)], 0.78f, 0, 0, style % 3 == 1 ? shadingBrickPlaster : shadingBrickPhoto);
  // Values are matched to the fields by position, so a new field must be added at the same place
  // here. With x = 44, a = 1 and w = 20 the street face is at 54.
  const Building g{x, z, a, b, h, w, d, x + a * w / 2, z + b * d / 2, shop, style, wall};
  addBodyAndRoof(builder, g);
  if (shop) {
    addShopfront(builder, g);
  } else {
    addGlazedGroundFloor(builder.vertices, g);
  }
  // The storeys run while y < h - 1, a fixed step of 3.12 m from the first at 5.05 m.
  for (int k = 0;; ++k) {
    // Computed from k rather than summed, so rounding does not build up. For h = 12 the limit is
    // 11: 5.05 and 8.17 pass, 11.29 stops, giving two storeys.
    const float y = 5.05f + 3.12f * static_cast<float>(k);
    if (!(y < h - 1)) break;
    addStorey(builder, g, y);
  }
}
