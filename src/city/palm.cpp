// Palm trees: a tapering trunk, a crown and nine arching fronds of two-sided leaflets.

#include <cmath>
#include <numbers>

#include "city/places.h"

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

Float3 spinePoint(const Frond& f, float u) {
  const Float3 out = f.direction * (0.19f + f.length * u);
  const float y = f.height + 0.22f + 0.48f * std::sin(kPi * u) - 0.76f * u * u;
  return {f.base.x + out.x, y, f.base.z + out.z};
}

// One triangle seen from both sides: once with its normal, once reversed.
void addTwoSided(VertexList& list, Float3 a, Float3 b, Float3 c, const Surface& surface) {
  const Float3 n = normalize(cross(b - a, c - a));
  addTriangle(list, a, b, c, n, surface);
  addTriangle(list, a, c, b, -n, surface);
}

void addFrond(VertexList& list, const Frond& f, int n) {
  const Float3 side{-f.direction.z, 0, f.direction.x};
  for (int t = 1; t <= 11; ++t) {
    const float u = static_cast<float>(t) / 12;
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
