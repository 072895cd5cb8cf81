// The 6 x 6 blocks: kerb and pavement, then a plaza or four buildings, and the central palms.

#include <cmath>

#include "city/places.h"

namespace {

const Surface kKerb = makeSurface(0xAAA49C, 0.91f, 0, 0, shadingPlaster);
const Surface kPavement = makeSurface(0xB3ABA0, 0.91f, 0, 0, shadingPavingPhoto);
const Surface kPavementStrip = makeSurface(0x97978E, 0.90f, 0, 0, shadingPlaster);

// Plaza blocks skip addBlockBuildings and its random draws, so changing this set alters every
// block built later.
bool isPlazaBlock(int i, int j) {
  return (i == 0 && j == 0) || (i == -2 && j == 1) || (i == 2 && j == -1);
}

// The seven blocks along the avenue that carry shops.
bool isShopBlock(int i, int j) {
  return (i == -1 || i == 0) && j >= -2 && j <= 1 && !isPlazaBlock(i, j);
}

// Nine strips at 5 m steps lie across each of the two pavement edges at c ± 24. Their tops are at
// 0.176 m, 14 mm above the pavement.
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
  for (int a = -1; a <= 1; a += 2) {
    for (int b = -1; b <= 1; b += 2) {
      float h = 9.8f + 11 * nextRandom(builder);
      // This extra draw happens only in these blocks, so widening the condition changes the
      // buildings of all that follow.
      if (i <= 0 && j <= -2) h += 7 + 14 * nextRandom(builder);
      // The style must come out as 0 to 7, because addBuilding uses it directly as an index into
      // eight-entry tables.
      const int style = static_cast<int>(std::floor(8 * nextRandom(builder)));
      addBuilding(builder, c + 12.0f * static_cast<float>(a), d + 12.0f * static_cast<float>(b),
                  static_cast<float>(a), static_cast<float>(b), h, shop, style);
    }
  }
}

void addBlock(CityBuilder& builder, int i, int j) {
  // Block centres lie 64 m apart, from −160 for index −3 to 160 for index 2; the 49.1 m kerb
  // leaves 14.9 m between neighbours.
  const float c = 64.0f * static_cast<float>(i) + 32, d = 64.0f * static_cast<float>(j) + 32;
  addBox(builder.vertices, {c, 0.066f, d}, {49.1f, 0.132f, 49.1f}, kKerb);
  addBox(builder.vertices, {c, 0.146f, d}, {48, 0.032f, 48}, kPavement);
  if (isPlazaBlock(i, j)) {
    addPlaza(builder, c, d);
    return;
  }
  if (isShopBlock(i, j)) addPavementStrips(builder.vertices, c, d);
  addBlockBuildings(builder, i, j, c, d);
  // Only centres at ±32 pass, as the next ones are at ±96, so palms stand in the rows and columns
  // with index −1 or 0.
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
