// The figures' geometry: every body part is a loft of horizontal superellipse rings, so the
// figures stand on y = 0, face −z, keep their arms apart from the torso at 0.2-0.3 m out (where
// the walking and aiming pose expects them) and map each part onto its own atlas rectangle.

#include <sstream>

#include "characters.h"

namespace gen {

namespace {

// Builds six figures as triangle meshes, along with the atlas rectangles their surfaces are
// painted into. makeFigures fills the styles and calls build, which takes each part's rings from
// the ring functions and tables, has refine insert rings between them and has loft append the
// vertices, normals, uvs and triangles to the figure's mesh. Ring heights stay in template metres;
// loft scales just the vertex heights and returns a Region with the unscaled ones, so a painter
// can use the same heights for short and tall figures. objText stands apart and writes a finished
// mesh as OBJ text.
constexpr float templateHeight = 1.782f;  // the crown of the ring tables below

// One horizontal cross-section: centre, half-width, depth in front of and behind the centre,
// a nose bump at the front, an ear bump at the sides and the superellipse exponent.
struct Ring {
  // With p at 1 the outline is an ellipse; below 1 it swells towards a rounded box. At 45 degrees,
  // p 0.8 turns 0.707 into 0.758 of the half-width.
  float y, cx, cz, rx, front, back, nose = 0, ear = 0, p = 1;
};

// t may lie outside 0..1: refine passes -0.125 and relies on lerp extrapolating.
Ring mixRings(const Ring& a, const Ring& b, float t) {
  return {lerp(a.y, b.y, t),         lerp(a.cx, b.cx, t),     lerp(a.cz, b.cz, t),
          lerp(a.rx, b.rx, t),       lerp(a.front, b.front, t), lerp(a.back, b.back, t),
          lerp(a.nose, b.nose, t),   lerp(a.ear, b.ear, t),   lerp(a.p, b.p, t)};
}

// Inserts a ring between every pair, on a Catmull-Rom curve through the neighbours.
std::vector<Ring> refine(const std::vector<Ring>& rings) {
  std::vector<Ring> out;
  for (std::size_t i = 0; i + 1 < rings.size(); ++i) {
    out.push_back(rings[i]);
    // At either end the missing neighbour is replaced by the end ring itself. The list must not be
    // empty, and n rings become 2n - 1.
    const Ring& a = rings[i > 0 ? i - 1 : i];
    const Ring& d = rings[i + 2 < rings.size() ? i + 2 : i + 1];
    const Ring middle = mixRings(rings[i], rings[i + 1], 0.5f);
    const Ring outer = mixRings(a, d, 0.5f);
    // For radii 4, 8, 8, 4 the inner mean is 8 and the outer 4, giving 9 - 0.5 = 8.5: the curve
    // bulges between the two 8s instead of running flat.
    out.push_back(mixRings(middle, outer, -0.125f));  // the curve's midpoint: 9/16 inner − 1/16 outer
  }
  out.push_back(rings.back());
  return out;
}

Vec3 ringPoint(const Ring& r, float phi) {
  const float theta = 2 * pi * (phi - 0.5f);
  const float s = std::sin(theta), c = std::cos(theta);
  // The power is taken of the absolute value and the sign put back, because a negative base with a
  // fractional exponent gives NaN.
  const float sp = std::copysign(std::pow(std::abs(s), r.p), s), cp = std::copysign(std::pow(std::abs(c), r.p), c);
  float x = r.cx + r.rx * sp;
  // Front and back depths may differ without a step, since both are multiplied by 0 at the sides
  // where they meet.
  float z = r.cz - (cp > 0 ? r.front : r.back) * cp;
  z -= r.nose * std::exp(-theta * theta / (0.26f * 0.26f));
  // Zero at both ears, so one bell curve serves the two; copysign pushes each bump away from the
  // middle.
  const float side = std::abs(theta) - pi / 2;
  x += std::copysign(r.ear * std::exp(-side * side / (0.2f * 0.2f)), s);
  return {x, r.y, z};
}

Vec3 sub(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec3 crossProduct(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
// The fallback avoids dividing by a vanishing length, as when neighbouring points coincide.
Vec3 unit(Vec3 a, Vec3 fallback) {
  const float length = std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z);
  return length < 1e-9f ? fallback : Vec3{a.x / length, a.y / length, a.z / length};
}

struct LoftSpec {
  Part part;
  std::array<float, 4> rect;  // u0, v0, u1, v1
  int segments = 24;
  float phi0 = 0, phi1 = 1;
  bool capBottom = false;
};

// Appends the loft through `rings` (bottom to top, heights in template metres scaled by `scale`).
Region loft(Mesh& mesh, const std::vector<Ring>& rings, const LoftSpec& shape, float scale) {
  const bool closed = shape.phi0 == 0 && shape.phi1 == 1;
  // The last column repeats the first one's position on a closed loft, because the seam needs both
  // u0 and u1.
  const int columns = shape.segments + 1, count = int(rings.size());
  const float yBottom = rings.front().y, yTop = rings.back().y;
  const auto [u0, v0, u1, v1] = shape.rect;
  std::vector<Vec3> grid(std::size_t(count) * columns);
  for (int i = 0; i < count; ++i)
    for (int j = 0; j < columns; ++j) {
      Vec3 p = ringPoint(rings[i], lerp(shape.phi0, shape.phi1, float(j) / shape.segments));
      // Only height is scaled; widths and depths follow girth and the ring tables, so a taller
      // figure is not a broader one.
      grid[std::size_t(i) * columns + j] = {p.x, p.y * scale, p.z};
    }
  // Indices start after the vertices already present, which lets many parts share one mesh.
  const std::uint32_t base = std::uint32_t(mesh.positions.size());
  for (int i = 0; i < count; ++i)
    for (int j = 0; j < columns; ++j) {
      // On a closed loft the neighbours skip the duplicated column. With 24 segments, columns 0
      // and 24 both use 23 and 1, so they get the same normal and no shading line shows at the
      // seam.
      const int jPrev = j > 0 ? j - 1 : (closed ? shape.segments - 1 : 0);
      const int jNext = j < shape.segments ? j + 1 : (closed ? 1 : shape.segments);
      const Vec3& p = grid[std::size_t(i) * columns + j];
      const Vec3 around = sub(grid[std::size_t(i) * columns + jNext], grid[std::size_t(i) * columns + jPrev]);
      const Vec3 along = sub(grid[std::size_t(std::min(i + 1, count - 1)) * columns + j],
                             grid[std::size_t(std::max(i - 1, 0)) * columns + j]);
      Vec3 n = unit(crossProduct(along, around), {0, 1, 0});
      const Vec3 outward = sub(p, {rings[i].cx, p.y, rings[i].cz});
      // The normal is turned to point away from the ring's centre in the horizontal plane, so it
      // does not depend on the order of the cross product.
      if (n.x * outward.x + n.z * outward.z < 0) n = {-n.x, -n.y, -n.z};
      mesh.positions.push_back(p);
      mesh.normals.push_back(n);
      // v follows ring height, not ring number, so unevenly spaced rings do not stretch the
      // picture. The first and last rings must differ in height, or this divides by zero.
      mesh.uvs.push_back({lerp(u0, u1, float(j) / shape.segments), lerp(v0, v1, (yTop - rings[i].y) / (yTop - yBottom))});
    }
  for (int i = 0; i + 1 < count; ++i)
    for (int j = 0; j < shape.segments; ++j) {
      const std::uint32_t a = base + std::uint32_t(i * columns + j), b = a + 1, c = a + std::uint32_t(columns), d = c + 1;
      mesh.triangles.push_back({a, b, d});
      mesh.triangles.push_back({a, d, c});
    }
  // The cap is a fan around a new centre vertex that reuses the wall's lowest ring. It names j + 1
  // before j, which gives it the same winding as the walls.
  if (shape.capBottom) {
    const std::uint32_t centre = std::uint32_t(mesh.positions.size());
    mesh.positions.push_back({rings[0].cx, rings[0].y * scale, rings[0].cz});
    mesh.normals.push_back({0, -1, 0});
    mesh.uvs.push_back({(u0 + u1) / 2, v1});
    for (int j = 0; j < shape.segments; ++j) mesh.triangles.push_back({centre, base + std::uint32_t(j + 1), base + std::uint32_t(j)});
  }
  return {shape.part, u0, v0, u1, v1, yBottom, yTop, shape.phi0, shape.phi1};
}

// The rectangle of a part inside figure `band`'s sixth of the atlas.
std::array<float, 4> rect(int band, float u0, float u1, float top, float bottom) {
  // top and bottom are fractions of the figure's own strip, u of the full width: band 2 with top
  // 0.02 and bottom 0.98 spans v 0.337 to 0.497.
  return {u0, (band + top) / 6.0f, u1, (band + bottom) / 6.0f};
}

std::vector<Ring> legRings(const Style& st, float side) {
  const bool trousers = !st.skirt;
  const float g = st.girth;
  std::vector<Ring> rings{{0.06f, 0.096f, 0, 0.036f, 0.038f, 0.04f},   {0.12f, 0.096f, 0, 0.037f, 0.04f, 0.042f},
                          {0.22f, 0.095f, 0, 0.043f, 0.045f, 0.05f},   {0.33f, 0.094f, 0, 0.048f, 0.047f, 0.06f},
                          {0.45f, 0.093f, 0, 0.045f, 0.047f, 0.05f},   {0.52f, 0.093f, 0, 0.049f, 0.052f, 0.05f},
                          {0.62f, 0.092f, 0, 0.058f, 0.06f, 0.058f},   {0.74f, 0.09f, 0, 0.068f, 0.07f, 0.07f},
                          {0.84f, 0.089f, 0, 0.076f, 0.078f, 0.078f},  {0.93f, 0.088f, 0, 0.08f, 0.085f, 0.085f}};
  for (Ring& r : rings) {
    r.cx *= side;
    r.rx *= g, r.front *= g, r.back *= g;
    if (trousers) {
      // Cloth adds a few millimetres, and the minimum makes the trouser leg hang straight past a
      // thin ankle: at girth 1 the lowest ring's 0.036 + 0.007 is raised to 0.05, while the calf's
      // 0.055 stands.
      r.rx = std::max(r.rx + 0.007f, 0.05f), r.front = std::max(r.front + 0.007f, 0.052f);
      r.back = std::max(r.back + 0.005f, 0.054f);
    }
  }
  return rings;
}

std::vector<Ring> hipRings(const Style& st) {
  const float wide = st.female ? 0.016f : 0, g = st.girth;
  // A skirt hangs from fixed widths and ignores girth and belly. Trousers below use both, and
  // start at 0.8 so that they overlap the leg tops, which end at 0.93.
  if (st.skirt)
    return {{0.54f, 0, 0.005f, 0.178f, 0.135f, 0.15f, 0, 0, 0.9f}, {0.72f, 0, 0.005f, 0.175f, 0.125f, 0.14f, 0, 0, 0.9f},
            {0.88f, 0, 0.005f, 0.17f, 0.11f, 0.125f, 0, 0, 0.9f},  {1.0f, 0, 0, 0.15f, 0.1f, 0.105f, 0, 0, 0.9f}};
  return {{0.8f, 0, 0, 0.125f * g, 0.085f * g, 0.09f * g, 0, 0, 0.9f},
          {0.86f, 0, 0, (0.152f + wide) * g, 0.1f * g, 0.112f * g, 0, 0, 0.9f},
          {0.93f, 0, 0, (0.162f + wide) * g, (0.104f + st.belly * 0.5f) * g, 0.115f * g, 0, 0, 0.9f},
          {1.0f, 0, 0, (0.146f + wide * 0.5f) * g, (0.094f + st.belly) * g, 0.099f * g, 0, 0, 0.9f}};  // under the top
}

std::vector<Ring> torsoRings(const Style& st) {
  const float g = st.girth, waist = st.female ? -0.018f : 0, bust = st.female ? 0.022f : 0;
  std::vector<Ring> rings;
  // The coat's skirt goes in before the upper rings because loft expects them from bottom to top.
  if (st.top == TopStyle::trenchCoat)
    rings = {{0.6f, 0, 0.005f, 0.182f, 0.135f, 0.145f}, {0.78f, 0, 0.005f, 0.184f, 0.13f, 0.14f},
             {0.9f, 0, 0.003f, 0.182f, 0.122f, 0.13f}};
  const std::vector<Ring> upper{{0.97f, 0, 0, 0.158f, 0.102f + st.belly, 0.108f},
                                {1.05f, 0, 0, 0.146f + waist, 0.097f + st.belly, 0.1f},
                                {1.14f, 0, 0, 0.15f + waist, 0.1f + st.belly * 0.7f, 0.104f},
                                {1.24f, 0, 0, 0.158f, 0.108f + bust * 0.6f, 0.108f},
                                {1.32f, 0, 0, 0.163f, 0.112f + bust, 0.11f},
                                {1.39f, 0, 0, 0.168f, 0.104f, 0.1f},
                                {1.435f, 0, 0.004f, 0.156f, 0.084f, 0.086f},
                                {1.47f, 0, 0.006f, 0.118f, 0.066f, 0.07f},
                                {1.5f, 0, 0.006f, 0.066f, 0.054f, 0.058f}};
  rings.insert(rings.end(), upper.begin(), upper.end());
  // Runs after both lists are joined, so the coat's lower part widens with the body as well.
  for (Ring& r : rings) r.rx *= g, r.front *= g, r.back *= g, r.p = 0.85f;
  return rings;
}

std::vector<Ring> armRings(const Style& st, float side) {
  const float thick = st.top == TopStyle::shortSleeves ? 0.0f : 0.007f;
  std::vector<Ring> rings{{0.885f, 0.262f, 0, 0.027f, 0.031f, 0.031f}, {0.96f, 0.258f, 0, 0.032f, 0.035f, 0.035f},
                          {1.05f, 0.25f, 0, 0.037f, 0.039f, 0.039f},   {1.13f, 0.243f, 0, 0.035f, 0.037f, 0.04f},
                          {1.22f, 0.232f, 0, 0.039f, 0.042f, 0.044f},  {1.32f, 0.22f, 0, 0.044f, 0.046f, 0.049f},
                          {1.39f, 0.205f, 0, 0.049f, 0.051f, 0.051f},  {1.435f, 0.185f, 0, 0.045f, 0.047f, 0.047f},
                          {1.46f, 0.158f, 0, 0.026f, 0.03f, 0.03f}};
  for (Ring& r : rings) {
    r.cx *= side;
    // The cloth's thickness is added after girth, so it stays 7 mm on a heavy figure. The ring at
    // 0.885 is left out, which draws the sleeve in at the wrist.
    const float add = r.y > 0.9f ? thick : 0;
    r.rx = r.rx * st.girth + add, r.front = r.front * st.girth + add, r.back = r.back * st.girth + add;
  }
  return rings;
}

std::vector<Ring> handRings(float side) {
  std::vector<Ring> rings{{0.695f, 0.264f, -0.004f, 0.008f, 0.018f, 0.012f},  {0.72f, 0.265f, -0.004f, 0.013f, 0.028f, 0.018f},
                          {0.76f, 0.266f, -0.004f, 0.018f, 0.04f, 0.025f}, {0.81f, 0.266f, -0.002f, 0.022f, 0.045f, 0.03f},
                          {0.86f, 0.265f, 0, 0.024f, 0.04f, 0.03f},        {0.9f, 0.263f, 0, 0.023f, 0.028f, 0.028f}};
  for (Ring& r : rings) r.cx *= side;
  return rings;
}

// The thumb lies along the front of the hand, on the side towards the body.
std::vector<Ring> thumbRings(float side) {
  std::vector<Ring> rings{{0.775f, 0.252f, -0.03f, 0.005f, 0.006f, 0.005f}, {0.79f, 0.252f, -0.03f, 0.009f, 0.01f, 0.009f},
                          {0.82f, 0.254f, -0.024f, 0.011f, 0.012f, 0.012f}, {0.85f, 0.257f, -0.016f, 0.012f, 0.012f, 0.012f}};
  for (Ring& r : rings) r.cx *= side;
  return rings;
}

std::vector<Ring> shoeRings(float side) {
  // The centre lies forward of the ankle: the sole reaches from z -0.05 - 0.17 = -0.22 at the toe
  // to 0.038 at the heel. This ring at y 0 puts the figure on the ground.
  std::vector<Ring> rings{{0.0f, 0.095f, -0.05f, 0.047f, 0.17f, 0.088f, 0, 0, 0.8f},
                          {0.025f, 0.095f, -0.05f, 0.05f, 0.175f, 0.09f, 0, 0, 0.8f},
                          {0.05f, 0.095f, -0.044f, 0.048f, 0.16f, 0.086f, 0, 0, 0.8f},
                          {0.075f, 0.096f, -0.03f, 0.045f, 0.115f, 0.076f, 0, 0, 0.85f},
                          {0.1f, 0.096f, -0.012f, 0.042f, 0.07f, 0.06f, 0, 0, 0.9f},
                          {0.128f, 0.096f, 0, 0.041f, 0.048f, 0.05f}};
  for (Ring& r : rings) r.cx *= side;
  return rings;
}

// The last ring must stay at templateHeight, since build scales by it. It shrinks to 4 mm, which
// all but closes the crown without a cap, and the lowest rings sit inside the torso's neck.
const std::vector<Ring> headRings{
    {1.45f, 0, 0.005f, 0.052f, 0.05f, 0.055f},    {1.5f, 0, 0.005f, 0.05f, 0.048f, 0.052f},
    {1.54f, 0, 0.0f, 0.052f, 0.05f, 0.056f},      {1.565f, 0, -0.01f, 0.06f, 0.075f, 0.062f},
    {1.59f, 0, -0.01f, 0.068f, 0.088f, 0.076f},   {1.615f, 0, -0.01f, 0.073f, 0.091f, 0.086f, 0.018f, 0.008f},
    {1.64f, 0, -0.01f, 0.076f, 0.09f, 0.093f, 0.013f, 0.012f}, {1.665f, 0, -0.01f, 0.078f, 0.089f, 0.098f, 0.005f, 0.009f},
    {1.69f, 0, -0.01f, 0.079f, 0.094f, 0.1f},     {1.715f, 0, -0.008f, 0.077f, 0.09f, 0.1f},
    {1.74f, 0, -0.005f, 0.068f, 0.078f, 0.09f},   {1.76f, 0, 0, 0.05f, 0.056f, 0.068f},
    {1.775f, 0, 0, 0.028f, 0.03f, 0.04f},         {1.782f, 0, 0, 0.004f, 0.004f, 0.006f}};

// The hair shell follows the skull a little outside it; long hair falls to the shoulders behind.
std::vector<Ring> hairRings(const Style& st) {
  // This local factor hides the function loft inside this body.
  const float loft = st.hair == HairStyle::curly ? 1.11f : st.hair == HairStyle::receding ? 1.03f : 1.07f;
  std::vector<Ring> rings;
  if (st.hair == HairStyle::longLoose)
    rings = {{1.38f, 0, 0.03f, 0.1f, 0.04f, 0.1f}, {1.47f, 0, 0.02f, 0.092f, 0.05f, 0.1f}, {1.55f, 0, 0.005f, 0.088f, 0.07f, 0.105f}};
  for (const Ring& h : headRings)
    if (h.y >= 1.6f) {
      Ring r = h;
      // Without its own ear bump the shell lets the ears through: at 1.64 a factor of 1.07 gives
      // 0.082 of half-width, while the ear reaches 0.088.
      r.nose = 0, r.ear = 0;
      // The added millimetres matter at the forehead with receding hair, where the front factor is
      // 0.99 and would by itself sink the shell into the skull.
      r.rx = h.rx * (loft - 0.03f) + 0.003f, r.front = h.front * (loft - 0.04f) + 0.002f, r.back = h.back * loft + 0.006f;
      // The top two skull rings are lifted as well, 8.4 mm for a factor of 1.07, to keep the crown
      // covered.
      r.y = h.y + (h.y > 1.76f ? (loft - 1) * 0.12f : 0.0f);
      rings.push_back(r);
    }
  return rings;
}

const std::vector<Ring> ponytailRings{{1.43f, 0, 0.15f, 0.012f, 0.012f, 0.012f}, {1.5f, 0, 0.14f, 0.022f, 0.02f, 0.022f},
                                      {1.58f, 0, 0.125f, 0.027f, 0.025f, 0.027f}, {1.66f, 0, 0.1f, 0.024f, 0.022f, 0.024f}};

Figure build(const Style& st, int band) {
  Figure f{st, {}, {}};
  const float scale = st.height / templateHeight;
  // Adds a part's triangles to the mesh and its region to the list together, so geometry and
  // painting cannot get out of step.
  const auto add = [&](const std::vector<Ring>& rings, const LoftSpec& shape) {
    f.regions.push_back(loft(f.mesh, refine(rings), shape, scale));
  };
  // Side mirrors the rings' x. Both sides use the same rectangles, so left and right limbs share
  // their texels.
  for (float side : {-1.0f, 1.0f}) {
    add(shoeRings(side), {Part::shoes, rect(band, 0.22f, 0.35f, 0.02f, 0.98f), 24, 0, 1, true});
    add(legRings(st, side), {Part::legs, rect(band, 0.01f, 0.2f, 0.02f, 0.72f), 20});
    add(armRings(st, side), {Part::arms, rect(band, 0.64f, 0.78f, 0.02f, 0.98f), 20});
    add(handRings(side), {Part::hands, rect(band, 0.805f, 0.925f, 0.76f, 0.98f), 14});
    add(thumbRings(side), {Part::hands, rect(band, 0.805f, 0.925f, 0.76f, 0.98f), 8});
  }
  // The coat's own rings go down to 0.6. With trousers the hips get a bottom cap to close the gap
  // between the legs; a skirt stays open.
  if (st.top != TopStyle::trenchCoat)  // the coat hides the hips
    add(hipRings(st), {st.skirt ? Part::skirt : Part::hips, rect(band, 0.01f, 0.2f, 0.76f, 0.98f), 32, 0, 1, !st.skirt});
  add(torsoRings(st), {Part::torso, rect(band, 0.37f, 0.62f, 0.02f, 0.98f), 32});
  add(headRings, {Part::head, rect(band, 0.805f, 0.925f, 0.02f, 0.72f), 32});
  add(hairRings(st), {Part::hair, rect(band, 0.935f, 0.995f, 0.02f, 0.74f), 32});
  if (st.hair == HairStyle::ponytail)
    add(ponytailRings, {Part::ponytail, rect(band, 0.935f, 0.995f, 0.78f, 0.98f), 12});
  return f;
}

}  // namespace

std::vector<Figure> makeFigures() {
  // The initialisers below are positional, so reordering Style's members would change the figures.
  std::vector<Style> styles(6);
  // The player: a courier in a dark bomber jacket, jeans and boots.
  styles[0] = {1.78f, 1.0f, 0.0f, false, false, TopStyle::jacket, HairStyle::shortCrop, hexColor(0xc99a7c),
               hexColor(0x2a1d16), hexColor(0x2c3440), hexColor(0x55402c), hexColor(0x2f3b52), hexColor(0x5a3a22), hexColor(0x2a2420)};
  // Civilian 0: a man in a tan rain jacket and grey trousers (also the police officer's figure).
  styles[1] = {1.8f, 1.02f, 0.0f, false, false, TopStyle::rainJacket, HairStyle::shortCrop, hexColor(0xd8ad90),
               hexColor(0x4a3222), hexColor(0xa88f68), hexColor(0x7d6a4c), hexColor(0x5b5d61), hexColor(0x1e1c1b), hexColor(0x141414)};
  // Civilian 1: a woman in a mustard cardigan, dark skirt and tights, long brown hair.
  styles[2] = {1.64f, 0.92f, 0.0f, true, true, TopStyle::cardigan, HairStyle::longLoose, hexColor(0xe3b99e),
               hexColor(0x5b3a24), hexColor(0xc49a3c), hexColor(0xeee4d2), hexColor(0x2b2a33), hexColor(0x3a1f18), hexColor(0x1a1212)};
  // Civilian 2: an older, heavier man in a short-sleeved shirt and brown trousers, grey hair.
  styles[3] = {1.72f, 1.12f, 0.035f, false, false, TopStyle::shortSleeves, HairStyle::receding, hexColor(0xb98262),
               hexColor(0x9a9690), hexColor(0xdfe3e6), hexColor(0xb9c4cc), hexColor(0x6a5440), hexColor(0x3b2a1e), hexColor(0x201a16)};
  // Civilian 3: a tall young man in a blue hoodie, light jeans and white trainers.
  styles[4] = {1.87f, 0.96f, 0.0f, false, false, TopStyle::hoodie, HairStyle::curly, hexColor(0x6e4630),
               hexColor(0x15110f), hexColor(0x2f5f8f), hexColor(0x24486e), hexColor(0x7c93ad), hexColor(0xe8e6e0), hexColor(0xcfcac0)};
  // Civilian 4: a woman in a stone trench coat and jeans, fair hair in a ponytail.
  styles[5] = {1.7f, 0.95f, 0.0f, true, false, TopStyle::trenchCoat, HairStyle::ponytail, hexColor(0xeac3a8),
               hexColor(0xb08a55), hexColor(0xb8a58a), hexColor(0x8c7a60), hexColor(0x3d4f6b), hexColor(0x4a2c22), hexColor(0x2a1c18)};
  std::vector<Figure> figures;
  // The index is also the figure's strip in the atlas. rect divides by 6, so the number of figures
  // is tied to it.
  for (int i = 0; i < 6; ++i) figures.push_back(build(styles[i], i));
  return figures;
}

std::string objText(const Mesh& mesh, const std::string& name) {
  std::ostringstream out;
  out.precision(5);
  out << std::fixed << "# Marvessa Quentos character figure\no " << name << "\n";
  for (const Vec3& p : mesh.positions) out << "v " << p.x << ' ' << p.y << ' ' << p.z << '\n';
  for (const auto& t : mesh.uvs) out << "vt " << t[0] << ' ' << 1 - t[1] << '\n';  // OBJ counts v upwards
  for (const Vec3& n : mesh.normals) out << "vn " << n.x << ' ' << n.y << ' ' << n.z << '\n';
  for (const auto& t : mesh.triangles) {
    out << 'f';
    // Positions, uvs and normals were pushed together, so one index serves all three. OBJ counts
    // from 1: triangle 0, 1, 2 becomes "f 1/1/1 2/2/2 3/3/3".
    for (std::uint32_t i : t) out << ' ' << i + 1 << '/' << i + 1 << '/' << i + 1;
    out << '\n';
  }
  return out.str();
}

}  // namespace gen
