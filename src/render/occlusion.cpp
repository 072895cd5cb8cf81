// Occlusion by the city's solid volumes: a coarse picture of how near the solids reach in each
// cell of the screen, and the test that a box lies behind them everywhere it could show.
//
// Why a culled box cannot change a pixel: a cell's value is a nearness that every point of some
// solid in that cell reaches or exceeds, and a solid lies inside its building's closed, opaque
// walls, so on every sample of the cell a drawn triangle of the building is nearer than the
// solid. A box whose nearest point is farther than that, by a margin wider than the depth
// buffer's rounding (and, from the sun, than the depth bias the building's faces get), loses the
// depth test on every sample it covers, whichever order things are drawn in; so the nearest
// triangle of every sample is never culled.
//
// Nearness is 1 / view depth for the perspective camera and 1 - depth for the sun's orthographic
// one: either is affine over the screen across a plane.

#include <algorithm>
#include <array>
#include <cmath>

#include "render/render_local.h"

namespace {

// Points nearer than the near plane are clipped: a solid so close its wall may be clipped away
// hides nothing, and a box reaching there is kept.
constexpr float kNearDepth = 0.15f;
// At 1 m from a wall every on-screen ray meets it beyond the near plane for any field of view
// below 150 degrees across the diagonal.
constexpr float kNearestSolid = 1.0f;

// A depth gap the rasteriser's float depth (1 - near / depth, 24 bits) always resolves, in
// metres at a view depth of w: 2 cm near the eye, growing with w squared as its steps do
// (about 300 depth steps at any distance).
float depthMargin(float w) { return 0.02f + 2.0e-5f * w * w; }

// The most a face's depth bias can add in the shadow pass: the slope-scaled part for a slope of
// `slope` depth per texel (taken as the sum of both axes', at least the steepest one), and the
// constant in steps of at most 2^-23 (depths below 1), with some slack for rounding.
float shadowBiasBound(double slope) {
  return static_cast<float>(kShadowSlopeBias * slope + kShadowDepthBias * 0x1p-23 + 1e-6);
}

struct Point2 {
  float x = 0, y = 0;
};

float crossZ(Point2 o, Point2 a, Point2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Convex hull of up to 8 points, counter-clockwise (monotone chain).
int convexHull(std::array<Point2, 8> points, std::array<Point2, 16>& hull) {
  std::sort(points.begin(), points.end(), [](Point2 a, Point2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  int count = 0;
  for (int i = 0; i < 8; ++i) {
    while (count >= 2 && crossZ(hull[count - 2], hull[count - 1], points[i]) <= 0) --count;
    hull[count++] = points[i];
  }
  for (int i = 6, lower = count + 1; i >= 0; --i) {
    while (count >= lower && crossZ(hull[count - 2], hull[count - 1], points[i]) <= 0) --count;
    hull[count++] = points[i];
  }
  return count - 1;
}

std::array<float, 4> clipOf(const Mat4& m, float x, float y, float z) { return transform({x, y, z, 1}, m); }

// The nearness where the ray through the screen point (x, y) meets the plane of a box face (axis
// 0..2 at coordinate `at`), from the two ends of the ray at depths 0 and 1; 0 when the ray runs
// along the plane.
double planeNearness(const OcclusionBuffer& buffer, double x, double y, int axis, double at) {
  const Mat4& viewProjection = buffer.viewProjection;
  const Mat4& inverseVP = buffer.inverseVP;
  const auto end = [&](float depth) {
    const std::array<float, 4> p = transform({static_cast<float>(x), static_cast<float>(y), depth, 1}, inverseVP);
    return std::array<double, 3>{p[0] / static_cast<double>(p[3]), p[1] / static_cast<double>(p[3]),
                                 p[2] / static_cast<double>(p[3])};
  };
  const std::array<double, 3> near = end(0), far = end(1);
  const double along = far[static_cast<std::size_t>(axis)] - near[static_cast<std::size_t>(axis)];
  if (std::fabs(along) < 1e-12) return 0;
  const double s = (at - near[static_cast<std::size_t>(axis)]) / along;
  double z = viewProjection[14], w = viewProjection[15];
  for (std::size_t k = 0; k < 3; ++k) {
    const double p = near[k] + s * (far[k] - near[k]);
    z += p * viewProjection[k * 4 + 2];
    w += p * viewProjection[k * 4 + 3];
  }
  if (buffer.orthographic) return 1.0 - z / w;
  return w != 0 ? 1.0 / w : 0;
}

// A face's nearness as a + bx * x + by * y over the screen.
struct FacePlane {
  double a = 0, bx = 0, by = 0;
  double at(double x, double y) const { return a + bx * x + by * y; }
};

FacePlane facePlane(const OcclusionBuffer& buffer, int axis, float at) {
  const double n00 = planeNearness(buffer, 0, 0, axis, at);
  const double n10 = planeNearness(buffer, 1, 0, axis, at);
  const double n01 = planeNearness(buffer, 0, 1, axis, at);
  return {n00, n10 - n00, n01 - n00};
}

float component(const Float3& v, int axis) { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); }

float distanceToBox(const SolidVolume& solid, Float3 p) {
  const float dx = std::max({solid.min.x - p.x, 0.0f, p.x - solid.max.x});
  const float dy = std::max({solid.min.y - p.y, 0.0f, p.y - solid.max.y});
  const float dz = std::max({solid.min.z - p.z, 0.0f, p.z - solid.max.z});
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

float cellEdge(int index, int cells) { return -1.0f + 2.0f * static_cast<float>(index) / static_cast<float>(cells); }

// The cells of a screen interval [lo, hi] (clamped); empty when first > last.
void cellRange(float lo, float hi, int cells, int& first, int& last) {
  first = std::max(0, static_cast<int>(std::floor((lo + 1) * 0.5f * static_cast<float>(cells))));
  last = std::min(cells - 1, static_cast<int>(std::floor((hi + 1) * 0.5f * static_cast<float>(cells))));
}

// Writes one solid: on every cell that lies wholly inside its outline, the least nearness its
// entry surface reaches there. Seen from outside, a ray enters a box where it has crossed the
// last of the box's front planes, so the entry's nearness is the least of theirs; over a cell
// each is least at a corner.
void drawSolid(OcclusionBuffer& buffer, const SolidVolume& solid) {
  if (!buffer.orthographic && distanceToBox(solid, buffer.eye) < kNearestSolid) return;
  std::array<Point2, 8> corners;
  for (int c = 0; c < 8; ++c) {
    const std::array<float, 4> p = clipOf(buffer.viewProjection, (c & 1) ? solid.max.x : solid.min.x,
                                          (c & 2) ? solid.max.y : solid.min.y, (c & 4) ? solid.max.z : solid.min.z);
    if (buffer.orthographic ? !(p[2] >= 0) : !(p[3] > kNearDepth)) return;
    corners[static_cast<std::size_t>(c)] = {p[0] / p[3], p[1] / p[3]};
  }
  std::array<Point2, 16> hull;
  const int sides = convexHull(corners, hull);
  if (sides < 3) return;
  std::array<FacePlane, 3> planes;
  int planeCount = 0;
  const Float3 lo{solid.min.x, solid.min.y, solid.min.z}, hi{solid.max.x, solid.max.y, solid.max.z};
  for (int axis = 0; axis < 3; ++axis) {
    // A face is in front when the viewer is beyond its plane (the eye, or the sun's direction).
    const float e = component(buffer.eye, axis);
    const bool high = buffer.orthographic ? e > 0 : e > component(hi, axis);
    const bool low = buffer.orthographic ? e < 0 : e < component(lo, axis);
    if (high) planes[static_cast<std::size_t>(planeCount++)] = facePlane(buffer, axis, component(hi, axis));
    else if (low) planes[static_cast<std::size_t>(planeCount++)] = facePlane(buffer, axis, component(lo, axis));
  }
  // From the sun, the building's own faces (parallel to these) are drawn with a depth bias.
  float bias = 0;
  if (buffer.orthographic) {
    const double perTexel = 2.0 / static_cast<double>(buffer.texels);
    for (int f = 0; f < planeCount; ++f) {
      const FacePlane& plane = planes[static_cast<std::size_t>(f)];
      bias = std::max(bias, shadowBiasBound((std::fabs(plane.bx) + std::fabs(plane.by)) * perTexel));
    }
  }
  float minX = hull[0].x, maxX = hull[0].x, minY = hull[0].y, maxY = hull[0].y;
  for (int i = 1; i < sides; ++i) {
    minX = std::min(minX, hull[i].x), maxX = std::max(maxX, hull[i].x);
    minY = std::min(minY, hull[i].y), maxY = std::max(maxY, hull[i].y);
  }
  int x0, x1, y0, y1;
  cellRange(minX, maxX, buffer.width, x0, x1);
  cellRange(minY, maxY, buffer.height, y0, y1);
  if (x0 > x1 || y0 > y1) return;
  // The entry nearness at each cell corner, or -1 outside the outline (shrunk by 1e-4, so the
  // rounding of the projection never counts a corner in that is out).
  hull[sides] = hull[0];
  std::array<float, 16> edgeSlack;
  for (int i = 0; i < sides; ++i) edgeSlack[i] = 1e-4f * std::hypot(hull[i + 1].x - hull[i].x, hull[i + 1].y - hull[i].y);
  const int cornerColumns = x1 - x0 + 2;
  std::vector<float>& row = buffer.scratch;
  row.assign(static_cast<std::size_t>(cornerColumns) * 2, -1.0f);
  for (int gy = y0; gy <= y1 + 1; ++gy) {
    float* current = row.data() + static_cast<std::size_t>((gy - y0) & 1) * static_cast<std::size_t>(cornerColumns);
    const float* previous = row.data() + static_cast<std::size_t>((gy - y0 + 1) & 1) * static_cast<std::size_t>(cornerColumns);
    const float y = cellEdge(gy, buffer.height);
    for (int gx = x0; gx <= x1 + 1; ++gx) {
      const Point2 p{cellEdge(gx, buffer.width), y};
      bool inside = true;
      for (int i = 0; i < sides && inside; ++i) inside = crossZ(hull[i], hull[i + 1], p) > edgeSlack[i];
      float nearness = -1;
      if (inside) {
        double least = 1e30;
        for (int f = 0; f < planeCount; ++f) least = std::min(least, planes[static_cast<std::size_t>(f)].at(p.x, p.y));
        nearness = least > 0 ? static_cast<float>(least) - bias : -1.0f;
      }
      current[gx - x0] = nearness;
      if (gy == y0 || gx == x0) continue;
      const float cell = std::min({current[gx - x0], current[gx - x0 - 1], previous[gx - x0], previous[gx - x0 - 1]});
      if (!(cell > 0)) continue;
      float& stored = buffer.nearness[static_cast<std::size_t>((gy - 1) * buffer.width + gx - 1)];
      stored = std::max(stored, cell);
    }
  }
}

void drawSolidsFor(OcclusionBuffer& buffer, std::span<const SolidVolume> solids, const Mat4& viewProjection) {
  buffer.viewProjection = viewProjection;
  buffer.inverseVP = inverse(viewProjection);
  buffer.nearness.assign(static_cast<std::size_t>(buffer.width * buffer.height), 0.0f);
  buffer.empty = true;
  for (const SolidVolume& solid : solids) {
    const std::array<float, 6> box{solid.min.x, solid.min.y, solid.min.z, solid.max.x, solid.max.y, solid.max.z};
    if (!isVisible(box, viewProjection)) continue;
    drawSolid(buffer, solid);
    buffer.empty = false;
  }
}

}  // namespace

void drawSolids(OcclusionBuffer& buffer, std::span<const SolidVolume> solids, const Mat4& viewProjection, Float3 eye) {
  buffer.orthographic = false;
  buffer.eye = eye;
  drawSolidsFor(buffer, solids, viewProjection);
}

void drawSolidsFromSun(OcclusionBuffer& buffer, std::span<const SolidVolume> solids, const Mat4& sunVP,
                       int shadowMapSize) {
  buffer.orthographic = true;
  buffer.texels = shadowMapSize;
  // Toward the sun: from a point at depth 1 to the same screen point at depth 0.
  const Mat4 back = inverse(sunVP);
  const std::array<float, 4> nearPoint = transform({0, 0, 0, 1}, back), farPoint = transform({0, 0, 1, 1}, back);
  buffer.eye = {nearPoint[0] / nearPoint[3] - farPoint[0] / farPoint[3], nearPoint[1] / nearPoint[3] - farPoint[1] / farPoint[3],
                nearPoint[2] / nearPoint[3] - farPoint[2] / farPoint[3]};
  drawSolidsFor(buffer, solids, sunVP);
}

bool isHidden(const OcclusionBuffer& buffer, const std::array<float, 6>& box) {
  if (buffer.empty) return false;
  float minX = 1e30f, maxX = -1e30f, minY = 1e30f, maxY = -1e30f, nearest = 1e30f;
  for (int c = 0; c < 8; ++c) {
    const std::array<float, 4> p =
        clipOf(buffer.viewProjection, box[(c & 1) ? 3 : 0], box[(c & 2) ? 4 : 1], box[(c & 4) ? 5 : 2]);
    if (buffer.orthographic ? !(p[2] >= 0) : !(p[3] > kNearDepth)) return false;
    const float x = p[0] / p[3], y = p[1] / p[3];
    minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
    nearest = std::min(nearest, buffer.orthographic ? p[2] : p[3]);
  }
  // Depth is affine over the box, so its nearest point is a corner.
  float needed = 0;
  if (buffer.orthographic) {
    // 1e-5 of depth (3 mm) for the rounding of both projections.
    needed = 1.0f - nearest + 1e-5f;
  } else {
    const float reach = nearest - depthMargin(nearest);
    if (!(reach > kNearDepth)) return false;
    needed = 1.0f / reach;
  }
  int x0, x1, y0, y1;
  // A hair wider than the corners' projection, for its rounding.
  cellRange(minX - 1e-4f, maxX + 1e-4f, buffer.width, x0, x1);
  cellRange(minY - 1e-4f, maxY + 1e-4f, buffer.height, y0, y1);
  if (x0 > x1 || y0 > y1) return false;
  for (int y = y0; y <= y1; ++y) {
    const float* cells = buffer.nearness.data() + static_cast<std::size_t>(y * buffer.width);
    for (int x = x0; x <= x1; ++x) {
      if (!(cells[x] > needed)) return false;
    }
  }
  return true;
}
