// The geometry builders: the parametric primitives and the dot-matrix sign lettering.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "city/city_local.h"

// ----------------------------------------------------------------------------------------------
// The parametric primitives: boxes, frustums, ellipsoids, quads, beams and chamfered panels.

namespace {

// The floor under a length in normalize. A zero vector comes back as zero instead of dividing by
// zero, and one shorter than this comes back shorter than unit length.
constexpr float kMinLength = 0.00001f;
constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;

// Vertices are written out in full, three per triangle, with no index list. The box faces pass a
// texture coordinate; the other primitives leave it at (0, 0).
void emit(VertexList& list, Float3 position, Float3 normal, const Surface& s, float u = 0,
          float v = 0) {
  list.push_back(Vertex{position, normal, {s.red, s.green, s.blue},
                        {s.roughness, s.metalness, s.emission, s.type}, {u, v}});
}

struct BoxCorner {
  float t, b, u, v;  // signs of the tangent and bitangent, texture coordinate
};
// Two triangles share the diagonal from (-1, -1) to (1, 1). They run counter-clockwise seen from
// outside, because b is n x t; reordering the corners would flip the face.
constexpr BoxCorner kBoxCorners[6] = {{-1, -1, 0, 0}, {1, -1, 1, 0}, {1, 1, 1, 1},
                                      {-1, -1, 0, 0}, {1, 1, 1, 1},  {-1, 1, 0, 1}};
constexpr Float3 kBoxNormals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0},
                                   {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};

// The cosine and sine of one angle, computed once and reused by every vertex that needs them;
// as a turn about y it maps (x, z) to (x c + z s, -x s + z c).
struct Turn {
  float c, s;
  // A quarter turn (c = 0, s = 1) takes +x to -z and +z to +x.
  Float3 apply(Float3 v) const { return {v.x * c + v.z * s, v.y, -v.x * s + v.z * c}; }
};

void addBoxFace(VertexList& list, Float3 n, Float3 centre, Float3 half, const Surface& surface,
                const Turn& turn) {
  // The tangent is horizontal on every face. On the four sides b then points down, so the
  // texture's v is 0 at the top edge and 1 at the bottom.
  const Float3 t = n.y == 0 ? Float3{-n.z, 0, n.x} : Float3{1, 0, 0};
  const Float3 b = cross(n, t);
  const Float3 normal = turn.apply(n);
  for (const BoxCorner& k : kBoxCorners) {
    const Float3 c = n + t * k.t + b * k.b;
    // Scaling comes before the turn, because the half sizes belong to the box's own axes.
    const Float3 offset{c.x * half.x, c.y * half.y, c.z * half.z};
    emit(list, turn.apply(offset) + centre, normal, surface, k.u, k.v);
  }
}

}  // namespace

Float3 normalize(Float3 a) {
  const float length = std::max(std::sqrt(dot(a, a)), kMinLength);
  return a * (1 / length);
}

Float3 rotateYaw(Float3 offset, float yaw) {
  return Turn{std::cos(yaw), std::sin(yaw)}.apply(offset);
}

// Takes 0xRRGGBB and ignores higher bits. The channels are only divided by 255, with no gamma
// step: 0x346069 has red 0x34 = 52, which becomes about 0.204.
Surface makeSurface(std::uint32_t rgb, float roughness, float metalness, float emission,
                    float type) {
  return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f,
          static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
          static_cast<float>(rgb & 0xFF) / 255.0f,
          roughness, metalness, emission, type};
}

void addBox(VertexList& list, Float3 centre, Float3 size, const Surface& surface, float yaw) {
  const Float3 half = size * 0.5f;
  const Turn turn{std::cos(yaw), std::sin(yaw)};
  for (Float3 n : kBoxNormals) addBoxFace(list, n, centre, half, surface, turn);
}

// Records an axis-aligned box, so a turned one cannot be described. Each side is pulled in by 5
// cm: a width of 9 is stored as 8.9, and a box 0.1 or less in some direction is dropped. Without a
// solids list the call does nothing.
void addSolidVolume(CityBuilder& builder, Float3 centre, Float3 size) {
  // 5 cm: far above the rounding of coordinates of a few hundred metres.
  constexpr float kInset = 0.05f;
  if (builder.solids == nullptr) return;
  const Float3 half = size * 0.5f - Float3{kInset, kInset, kInset};
  if (half.x <= 0 || half.y <= 0 || half.z <= 0) return;
  builder.solids->push_back({centre - half, centre + half});
}

void addFrustum(VertexList& list, Float3 centre, float bottomRadius, float topRadius, float height,
                const Surface& surface, int segments) {
  if (segments < 1) return;
  const float yb = centre.y - height / 2, yt = centre.y + height / 2;
  // The height must not be zero. This is the upward part of the side normal: 0 for a cylinder, and
  // (5.7 - 3.6) / 2.2, about 0.95, for the tower's lower roof.
  const float slope = (bottomRadius - topRadius) / height;
  auto turnAt = [&](int i) {
    const float a = kTwoPi * static_cast<float>(i) / static_cast<float>(segments);
    return Turn{std::cos(a), std::sin(a)};
  };
  auto ring = [&](const Turn& t, float radius, float y) {
    return Float3{centre.x + t.c * radius, y, centre.z + t.s * radius};
  };
  const Float3 up{0, 1, 0}, down{0, -1, 0};
  Turn t0 = turnAt(0);
  for (int i = 0; i < segments; ++i) {
    const Turn t1 = turnAt(i + 1);
    const Float3 b0 = ring(t0, bottomRadius, yb), b1 = ring(t1, bottomRadius, yb);
    const Float3 p0 = ring(t0, topRadius, yt), p1 = ring(t1, topRadius, yt);
    // Normals belong to the ring points, not to the flat segments, so neighbouring segments share
    // them and the side is shaded as round.
    const Float3 n0 = normalize({t0.c, slope, t0.s}), n1 = normalize({t1.c, slope, t1.s});
    emit(list, b0, n0, surface), emit(list, p0, n0, surface), emit(list, p1, n1, surface);
    emit(list, b0, n0, surface), emit(list, p1, n1, surface), emit(list, b1, n1, surface);
    // The angle grows from +x towards +z, which is clockwise seen from above, so the top cap takes
    // p1 before p0 to face up and the bottom cap takes b0 first to face down.
    emit(list, {centre.x, yt, centre.z}, up, surface), emit(list, p1, up, surface),
        emit(list, p0, up, surface);
    emit(list, {centre.x, yb, centre.z}, down, surface), emit(list, b0, down, surface),
        emit(list, b1, down, surface);
    t0 = t1;
  }
}

// Appends 6 x slices x stacks vertices, so the 16 x 8 clock dial costs 768. With stacks below 1
// nothing is added, yet slices is still returned.
int addEllipsoid(VertexList& list, Float3 centre, Float3 radii, const Surface& surface, int slices,
                 int stacks) {
  if (slices < 1) return slices;
  auto polar = [&](int i) {
    const float phi = std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(stacks);
    return Turn{std::cos(phi), std::sin(phi)};
  };
  auto azimuth = [&](int j) {
    const float theta = kTwoPi * static_cast<float>(j) / static_cast<float>(slices);
    return Turn{std::cos(theta), std::sin(theta)};
  };
  auto put = [&](const Turn& phi, const Turn& theta) {
    const float sx = phi.s * theta.c, sy = phi.c, sz = phi.s * theta.s;
    // Dividing by the radii gives the true normal of a stretched sphere; scaling the sphere's
    // normal like the position would tilt it wrongly. No radius may be zero.
    const Float3 normal = normalize({sx / radii.x, sy / radii.y, sz / radii.z});
    emit(list, centre + Float3{radii.x * sx, radii.y * sy, radii.z * sz}, normal, surface);
  };
  for (int i = 0; i < stacks; ++i) {
    const Turn top = polar(i), bottom = polar(i + 1);
    Turn left = azimuth(0);
    for (int j = 0; j < slices; ++j) {
      const Turn right = azimuth(j + 1);
      // In the first and last stack one triangle of each pair collapses to zero area at the pole,
      // which keeps the vertex count uniform.
      put(top, left), put(bottom, right), put(top, right);
      put(top, left), put(bottom, left), put(bottom, right);
      left = right;
    }
  }
  return slices;
}

// The corners must follow the outline in order, since the split runs from p0 to p2. The normal is
// stored as given and is not derived from the corners.
void addQuad(VertexList& list, Float3 p0, Float3 p1, Float3 p2, Float3 p3, Float3 normal,
             const Surface& surface) {
  emit(list, p0, normal, surface), emit(list, p1, normal, surface), emit(list, p2, normal, surface);
  emit(list, p0, normal, surface), emit(list, p2, normal, surface), emit(list, p3, normal, surface);
}

void addTriangle(VertexList& list, Float3 a, Float3 b, Float3 c, Float3 normal,
                 const Surface& surface) {
  emit(list, a, normal, surface), emit(list, b, normal, surface), emit(list, c, normal, surface);
}

void addBeam(CityBuilder& builder, Float3 from, Float3 to, float thickness, const Surface& surface) {
  const Float3 a = normalize(to - from);
  // The helper axis must not be nearly parallel to the beam, or the cross product would vanish.
  // Beams within about 21 degrees of vertical use z instead of y.
  const Float3 g = std::fabs(a.y) > 0.93f ? Float3{0, 0, 1} : Float3{0, 1, 0};
  const Float3 s1 = normalize(cross(a, g)) * (thickness / 2);
  const Float3 s2 = normalize(cross(a, s1)) * (thickness / 2);
  const Float3 c[4] = {-s1 - s2, s1 - s2, s1 + s2, -s1 + s2};
  VertexList& list = builder.vertices;
  for (int i = 0; i < 4; ++i) {
    const Float3 ci = c[i], cn = c[(i + 1) % 4];
    // The sum of two neighbouring corners points through the middle of the side between them,
    // which is its outward normal.
    addQuad(list, from + ci, from + cn, to + cn, to + ci, normalize(ci + cn), surface);
  }
  addQuad(list, from + c[0], from + c[1], from + c[2], from + c[3], -a, surface);
  addQuad(list, to + c[0], to + c[1], to + c[2], to + c[3], a, surface);
}

void addChamferedPanel(VertexList& list, Float3 centre, Float3 size, float chamfer,
                       const Surface& surface) {
  const float e = size.x / 2, d = size.y / 2;
  // The cut is limited to 85% of the smaller half size, so opposite cuts cannot meet. A panel 1.0
  // x 0.2 has a smaller half of 0.1 and a cut of at most 0.085.
  const float c = std::min(0.85f * std::min(e, d), chamfer);
  const float outline[8][2] = {{e - c, d},  {c - e, d},  {-e, d - c}, {-e, c - d},
                               {c - e, -d}, {e - c, -d}, {e, c - d},  {e, d - c}};
  const float z0 = centre.z - size.z / 2, z1 = centre.z + size.z / 2;
  auto at = [&](int k, float z) {
    return Float3{centre.x + outline[k % 8][0], centre.y + outline[k % 8][1], z};
  };
  for (int k = 0; k < 8; ++k) {
    const Float3 p = at(k, z0), q = at(k + 1, z0);
    // The outline runs counter-clockwise seen from +z, so the outward normal is (dy, -dx).
    const Float3 normal = normalize({q.y - p.y, -(q.x - p.x), 0});
    addQuad(list, p, q, at(k + 1, z1), at(k, z1), normal, surface);
  }
  const Float3 back{centre.x, centre.y, z0}, front{centre.x, centre.y, z1};
  for (int k = 0; k < 8; ++k) {
    emit(list, back, {0, 0, -1}, surface), emit(list, at(k, z0), {0, 0, -1}, surface),
        emit(list, at(k + 1, z0), {0, 0, -1}, surface);
  }
  for (int k = 0; k < 8; ++k) {
    emit(list, front, {0, 0, 1}, surface), emit(list, at(k, z1), {0, 0, 1}, surface),
        emit(list, at(k + 1, z1), {0, 0, 1}, surface);
  }
}

// ----------------------------------------------------------------------------------------------
// Dot-matrix sign lettering: 5 x 7 glyphs, one small square per lit dot.

void addSignText(CityBuilder& builder, Float3 anchor, Float3 facing, SignText sign,
                 const Surface& surface, float dotPitch) {
  const std::string_view text = sign.text();
  const Float3 right{facing.z, 0, -facing.x}, up{0, 1, 0};
  const float h = 0.435f * dotPitch;
  const float firstColumn = static_cast<float>(6 * static_cast<int>(text.size()) - 2) / 2;
  for (std::size_t j = 0; j < text.size(); ++j) {
    const Glyph* glyph = findGlyph(text[j]);
    if (glyph == nullptr) continue;
    for (int r = 0; r < 7; ++r) {
      for (int k = 0; k < 5; ++k) {
        if (((glyph->rows[r] >> (4 - k)) & 1) == 0) continue;
        const float u = (static_cast<float>(6 * static_cast<int>(j) + k) - firstColumn) * dotPitch;
        const float v = static_cast<float>(3 - r) * dotPitch;
        const Float3 c = anchor + right * u + up * v;
        addQuad(builder.vertices, c - right * h - up * h, c + right * h - up * h,
                c + right * h + up * h, c - right * h + up * h, facing, surface);
      }
    }
  }
}
