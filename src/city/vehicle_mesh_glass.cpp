// The car's glasshouse: windscreen, rear window, roof and the side windows, which are cut at the
// door line so the door glass swings with its door while the quarter lights stay on the body.

#include <vector>

#include "city/vehicle_mesh_local.h"

namespace vehicle {
namespace {

constexpr float kDoorFront = -0.93f;  // the hinge line
constexpr float kDoorRear = 0.91f;
constexpr float kFrameWidth = 0.035f;  // dark frame strip at each door edge of the glass

using Polygon = std::vector<Float3>;

// The side-window outline of side s: from the foot of the windscreen up the A pillar, along the
// roof edge and down the C pillar to the foot of the rear window.
Polygon sideOutline(int side) {
  const float s = static_cast<float>(side);
  return {{0.79f * s, 0.95f, -1.13f},
          {0.67f * s, 1.45f, -0.52f},
          {0.65f * s, 1.43f, 0.79f},
          {0.77f * s, 0.95f, 1.55f}};
}

Float3 lerp(Float3 a, Float3 b, float t) { return a + (b - a) * t; }

// The part of a convex polygon on one side of the plane z = cut (keepAbove: z >= cut).
Polygon clipZ(const Polygon& polygon, float cut, bool keepAbove) {
  Polygon out;
  const std::size_t n = polygon.size();
  for (std::size_t i = 0; i < n; ++i) {
    const Float3 a = polygon[i], b = polygon[(i + 1) % n];
    const bool aIn = keepAbove ? a.z >= cut : a.z <= cut;
    const bool bIn = keepAbove ? b.z >= cut : b.z <= cut;
    if (aIn) out.push_back(a);
    if (aIn != bIn) out.push_back(lerp(a, b, (cut - a.z) / (b.z - a.z)));
  }
  return out;
}

Polygon sliceZ(const Polygon& polygon, float from, float to) {
  return clipZ(clipZ(polygon, from, true), to, false);
}

// Plane normal of a flat polygon (Newell's method), turned to face side s.
Float3 outwardNormal(const Polygon& polygon, int side) {
  Float3 n{};
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const Float3 a = polygon[i], b = polygon[(i + 1) % polygon.size()];
    n = n + cross(a, b);
  }
  n = normalize(n);
  return n.x * static_cast<float>(side) < 0 ? -n : n;
}

// Triangle fan over the polygon, lifted `lift` metres off the glass plane towards the outside.
void addFan(VertexList& list, const Polygon& polygon, int side, float lift,
            const Surface& surface) {
  if (polygon.size() < 3) return;
  const Float3 n = outwardNormal(polygon, side);
  const Float3 offset = n * lift;
  for (std::size_t i = 1; i + 1 < polygon.size(); ++i) {
    emitVertex(list, polygon[0] + offset, n, surface);
    emitVertex(list, polygon[i] + offset, n, surface);
    emitVertex(list, polygon[i + 1] + offset, n, surface);
  }
}

void addSideWindow(VertexList& body, const DoorLists* doors, int side) {
  const Polygon outline = sideOutline(side);
  VertexList& door = sideList(body, doors, side);
  addFan(body, sliceZ(outline, -10, kDoorFront), side, 0, kGlass);
  addFan(door, sliceZ(outline, kDoorFront, kDoorRear), side, 0, kGlass);
  addFan(body, sliceZ(outline, kDoorRear, 10), side, 0, kGlass);
  // The door's window frame: a dark strip just proud of the glass along both door edges.
  addFan(door, sliceZ(outline, kDoorFront, kDoorFront + kFrameWidth), side, 0.003f, kDarkTrim);
  addFan(door, sliceZ(outline, kDoorRear - kFrameWidth, kDoorRear), side, 0.003f, kDarkTrim);
}

}  // namespace

void addCarGlasshouse(VertexList& body, const Surface& paint, const DoorLists* doors) {
  const Float3 roofFrontLeft{-0.67f, 1.45f, -0.52f}, roofFrontRight{0.67f, 1.45f, -0.52f};
  const Float3 roofRearLeft{-0.65f, 1.43f, 0.79f}, roofRearRight{0.65f, 1.43f, 0.79f};
  addQuad(body, roofFrontLeft, roofFrontRight, {0.79f, 0.95f, -1.13f}, {-0.79f, 0.95f, -1.13f},
          {0, 0.78f, -0.63f}, kGlass);
  addQuad(body, roofRearLeft, roofRearRight, {0.77f, 0.95f, 1.55f}, {-0.77f, 0.95f, 1.55f},
          {0, 0.72f, 0.69f}, kGlass);
  addQuad(body, roofFrontLeft, roofFrontRight, roofRearRight, roofRearLeft, {0, 1, 0}, paint);
  for (int side : {-1, 1}) addSideWindow(body, doors, side);
}

}  // namespace vehicle
