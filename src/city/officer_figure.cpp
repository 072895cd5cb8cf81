// The officer figure: repainting the civilian copy by height and atlas column, the superellipse
// tube, and the uniform parts built from it.

#include "city/city.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <span>
#include <vector>

namespace {

constexpr int kTubeSegments = 28;

const Surface kJacket{0.15f, 0.23f, 0.33f, 0.84f, 0, 0, shadingCharacterClothing};
const Surface kTrousers{0.13f, 0.18f, 0.25f, 0.91f, 0, 0, shadingCharacterClothing};
const Surface kShoes{0.09f, 0.11f, 0.14f, 0.62f, 0, 0, shadingCharacterClothing};

// Which uniform surface a triangle takes, or none for skin, hair and the atlas's right columns.
const Surface* uniformSurface(float averageY, float averageU) {
  if (averageU > 0.79f || averageY > 1.516f) return nullptr;
  if (averageY < 0.16f && averageU > 0.21f) return &kShoes;
  if (averageY < 0.9f) return &kTrousers;
  return &kJacket;
}

// Colour, roughness and type only; metalness, emission, positions, normals and texture
// coordinates stay as loaded.
void repaint(Vertex* triangle, const Surface& s) {
  for (int i = 0; i < 3; ++i) {
    triangle[i].color = {s.red, s.green, s.blue};
    triangle[i].material[0] = s.roughness;
    triangle[i].material[3] = s.type;
  }
}

void repaintClothing(VertexList& figure) {
  for (std::size_t i = 0; i + 3 <= figure.size(); i += 3) {
    Vertex* t = &figure[i];
    const float y = (t[0].position.y + t[1].position.y + t[2].position.y) / 3;
    const float u = (t[0].texcoord[0] + t[1].texcoord[0] + t[2].texcoord[0]) / 3;
    if (const Surface* s = uniformSurface(y, u)) repaint(t, *s);
  }
}

float signedPower(float v, float p) { return std::copysign(std::pow(std::fabs(v), p), v); }

Float3 ringPoint(const SuperellipseRing& ring, int segment, float exponent) {
  const float theta =
      2 * std::numbers::pi_v<float> *
      static_cast<float>(((segment % kTubeSegments) + kTubeSegments) % kTubeSegments) /
      kTubeSegments;
  const float c = signedPower(std::cos(theta), exponent);
  const float s = signedPower(std::sin(theta), exponent);
  return {ring.centreX + c * (c > 0 ? ring.rightWidth : ring.leftWidth), ring.height,
          ring.depth * s};
}

}  // namespace

void addSuperellipseTube(VertexList& list, std::span<const SuperellipseRing> rings,
                         const Surface& surface, float exponent) {
  const int count = static_cast<int>(rings.size());
  auto point = [&](int r, int i) {
    return ringPoint(rings[static_cast<std::size_t>(r)], i, exponent);
  };
  auto normal = [&](int r, int i) {
    const Float3 around = point(r, i + 1) - point(r, i - 1);
    const Float3 along = point(std::min(r + 1, count - 1), i) - point(std::max(r - 1, 0), i);
    return normalize(cross(around, along));
  };
  auto emit = [&](int r, int i) {
    list.push_back(Vertex{point(r, i),
                          normal(r, i),
                          {surface.red, surface.green, surface.blue},
                          {surface.roughness, surface.metalness, surface.emission, surface.type},
                          {0, 0}});
  };
  for (int r = 0; r + 1 < count; ++r) {
    for (int i = 0; i < kTubeSegments; ++i) {
      emit(r, i);
      emit(r, i + 1);
      emit(r + 1, i + 1);
      emit(r, i);
      emit(r + 1, i + 1);
      emit(r + 1, i);
    }
  }
}

namespace {

const Surface kCollar{0.11f, 0.16f, 0.24f, 0.8f, 0, 0, shadingCharacterClothing};
const Surface kStitch{0.22f, 0.3f, 0.4f, 0.8f, 0, 0, shadingCharacterClothing};
const Surface kBadge{0.71f, 0.88f, 0.96f, 0.35f, 0.5f, 0, shadingCharacterClothing};
const Surface kBeltLeather{0.076f, 0.1f, 0.13f, 0.7f, 0, 0, shadingCharacterClothing};
const Surface kBuckle{0.63f, 0.73f, 0.78f, 0.34f, 0.67f, 0, shadingCharacterClothing};
const Surface kCap{0.1f, 0.14f, 0.22f, 0.72f, 0, 0, shadingCharacterClothing};
const Surface kCapBand{0.05f, 0.06f, 0.08f, 0.6f, 0, 0, shadingCharacterClothing};
const Surface kVisor{0.04f, 0.05f, 0.06f, 0.3f, 0.1f, 0, shadingCharacterClothing};

using Path = std::span<const std::array<float, 2>>;  // (y, z) points

// A flat strip of half-width w at x through the points (y, z) of a path, facing away from the
// body's middle (front strips towards -z, back strips towards +z).
void addStrip(VertexList& list, float x, float w, Path path, const Surface& surface) {
  for (std::size_t i = 0; i + 1 < path.size(); ++i) {
    const auto [y0, z0] = path[i];
    const auto [y1, z1] = path[i + 1];
    const Float3 a{x - w, y0, z0}, b{x + w, y0, z0}, c{x + w, y1, z1}, d{x - w, y1, z1};
    Float3 n = normalize(cross(b - a, d - a));
    if (n.z * (z0 + z1) < 0) n = -n;
    addQuad(list, a, b, c, d, n, surface);
  }
}

// Badge pattern: a small shield, bit 4 = leftmost dot.
constexpr std::uint8_t kBadgeRows[6] = {0x1F, 0x1F, 0x1B, 0x1F, 0x0E, 0x04};

void addBadge(VertexList& list, Float3 centre) {
  constexpr float kPitch = 0.007f, kHalf = 0.003f;
  for (int r = 0; r < 6; ++r) {
    for (int k = 0; k < 5; ++k) {
      if (!(kBadgeRows[r] & (1 << (4 - k)))) continue;
      const float x = centre.x + static_cast<float>(2 - k) * kPitch;
      const float y = centre.y + (2.5f - static_cast<float>(r)) * kPitch;
      addQuad(list, {x - kHalf, y - kHalf, centre.z}, {x + kHalf, y - kHalf, centre.z},
              {x + kHalf, y + kHalf, centre.z}, {x - kHalf, y + kHalf, centre.z}, {0, 0, -1},
              kBadge);
    }
  }
}

// Shoulder straps over the chest and back, just proud of the jacket at x = +-0.111, peaking on
// the shoulder line, with fine stitching down the front.
void addShoulderStraps(VertexList& list, float s) {
  const float x = 0.111f * s;
  const std::array<float, 2> frontLower[] = {{1.24f, -0.09f}, {1.30f, -0.101f}, {1.38f, -0.101f}};
  const std::array<float, 2> frontUpper[] = {
      {1.38f, -0.101f}, {1.42f, -0.088f}, {1.46f, -0.058f}, {1.49f, -0.03f}, {1.50f, 0.008f}};
  const std::array<float, 2> backUpper[] = {
      {1.50f, 0.008f}, {1.49f, 0.045f}, {1.46f, 0.072f}, {1.42f, 0.09f}, {1.38f, 0.099f}};
  const std::array<float, 2> backLower[] = {{1.38f, 0.099f}, {1.30f, 0.1f}, {1.24f, 0.089f}};
  for (Path path : {Path(frontLower), Path(frontUpper), Path(backUpper), Path(backLower)})
    addStrip(list, x, 0.012f, path, kCollar);
  for (int i = 0; i < 4; ++i)
    for (float edge : {-0.009f, 0.009f})
      addBox(list, {x + edge, 1.30f + 0.025f * static_cast<float>(i), -0.1025f},
             {0.002f, 0.006f, 0.002f}, kStitch);
}

// The straps' buckled end tabs on the chest (x = +-0.11) and a patch on each sleeve (out from
// x = +-0.25), between heights 1.23 and 1.33.
void addTabs(VertexList& list, float s) {
  addBox(list, {0.111f * s, 1.255f, -0.091f}, {0.034f, 0.05f, 0.01f}, kCollar);
  addBox(list, {0.111f * s, 1.262f, -0.0965f}, {0.016f, 0.012f, 0.003f}, kBuckle);
  addBox(list, {0.277f * s, 1.285f, 0}, {0.008f, 0.085f, 0.044f}, kCollar);
  addBox(list, {0.2815f * s, 1.29f, 0}, {0.002f, 0.05f, 0.026f}, kBadge);
}

void addCollarAndShoulders(VertexList& list) {
  const SuperellipseRing collar[5] = {{1.55f, 0.066f, 0.06f, 0.06f, 0},
                                      {1.525f, 0.068f, 0.06f, 0.06f, 0},
                                      {1.505f, 0.076f, 0.095f, 0.095f, 0},
                                      {1.485f, 0.084f, 0.128f, 0.128f, 0},
                                      {1.465f, 0.096f, 0.15f, 0.15f, 0}};
  addSuperellipseTube(list, collar, kJacket, 0.64f);
  const SuperellipseRing edge[2] = {{1.558f, 0.07f, 0.064f, 0.064f, 0},
                                    {1.538f, 0.074f, 0.07f, 0.07f, 0}};
  addSuperellipseTube(list, edge, kCollar, 0.64f);
  for (float s : {-1.0f, 1.0f}) {
    addShoulderStraps(list, s);
    addTabs(list, s);
  }
  addBadge(list, {-0.07f, 1.35f, -0.113f});
}

// A duty belt standing off the waist so the buckle and pouches sit on it.
void addBelt(VertexList& list) {
  const SuperellipseRing belt[2] = {{0.935f, 0.142f, 0.186f, 0.186f, 0},
                                    {0.872f, 0.14f, 0.183f, 0.183f, 0}};
  addSuperellipseTube(list, belt, kBeltLeather, 0.72f);
  addBox(list, {0, 0.921f, -0.15f}, {0.052f, 0.032f, 0.015f}, kBuckle);
  for (float s : {-1.0f, 1.0f}) {
    addBox(list, {0.141f * s, 0.895f, -0.105f}, {0.059f, 0.093f, 0.045f}, kBeltLeather, 0.35f * s);
    addBox(list, {0.14f * s, 0.929f, -0.124f}, {0.063f, 0.022f, 0.05f}, kBeltLeather, 0.35f * s);
    addBox(list, {0.125f * s, 0.898f, 0.115f}, {0.07f, 0.078f, 0.04f}, kBeltLeather, -0.22f * s);
  }
}

// A peaked cap over the hair: crown with a flat top, dark band, a visor of three quads, the cap
// badge on the band and a button on top.
void addCap(VertexList& list) {
  const SuperellipseRing crown[5] = {{1.815f, 0.01f, 0.01f, 0.01f, 0},
                                     {1.815f, 0.122f, 0.106f, 0.106f, 0},
                                     {1.795f, 0.126f, 0.108f, 0.108f, 0},
                                     {1.765f, 0.112f, 0.094f, 0.094f, 0},
                                     {1.735f, 0.118f, 0.094f, 0.094f, 0}};
  addSuperellipseTube(list, crown, kCap, 0.94f);
  const SuperellipseRing band[2] = {{1.745f, 0.121f, 0.097f, 0.097f, 0},
                                    {1.70f, 0.12f, 0.096f, 0.096f, 0}};
  addSuperellipseTube(list, band, kCapBand, 0.93f);
  const Float3 up{0, 0.93f, -0.36f};
  addQuad(list, {-0.05f, 1.705f, -0.118f}, {0.05f, 1.705f, -0.118f}, {0.05f, 1.68f, -0.188f},
          {-0.05f, 1.68f, -0.188f}, up, kVisor);
  for (float s : {-1.0f, 1.0f})
    addQuad(list, {0.05f * s, 1.705f, -0.118f}, {0.095f * s, 1.705f, -0.085f},
            {0.08f * s, 1.682f, -0.14f}, {0.05f * s, 1.68f, -0.188f}, up, kVisor);
  addBox(list, {0, 1.752f, -0.124f}, {0.022f, 0.022f, 0.008f}, kBadge);
  addBox(list, {0, 1.815f, 0}, {0.022f, 0.008f, 0.022f}, kCap);
}

// Collar and shoulders, belt, cap, in this order, on the civilian figure's proportions.
void addOfficerUniform(VertexList& list) {
  addCollarAndShoulders(list);
  addBelt(list);
  addCap(list);
}

}  // namespace

VertexList buildOfficerFigure(const VertexList& civilian) {
  VertexList figure;
  figure.reserve(civilian.size() + 4200);
  figure.insert(figure.end(), civilian.begin(), civilian.end());
  repaintClothing(figure);
  addOfficerUniform(figure);
  return figure;
}
