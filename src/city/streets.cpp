// Ground, street markings, crossings and drains, the avenue's lamps and traffic lights, the hills.

#include <cmath>

#include "city/city_local.h"

namespace {

// Lays an asphalt slab with its top at y = 0 and builds on that level: paint, drains, lamps and
// signals, with hills far behind. Streets run both ways on a 64 m grid, so positions are reckoned
// from multiples of 64. Lamps also record a light position in the builder, and the hills draw on
// its random sequence, so their place in the call order matters.
const Surface kAsphalt = makeSurface(0x373940, 0.93f, 0, 0, shadingAsphalt);
const Surface kMarking = makeSurface(0xE2E1D8, 0.84f, 0, 0, shadingScuffedPaint);
const Surface kDrainMetal = makeSurface(0x434752, 0.73f, 0.48f, 0, shadingPlain);
const Surface kLampMetal = makeSurface(0x455050, 0.59f, 0.45f, 0, shadingPlain);
const Surface kLampLens = makeSurface(0xFFD7A0, 0.32f, 0, 1.47f, shadingPlain);
const Surface kSignalMetal = makeSurface(0x373E44, 0.54f, 0.31f, 0, shadingPlain);
const Surface kSignalHousing = makeSurface(0x9F7952, 0.61f, 0.24f, 0, shadingPlain);
const Surface kSignalLamp = makeSurface(0x396E57, 0.38f, 0, 0.94f, shadingPlain);
const Surface kHills = makeSurface(0x626E73, 0.95f, 0, 0, shadingBrickPlaster);

// Dashes stop 12 m short of every intersection so they never meet the crossings.
void addCentreDashes(VertexList& list, float c) {
  for (int n = -25; n <= 25; ++n) {
    const float d = 8.0f * static_cast<float>(n);
    if (std::fabs(std::remainder(d, 64.0f)) < 12) continue;
    addBox(list, {c, 0.007f, d}, {0.15f, 0.014f, 3.9f}, kMarking);
    addBox(list, {d, 0.011f, c}, {3.9f, 0.014f, 0.15f}, kMarking);
  }
}

void addZebraCrossings(VertexList& list, float c) {
  for (int k = -3; k <= 3; ++k) {
    for (int s = -1; s <= 1; s += 2) {
      // Crossings lie 9.1 m either side of an intersection; with stripes 2.8 long they cover 7.7
      // to 10.5 m from its centre. Each pass paints both streets by swapping x and z.
      const float e = 64.0f * static_cast<float>(k) + 9.1f * static_cast<float>(s);
      for (int m = -4; m <= 4; ++m) {
        const float o = c + 1.07f * static_cast<float>(m);
        addBox(list, {o, 0.014f, e}, {0.58f, 0.018f, 2.8f}, kMarking);
        addBox(list, {e, 0.014f, o}, {2.8f, 0.018f, 0.58f}, kMarking);
      }
    }
  }
}

void addAvenueDrains(VertexList& list) {
  for (int n = -12; n <= 12; ++n) {
    // The offset of 5 puts drains 5, 21, 37 and 53 m past an intersection. The last is 11 m short
    // of the next one, and its radius of 0.49 just clears the crossing that ends at 10.5.
    const float z = 16.0f * static_cast<float>(n) + 5;
    addFrustum(list, {0.8f, 0.012f, z}, 0.49f, 0.49f, 0.025f, kDrainMetal, 12);
    for (int m = -2; m <= 2; ++m) {
      addBox(list, {0.8f + 0.14f * static_cast<float>(m), 0.026f, z}, {0.041f, 0.012f, 0.55f},
             kAsphalt);
    }
  }
}

}  // namespace

void addGroundAndStreets(CityBuilder& builder) {
  VertexList& list = builder.vertices;
  addBox(list, {-4, -0.22f, 0}, {418, 0.44f, 420}, kAsphalt);
  for (int i = -3; i <= 3; ++i) {
    const float c = 64.0f * static_cast<float>(i);
    addCentreDashes(list, c);
    addZebraCrossings(list, c);
  }
  addAvenueDrains(list);
}

// `arm` is the signed reach of the lamp head along x. The bar stays 1.08 long whatever its value,
// so the head meets the post only for values near 1 or -1.
void addStreetLamp(CityBuilder& builder, float x, float z, float arm) {
  VertexList& list = builder.vertices;
  addFrustum(list, {x, 0.31f, z}, 0.23f, 0.19f, 0.42f, kLampMetal, 10);
  addFrustum(list, {x, 2.9f, z}, 0.075f, 0.055f, 5.4f, kLampMetal, 10);
  addBox(list, {x + arm / 2, 5.56f, z}, {1.08f, 0.075f, 0.07f}, kLampMetal);
  addBox(list, {x + arm, 5.5f, z}, {0.5f, 0.12f, 0.31f}, kLampMetal);
  addBox(list, {x + arm, 5.43f, z}, {0.43f, 0.056f, 0.24f}, kLampLens);
  builder.lamps.push_back({x + arm, 5.36f, z});
}

void addAvenueLamps(CityBuilder& builder) {
  for (int j = -3; j <= 2; ++j) {
    for (int k = -1; k <= 1; k += 2) {
      const float x = 8.04f * static_cast<float>(k);
      addStreetLamp(builder, x, 64.0f * static_cast<float>(j) + 19, static_cast<float>(-k));
      addStreetLamp(builder, x, 64.0f * static_cast<float>(j) + 46, static_cast<float>(-k));
    }
  }
}

void addTrafficLights(CityBuilder& builder) {
  VertexList& list = builder.vertices;
  for (float a : {-128.0f, -64.0f, 0.0f, 64.0f}) {
    for (float s : {-1.0f, 1.0f}) {
      // The two masts of an intersection stand on opposite corners: for a = 64, at (-9, 55) and
      // (9, 73) in x and z.
      const float e = a + 9 * s;
      addFrustum(list, {9 * s, 2.3f, e}, 0.09f, 0.065f, 4.3f, kSignalMetal, 10);
      addBox(list, {7.9f * s, 4.43f, e}, {2.22f, 0.075f, 0.075f}, kSignalMetal);
      addBox(list, {6.91f * s, 4.16f, e}, {0.25f, 0.64f, 0.24f}, kSignalHousing);
      // Built lit in green; the signals never change.
      addEllipsoid(list, {6.91f * s, 3.99f, e + 0.128f * s}, {0.084f, 0.084f, 0.04f}, kSignalLamp,
                   8, 4);
    }
  }
}

void addHills(CityBuilder& builder) {
  for (int n = -3; n <= 3; ++n) {
    // Naming the draws fixes their order, which C++ leaves open between the arguments of a call.
    // With r2 = 0.5 the vertical radius is 48 and, from the centre at -14, the summit is at 34.
    const float r1 = nextRandom(builder), r2 = nextRandom(builder);
    const float r3 = nextRandom(builder), r4 = nextRandom(builder);
    addEllipsoid(builder.vertices, {80.0f * static_cast<float>(n), -14, -307 - 36 * r4},
                 {81 + 21 * r1, 26 + 44 * r2, 39 + 25 * r3}, kHills, 14, 7);
  }
}
