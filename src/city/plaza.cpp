// The plazas and their furniture: the three plazas, Plaza Central's avenue side, and the palms.

#include <cmath>
#include <numbers>

#include "city/city_local.h"

// ----------------------------------------------------------------------------------------------
// The three plazas: paving and grid, the fountain, palms, planters with shrubs and benches.

namespace {

// Builds the paved squares, the avenue-side furniture and the palms by appending boxes, frustums
// and ellipsoids to a shared vertex list. Obstacles are kept apart as ground rectangles in a
// footprint list, so moving a piece means moving its rectangle too. The only random values are the
// plaza palms' heights, which come from the builder and so depend on call order. The furniture
// function receives bare lists and wraps them in a temporary builder to use the same helpers.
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
  for (int n = -18; n <= 18; n += 6) {
    const float o = static_cast<float>(n);
    // Lines along z are centred 5 mm higher than those along x, so their tops (0.2085 and 0.2035)
    // never share a plane where they cross. Both start below the paving top at 0.185, which leaves
    // no gap underneath.
    addBox(list, {x + o, 0.195f, z}, {0.12f, 0.027f, 40}, kGrid);
    addBox(list, {x, 0.19f, z + o}, {40, 0.027f, 0.12f}, kGrid);
  }
}

void addFountain(VertexList& list, float x, float z) {
  addFrustum(list, {x, 0.23f, z}, 4.3f, 4.3f, 0.22f, kFountainStone, 24);
  addFrustum(list, {x, 0.43f, z}, 4.04f, 4.04f, 0.25f, kFountainStone, 24);
  // The stone has no hollow, so the water is a thin disc on top; with its upper face below 0.555
  // it would be hidden.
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

// Each palm takes one draw from the builder in loop order, so adding or reordering a draw changes
// whatever is drawn afterwards. A draw of 0.5 gives a 6.1 m palm. addPalm records no footprint,
// whereas planters and benches record their own.
void addPlaza(CityBuilder& builder, float x, float z) {
  addPavingAndGrid(builder.vertices, x, z);
  addFountain(builder.vertices, x, z);
  for (int p = -1; p <= 1; p += 2) {
    const float fp = static_cast<float>(p);
    for (int q = -1; q <= 1; q += 2) {
      const float fq = static_cast<float>(q);
      addPalm(builder, x + 15 * fp, z + 14 * fq, 5.1f + 2 * nextRandom(builder));
      addPlazaPlanter(builder, x + 9 * fp, z + 13 * fq);
    }
    addBench(builder, x + 9 * fp, z + 6);
    addBench(builder, x + 9 * fp, z - 6);
  }
  addFootprint(builder, x, z, 7.3f, 7.3f);
}

// The backrest is on the +z side, so a sitter faces -z. The footprint reaches 0.31 from the centre
// line, enough to take in the back slats at 0.29.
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

// Makes the bush and its blossoms only; the container is the caller's. Heights count from y = 0,
// not from the soil, and grow with `scale`: at 1.05 the bush spans about 0.29 to 1.11 m, so its
// lower part sits inside the container. The blossoms' own size does not scale.
void addShrubPlanter(VertexList& list, float x, float z, float scale, int seed,
                     const Surface& shrub, const Surface& blossom) {
  addEllipsoid(list, {x, 0.67f * scale, z}, {0.49f * scale, 0.39f * scale, 0.49f * scale}, shrub,
               10, 5);
  for (int i = 0; i < 12; ++i) {
    // Steps of the golden angle, about 137.5 degrees, spread the blossoms around the bush without
    // lining them up; the seed turns the whole pattern.
    const float u = 2.399963f * static_cast<float>(i) + 0.83f * static_cast<float>(seed);
    const float v = 0.24f + 0.11f * static_cast<float>(i % 4) / 3;
    // 17 and 12 share no factor, so the twelve blossoms take twelve different levels in scattered
    // order (0, 5, 10, 3 and so on), from 0.57 to 0.966 before scaling.
    const float w = 0.57f + 0.036f * static_cast<float>((17 * i) % 12);
    // Red is the usual colour and `blossom` the accent: with seed 15 the accent falls on i = 0, 5
    // and 10, with seed 32 on 3 and 8.
    addEllipsoid(list, {x + std::cos(u) * v * scale, w * scale, z + std::sin(u) * v * scale},
                 {0.087f, 0.071f, 0.087f}, (seed + i) % 5 == 0 ? blossom : kRedBlossom, 5, 3);
  }
}

// ----------------------------------------------------------------------------------------------
// Plaza Central: the avenue gutters, the bus stop, and the furniture on the avenue side.

namespace {

// Has to match addPavingAndGrid: centre 0.145 plus half of the 0.08 thickness. If only one of them
// changed, the furniture would float or sink.
constexpr float kPlazaTop = 0.185f;  // top of the plaza paving

const Surface kDarkAsphalt = makeSurface(0x2D2F34, 0.95f, 0, 0, shadingAsphalt);
const Surface kJoint = makeSurface(0x505257, 0.9f, 0, 0, shadingPlain);
const Surface kGrateMetal = makeSurface(0x434752, 0.73f, 0.48f, 0, shadingPlain);
const Surface kSlot = makeSurface(0x1C1E21, 0.9f, 0.2f, 0, shadingPlain);
const Surface kKerbStone = makeSurface(0xAAA49C, 0.91f, 0, 0, shadingPlaster);
const Surface kSlab = makeSurface(0xBDB5A8, 0.9f, 0, 0, shadingPavingPhoto);

const Surface kShelterMetal = makeSurface(0x3A4549, 0.5f, 0.45f, 0, shadingPlain);
const Surface kSoffit = makeSurface(0xF2E6CC, 0.4f, 0, 0.5f, shadingPlain);
const Surface kShelterGlass = makeSurface(0x8FA7AE, 0.1f, 0.2f, 0, shadingMirror);
const Surface kShelterBench = makeSurface(0x8D6750, 0.8f, 0, 0, shadingWood);
const Surface kNameBoard = makeSurface(0x2F4F5A, 0.55f, 0.2f, 0, shadingPlain);
const Surface kBoardLettering = makeSurface(0xCDD4CC, 0.42f, 0, 0.5f, shadingPlain);

const Surface kPlanterStone = makeSurface(0x9B8978, 0.78f, 0, 0, shadingPlaster);
const Surface kSoil = makeSurface(0x4A3A2C, 0.97f, 0, 0, shadingMottled);
const Surface kAvenueShrub = makeSurface(0x4D7540, 0.82f, 0, 0, shadingMottled);
const Surface kBlossom = makeSurface(0xE8B04F, 0.74f, 0, 0.07f, shadingPlain);
const Surface kBollardIron = makeSurface(0x34434B, 0.49f, 0.48f, 0, shadingPlain);
const Surface kReflector = makeSurface(0xD9D4C5, 0.35f, 0.1f, 0.1f, shadingPlain);
const Surface kSteelTube = makeSurface(0x8A9193, 0.35f, 0.7f, 0, shadingPlain);
const Surface kTableMetal = makeSurface(0x3F484C, 0.45f, 0.5f, 0, shadingPlain);
const Surface kTableTop = makeSurface(0xD8D0C2, 0.5f, 0, 0, shadingPlaster);
const Surface kParasol = makeSurface(0xEDE3CF, 0.82f, 0, 0, shadingPlain);
const Surface kChairSeat = makeSurface(0x8D6750, 0.8f, 0, 0, shadingWood);

void addGrate(VertexList& list, float x, float z) {
  addBox(list, {x, 0.014f, z}, {0.57f, 0.021f, 0.51f}, kGrateMetal);
  for (int j = -3; j <= 3; ++j) {
    addBox(list, {x, 0.0255f, z + 0.061f * static_cast<float>(j)}, {0.41f, 0.008f, 0.025f}, kSlot);
  }
}

// Kerb stones and slabs only away from the crossings.
void addGutter(VertexList& list, float d, float z) {
  addBox(list, {5.34f * d, 0.005f, z}, {0.46f, 0.01f, 4.1f}, kDarkAsphalt);
  addBox(list, {5.56f * d, 0.009f, z}, {0.031f, 0.015f, 4.48f}, kJoint);
  addGrate(list, 6.92f * d, z);
  // The remainder is the signed distance to the nearest multiple of 64, where the cross streets
  // lie. At z = 56 it is -8 and only the gutter strip, joint and grate are built; at z = 76 it is
  // 12 and the kerb and slabs follow.
  if (std::fabs(std::remainder(z, 64.0f)) <= 11) return;
  addBox(list, {7.49f * d, 0.095f, z}, {0.12f, 0.15f, 3.4f}, kKerbStone);
  for (int j = -2; j <= 2; ++j) {
    addBox(list, {8.43f * d, 0.16f, z + 0.63f * static_cast<float>(j)}, {1.16f, 0.016f, 0.595f},
           kSlab);
  }
}

void addBusStop(CityBuilder& builder) {
  VertexList& list = builder.vertices;
  addBox(list, {11.8f, 2.47f, 24}, {2.25f, 0.13f, 5.3f}, kShelterMetal);
  addBox(list, {11.8f, 2.365f, 24}, {1.95f, 0.035f, 5}, kSoffit);
  for (float z : {21.66f, 26.34f}) {
    for (float x : {12.7f, 11.0f}) {
      addBox(list, {x, kPlazaTop + 2.31f / 2, z}, {0.1f, 2.31f, 0.1f}, kShelterMetal);
    }
    // Only the front posts at x = 11 get their own rectangle, 3 cm wider than the post on each
    // side. The rear ones stand at the ends of the glass wall, whose footprint serves for them.
    builder.footprints.push_back({10.92f, z - 0.08f, 11.08f, z + 0.08f});
  }
  addBox(list, {12.69f, 1.34f, 24}, {0.037f, 1.98f, 4.55f}, kShelterGlass);
  builder.footprints.push_back({12.59f, 21.65f, 12.81f, 26.35f});
  addBox(list, {12.12f, 0.67f, 24.1f}, {0.73f, 0.12f, 2.98f}, kShelterBench);
  for (float z : {23.0f, 25.2f}) {
    addBox(list, {12.12f, (kPlazaTop + 0.61f) / 2, z}, {0.06f, 0.61f - kPlazaTop, 0.5f},
           kShelterMetal);
  }
  builder.footprints.push_back({11.755f, 22.61f, 12.485f, 25.59f});
  addBox(list, {10.65f, 2.58f, 24}, {0.12f, 0.42f, 4.65f}, kNameBoard);
  addSignText(builder, {10.58f, 2.58f, 24}, {-1, 0, 0}, "PLAZA CENTRAL", kBoardLettering, 0.044f);
}

void addStonePlanter(VertexList& list, float x, float z) {
  addBox(list, {x, kPlazaTop + 0.23f, z}, {1.16f, 0.46f, 1.05f}, kPlanterStone);
  addBox(list, {x, kPlazaTop + 0.495f, z}, {1.2f, 0.07f, 1.1f}, kPlanterStone);
  // Soil starts exactly at the rim's top, because the rim is a solid slab that would hide anything
  // lower.
  addBox(list, {x, kPlazaTop + 0.53f + 0.018f, z}, {0.94f, 0.036f, 0.85f}, kSoil);
  addShrubPlanter(list, x, z, 1.05f, static_cast<int>(z), kAvenueShrub, kBlossom);
}

// A cast-iron post with a light reflector band and a domed cap, 0.8 m tall, 0.16 m across.
void addBollard(VertexList& list, float x, float z) {
  // The foot follows the ground at this spot instead of assuming kPlazaTop as the other furniture
  // does.
  const float base = groundHeight({x, 0, z});
  addFrustum(list, {x, base + 0.06f, z}, 0.08f, 0.075f, 0.12f, kBollardIron, 10);
  addFrustum(list, {x, base + 0.41f, z}, 0.062f, 0.055f, 0.58f, kBollardIron, 10);
  addFrustum(list, {x, base + 0.62f, z}, 0.058f, 0.058f, 0.05f, kReflector, 10);
  addFrustum(list, {x, base + 0.715f, z}, 0.066f, 0.066f, 0.03f, kBollardIron, 10);
  addEllipsoid(list, {x, base + 0.73f, z}, {0.06f, 0.07f, 0.06f}, kBollardIron, 10, 5);
}

// A steel hoop: two posts joined by the top bar, with mitred corners.
void addBicycleStand(CityBuilder& builder, float x) {
  const float z0 = 20.16f, z1 = 20.84f, top = 0.814f;
  VertexList& list = builder.vertices;
  for (float z : {z0, z1}) {
    addFrustum(list, {x, kPlazaTop + 0.32f, z}, 0.024f, 0.024f, 0.64f, kSteelTube, 8);
  }
  addBeam(builder, {x, top - 0.04f, z0}, {x, top, z0 + 0.06f}, 0.045f, kSteelTube);
  addBeam(builder, {x, top, z0 + 0.06f}, {x, top, z1 - 0.06f}, 0.045f, kSteelTube);
  addBeam(builder, {x, top, z1 - 0.06f}, {x, top - 0.04f, z1}, 0.045f, kSteelTube);
  builder.footprints.push_back({x - 0.05f, 20.1f, x + 0.05f, 20.9f});
}

// A bistro chair facing the table, its back on the far side (side -1 or +1 along x).
void addCafeChair(VertexList& list, float x, float z, float side) {
  const float seat = kPlazaTop + 0.46f;
  for (float dx : {-0.17f, 0.17f}) {
    for (float dz : {-0.17f, 0.17f}) {
      addBox(list, {x + dx, (kPlazaTop + seat) / 2, z + dz}, {0.03f, seat - kPlazaTop, 0.03f},
             kTableMetal);
    }
  }
  addBox(list, {x, seat + 0.02f, z}, {0.42f, 0.04f, 0.42f}, kChairSeat);
  const float back = x + 0.19f * side;
  for (float dz : {-0.17f, 0.17f}) {
    addBox(list, {back, seat + 0.22f, z + dz}, {0.03f, 0.4f, 0.03f}, kTableMetal);
  }
  addBox(list, {back, seat + 0.34f, z}, {0.03f, 0.14f, 0.4f}, kChairSeat);
}

void addCafeTable(CityBuilder& builder, float x, float z) {
  VertexList& list = builder.vertices;
  addFrustum(list, {x, kPlazaTop + 0.02f, z}, 0.3f, 0.26f, 0.04f, kTableMetal, 16);
  addFrustum(list, {x, (kPlazaTop + 2.3f) / 2, z}, 0.025f, 0.025f, 2.3f - kPlazaTop, kTableMetal,
             8);
  addFrustum(list, {x, 0.96f, z}, 0.59f, 0.59f, 0.035f, kTableTop, 20);
  addFrustum(list, {x, 2.34f, z}, 1.64f, 0.05f, 0.44f, kParasol, 8);
  addEllipsoid(list, {x, 2.6f, z}, {0.04f, 0.05f, 0.04f}, kTableMetal, 6, 3);
  addCafeChair(list, x - 0.93f, z, -1);
  addCafeChair(list, x + 0.93f, z, 1);
  // The x range is 23.2 plus and minus 0.555, tied to the x that both calls pass; the chairs lie
  // outside it.
  builder.footprints.push_back({22.645f, z - 0.555f, 23.755f, z + 0.555f});
}

}  // namespace

void addPlazaCentral(CityBuilder& builder) {
  for (int z0 = -120; z0 <= 120; z0 += 20) {
    // The shift of 4 * d staggers the two sides by 8 m: for z0 = 20 the grates lie at z = 16 on
    // the -x side and at z = 24 on the +x side.
    for (float d : {-1.0f, 1.0f}) addGutter(builder.vertices, d, static_cast<float>(z0) + 4 * d);
  }
  addBusStop(builder);
}

void addPlazaCentralFurniture(VertexList& list, std::vector<Footprint>& obstacles) {
  std::vector<Float3> noLamps;
  // Helpers that need a builder write to the caller's lists through this one. The lamp list is a
  // throwaway, since no furniture here registers a lamp.
  CityBuilder builder{list, obstacles, noLamps, 0};
  for (float z : {15.25f, 32.6f, 43.7f, 52.0f}) {
    addStonePlanter(list, 14.8f, z);
    obstacles.push_back({14.2f, z - 0.55f, 15.4f, z + 0.55f});
  }
  const float bollards[6][2] = {{8.45f, -9},    {8.45f, -6.8f}, {-8.5f, 9},
                                {-8.5f, 11.2f}, {8.45f, 10.4f}, {8.45f, 13.1f}};
  for (const auto& b : bollards) {
    addBollard(list, b[0], b[1]);
    obstacles.push_back({b[0] - 0.08f, b[1] - 0.08f, b[0] + 0.08f, b[1] + 0.08f});
  }
  for (int n = 0; n <= 3; ++n) addBicycleStand(builder, 18 + 1.12f * static_cast<float>(n));
  for (float z : {37.0f, 41.4f}) addCafeTable(builder, 23.2f, z);
}

// ----------------------------------------------------------------------------------------------
// Palm trees: a tapering trunk, a crown and nine arching fronds of two-sided leaflets.

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
const Surface kTrunk = makeSurface(0x735944, 0.96f, 0, 0, shadingBrickPlaster);
const Surface kCrown = makeSurface(0x627447, 0.83f, 0, 0, shadingMottled);
const Surface kFrondDark = makeSurface(0x496946, 0.84f, 0, 0, shadingMottled);

struct Frond {
  Float3 base;       // on the trunk axis at the crown
  Float3 direction;  // horizontal unit vector outward
  float length;
  float height;  // palm height H
};

// u runs from 0 at the crown to 1 at the tip. The sine lifts the middle and the squared term pulls
// the end down: the height is H + 0.22 at u = 0, H + 0.51 at 0.5 and H - 0.54 at 1. Only x and z
// of `base` are read.
Float3 spinePoint(const Frond& f, float u) {
  const Float3 out = f.direction * (0.19f + f.length * u);
  const float y = f.height + 0.22f + 0.48f * std::sin(kPi * u) - 0.76f * u * u;
  return {f.base.x + out.x, y, f.base.z + out.z};
}

// One triangle seen from both sides: once with its normal, once reversed.
void addTwoSided(VertexList& list, Float3 a, Float3 b, Float3 c, const Surface& surface) {
  const Float3 n = normalize(cross(b - a, c - a));
  addTriangle(list, a, b, c, n, surface);
  // Swapping b and c reverses the winding to agree with the reversed normal; in the same order
  // both copies would face one way.
  addTriangle(list, a, c, b, -n, surface);
}

void addFrond(VertexList& list, const Frond& f, int n) {
  const Float3 side{-f.direction.z, 0, f.direction.x};
  for (int t = 1; t <= 11; ++t) {
    const float u = static_cast<float>(t) / 12;
    // Leaflets advance by 1/12 but reach back 0.11, so each overlaps the one before and the frond
    // shows no gaps. For t = 1 the inner u is about -0.027, and the 0.19 offset in spinePoint
    // still keeps that point outside the trunk axis.
    const Float3 inner = spinePoint(f, u - 0.11f), outer = spinePoint(f, u);
    const float spread = 0.09f + 0.39f * std::sin(kPi * u);
    const Surface& surface = (t + n) % 3 == 0 ? kCrown : kFrondDark;
    for (float s : {-1.0f, 1.0f}) {
      const Float3 tip = outer + side * (spread * s) - Float3{0, 0.12f, 0};
      addTwoSided(list, inner, outer, tip, surface);
    }
  }
}

}  // namespace

// Fronds are 40 degrees apart. Their lengths, within 0.27 of 2.22, come from a sine of the index,
// not from the random sequence, so building a palm takes no draw. The trunk begins at 0.15, just
// under the top of the plaza paving.
void addPalm(CityBuilder& builder, float x, float z, float height) {
  VertexList& list = builder.vertices;
  addFrustum(list, {x, height / 2 + 0.15f, z}, 0.18f, 0.11f, height, kTrunk, 8);
  addEllipsoid(list, {x, height + 0.07f, z}, {0.39f, 0.29f, 0.37f}, kCrown, 8, 4);
  for (int n = 0; n < 9; ++n) {
    const float psi = 2 * kPi * static_cast<float>(n) / 9 + 0.36f;
    const Frond frond{{x, 0, z}, {std::cos(psi), 0, std::sin(psi)},
                      2.22f + 0.27f * std::sin(11.0f * static_cast<float>(n)), height};
    addFrond(list, frond, n);
  }
}
