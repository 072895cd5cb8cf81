// The three plazas: paving and grid, the fountain, palms, planters with shrubs and benches.

#include <cmath>

#include "city/places.h"

namespace {

// Lays out a plaza around a centre point: a paved square, a fountain, a palm and a planter towards
// each corner, and two benches on either side. addPlaza calls the helpers in a fixed order, and
// the palm heights draw on the builder's random generator along the way. Geometry goes to the
// builder's vertices and obstacles to its footprints. addBench and addShrubPlanter can also be
// called on their own, but the latter records no footprint.
const Surface kPaving = makeSurface(0xB8B2A6, 0.87f, 0, 0, shadingPavingPhoto);
const Surface kGrid = makeSurface(0xB0A79D, 0.82f, 0, 0, shadingPlaster);
const Surface kFountainStone = makeSurface(0x9B7967, 0.77f, 0, 0, shadingBrickPlaster);
const Surface kFountainWater = makeSurface(0x4A828C, 0.25f, 0.04f, 0, shadingWater);
const Surface kBronze = makeSurface(0x66776E, 0.47f, 0.65f, 0, shadingPlain);
const Surface kPlanter = makeSurface(0x9B8978, 0.78f, 0, 0, shadingPlaster);
const Surface kShrub = makeSurface(0x446349, 0.87f, 0, 0, shadingMottled);
const Surface kBenchIron = makeSurface(0x494C4B, 0.57f, 0.5f, 0, shadingPlain);
const Surface kBenchSlats = makeSurface(0x8D6750, 0.85f, 0, 0, shadingBrickPlaster);
const Surface kRedBlossom = makeSurface(0xC45238, 0.69f, 0, 0.02f, shadingPlain);

void addPavingAndGrid(VertexList& list, float x, float z) {
  addBox(list, {x, 0.145f, z}, {43, 0.08f, 43}, kPaving);
  // Seven strips each way stand above the paving top at 0.185. The two directions differ by 0.005
  // in height, so their top faces do not coincide where they cross.
  for (int n = -18; n <= 18; n += 6) {
    const float o = static_cast<float>(n);
    addBox(list, {x + o, 0.195f, z}, {0.12f, 0.027f, 40}, kGrid);
    addBox(list, {x, 0.19f, z + o}, {40, 0.027f, 0.12f}, kGrid);
  }
}

void addFountain(VertexList& list, float x, float z) {
  addFrustum(list, {x, 0.23f, z}, 4.3f, 4.3f, 0.22f, kFountainStone, 24);
  addFrustum(list, {x, 0.43f, z}, 4.04f, 4.04f, 0.25f, kFountainStone, 24);
  // The stone drum below tops out at 0.555; the water spans 0.5475 to 0.5725, just high enough to
  // show, and its smaller radius leaves a stone rim 0.34 wide.
  addFrustum(list, {x, 0.56f, z}, 3.7f, 3.7f, 0.025f, kFountainWater, 24);
  addFrustum(list, {x, 0.76f, z}, 0.78f, 0.47f, 0.52f, kBronze, 12);
  addFrustum(list, {x, 1.11f, z}, 0.27f, 0.12f, 0.65f, kBronze, 12);
  addFrustum(list, {x, 1.41f, z}, 0.12f, 0.48f, 0.28f, kBronze, 14);
}

void addPlazaPlanter(CityBuilder& builder, float px, float pz) {
  VertexList& list = builder.vertices;
  addBox(list, {px, 0.27f, pz}, {2.3f, 0.32f, 1.38f}, kPlanter);
  addBox(list, {px, 0.43f, pz}, {2.39f, 0.09f, 1.47f}, kPlanter);
  for (float o : {-0.68f, 0.0f, 0.68f}) {
    addEllipsoid(list, {px + o, 0.67f, pz}, {0.52f, 0.34f, 0.65f}, kShrub, 8, 4);
  }
  addFootprint(builder, px, pz, 2.39f, 1.47f);
}

}  // namespace

void addPlaza(CityBuilder& builder, float x, float z) {
  addPavingAndGrid(builder.vertices, x, z);
  addFountain(builder.vertices, x, z);
  for (int p = -1; p <= 1; p += 2) {
    const float fp = static_cast<float>(p);
    for (int q = -1; q <= 1; q += 2) {
      const float fq = static_cast<float>(q);
      // One random draw per palm: adding, dropping or reordering draws here shifts the numbers
      // that later users of the same builder get.
      addPalm(builder, x + 15 * fp, z + 14 * fq, 5.1f + 2 * nextRandom(builder));
      addPlazaPlanter(builder, x + 9 * fp, z + 13 * fq);
    }
    addBench(builder, x + 9 * fp, z + 6);
    addBench(builder, x + 9 * fp, z - 6);
  }
  addFootprint(builder, x, z, 7.3f, 7.3f);
}

// The back is at +z and there is no angle to pass, so a bench faces -z wherever it is placed.
void addBench(CityBuilder& builder, float x, float z) {
  VertexList& list = builder.vertices;
  for (float d : {-1.0f, 1.0f}) {
    addBox(list, {x + 0.7f * d, 0.3f, z}, {0.12f, 0.36f, 0.44f}, kBenchIron);
    addBox(list, {x + 0.7f * d, 0.67f, z + 0.23f}, {0.085f, 0.66f, 0.07f}, kBenchIron);
  }
  for (int i = -1; i <= 1; ++i) {
    const float k = static_cast<float>(i);
    addBox(list, {x, 0.53f, z + 0.14f * k}, {1.84f, 0.07f, 0.13f}, kBenchSlats);
    addBox(list, {x, 0.8f + 0.11f * k, z + 0.26f}, {1.84f, 0.092f, 0.06f}, kBenchSlats);
  }
  addFootprint(builder, x, z, 1.84f, 0.62f);
}

void addShrubPlanter(VertexList& list, float x, float z, float scale, int seed,
                     const Surface& shrub, const Surface& blossom) {
  addEllipsoid(list, {x, 0.67f * scale, z}, {0.49f * scale, 0.39f * scale, 0.49f * scale}, shrub,
               10, 5);
  for (int i = 0; i < 12; ++i) {
    // 2.399963 radians is the golden angle, which spreads the flowers around the shrub without
    // lining them up.
    const float u = 2.399963f * static_cast<float>(i) + 0.83f * static_cast<float>(seed);
    const float v = 0.24f + 0.11f * static_cast<float>(i % 4) / 3;
    // 17 and 12 share no factor, so the twelve flowers get twelve different heights; i = 1 gives
    // 5, and so 0.75 before scaling.
    const float w = 0.57f + 0.036f * static_cast<float>((17 * i) % 12);
    addEllipsoid(list, {x + std::cos(u) * v * scale, w * scale, z + std::sin(u) * v * scale},
                 {0.087f, 0.071f, 0.087f}, (seed + i) % 5 == 0 ? blossom : kRedBlossom, 5, 3);
  }
}
