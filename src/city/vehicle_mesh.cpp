// Vehicle and weapon meshes: the car's painted shell and glasshouse, the body fittings, the
// wheels and crushed variants, the police car's details, the two hand-held weapons, and the
// start-up set of all of them.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <span>
#include <vector>

#include "city/city_local.h"

// ----------------------------------------------------------------------------------------------
// The car's painted shell: an octagonal section swept through thirteen stations from the front
// bumper (z = -2.23) to the rear (z = 2.10), with the door panels cut out into their own lists.

namespace vehicle {
namespace {

struct Station {
  float z, w, y0, y1;  // position along the car, half-width, bottom and top of the body
};

constexpr std::array<Station, 13> kStations = {{
    {-2.23f, 0.77f, 0.36f, 0.73f},
    {-2.12f, 0.88f, 0.31f, 0.78f},
    {-1.99f, 0.94f, 0.29f, 0.83f},
    {-1.64f, 0.97f, 0.28f, 0.87f},
    {-1.25f, 0.98f, 0.28f, 0.92f},
    {-0.93f, 0.96f, 0.26f, 0.95f},
    {-0.64f, 0.94f, 0.25f, 0.98f},
    {0.40f, 0.95f, 0.25f, 0.99f},
    {0.91f, 0.97f, 0.25f, 1.00f},
    {1.45f, 0.98f, 0.27f, 0.99f},
    {1.78f, 0.97f, 0.29f, 0.94f},
    {2.02f, 0.91f, 0.32f, 0.84f},
    {2.10f, 0.84f, 0.34f, 0.80f},
}};
constexpr int kPairs = static_cast<int>(kStations.size()) - 1;

// Octagon point k of a station, running from the bottom of the -x side over the top to +x.
Float3 sectionPoint(int station, int k) {
  const Station& s = kStations[static_cast<std::size_t>(station)];
  constexpr float kX[8] = {-0.86f, -1, -1, -0.82f, 0.82f, 1, 1, 0.86f};
  const float y[8] = {s.y0, s.y0 + 0.13f, s.y1 - 0.17f, s.y1,
                      s.y1, s.y1 - 0.17f, s.y0 + 0.13f, s.y0};
  return {kX[k] * s.w, y[k], s.z};
}

// Outward normal of the quad of edge k between stations pair and pair + 1. The along-car edge
// comes first in the product so that the normal points away from the car's axis.
Float3 faceNormal(int pair, int k) {
  const Float3 p = sectionPoint(pair, k);
  const Float3 alongSection = sectionPoint(pair, (k + 1) % 8) - p;
  const Float3 alongCar = sectionPoint(pair + 1, k) - p;
  return normalize(cross(alongCar, alongSection));
}

// Normal at a vertex of the quad: blended with the same edge's face in the neighbouring pair on
// that vertex's side, so the shell shades smoothly along the car but keeps its creases.
Float3 blendedNormal(int pair, int k, int neighbour) {
  const Float3 own = faceNormal(pair, k);
  const Float3 other = neighbour < 0 || neighbour >= kPairs ? own : faceNormal(neighbour, k);
  return normalize(own * 0.62f + other * 0.38f);
}

void addShellQuad(VertexList& list, int pair, int k, const Surface& paint) {
  const int next = (k + 1) % 8;
  const Float3 a = sectionPoint(pair, k), b = sectionPoint(pair, next);
  const Float3 c = sectionPoint(pair + 1, next), d = sectionPoint(pair + 1, k);
  const Float3 front = blendedNormal(pair, k, pair - 1), back = blendedNormal(pair, k, pair + 1);
  emitVertex(list, a, front, paint);
  emitVertex(list, b, front, paint);
  emitVertex(list, c, back, paint);
  emitVertex(list, a, front, paint);
  emitVertex(list, c, back, paint);
  emitVertex(list, d, back, paint);
}

// The inside of a door panel: the last quad moved 0.055 towards the car's middle, facing in.
void addLining(VertexList& list) {
  const std::size_t first = list.size() - 6;
  for (std::size_t i = first; i < first + 6; ++i) {
    Vertex v = list[i];
    v.position.x += v.position.x < 0 ? 0.055f : -0.055f;
    v.normal = -v.normal;
    v.color = {kDoorLining.red, kDoorLining.green, kDoorLining.blue};
    v.material = {kDoorLining.roughness, kDoorLining.metalness, kDoorLining.emission,
                  kDoorLining.type};
    list.push_back(v);
  }
}

bool isDoorPair(int pair) {
  return kStations[static_cast<std::size_t>(pair)].z >= -0.93f &&
         kStations[static_cast<std::size_t>(pair) + 1].z <= 0.91f;
}

void addDoorPairEdges(VertexList& body, int pair, const Surface& paint, const DoorLists& doors) {
  for (int k = 0; k < 8; ++k) {
    if (k == 3) continue;  // the belt line under the glass is hidden inside the cabin
    if (k == 7) {
      addShellQuad(body, pair, k, paint);
      continue;
    }
    VertexList& door = k < 3 ? doors.left : doors.right;
    addShellQuad(door, pair, k, paint);
    addLining(door);
  }
}

// Closes the open front or rear section with a fan around its middle.
void addEndCap(VertexList& body, int station, float facing, const Surface& paint) {
  Float3 middle{};
  for (int k = 0; k < 8; ++k) middle = middle + sectionPoint(station, k) * 0.125f;
  const Float3 normal{0, 0, facing};
  for (int k = 0; k < 8; ++k) {
    emitVertex(body, middle, normal, paint);
    emitVertex(body, sectionPoint(station, k), normal, paint);
    emitVertex(body, sectionPoint(station, (k + 1) % 8), normal, paint);
  }
}

}  // namespace

void addCarShell(VertexList& body, const Surface& paint, const DoorLists* doors) {
  for (int pair = 0; pair < kPairs; ++pair) {
    if (doors != nullptr && isDoorPair(pair)) {
      addDoorPairEdges(body, pair, paint, *doors);
      continue;
    }
    for (int k = 0; k < 8; ++k) addShellQuad(body, pair, k, paint);
  }
  addEndCap(body, 0, -1, paint);
  addEndCap(body, kPairs, 1, paint);
}

}  // namespace vehicle

// ----------------------------------------------------------------------------------------------
// The car's glasshouse: windscreen, rear window, roof and the side windows, which are cut at the
// door line so the door glass swings with its door while the quarter lights stay on the body.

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

// ----------------------------------------------------------------------------------------------
// The car body: paints, the shared finishes, and the fittings on the shell (bumpers, mirrors,
// handles, trims, lamps, grille, number plates) and inside the cabin.

const Surface kPaintTeal{0.16f, 0.33f, 0.39f, 0.23f, 0.55f, 0, shadingPolished};
const Surface kPaintSilver{0.6f, 0.59f, 0.55f, 0.23f, 0.55f, 0, shadingPolished};
const Surface kPaintRed{0.59f, 0.22f, 0.15f, 0.23f, 0.55f, 0, shadingPolished};
const Surface kPaintPolice{0.1f, 0.17f, 0.26f, 0.29f, 0.47f, 0, shadingPolished};

namespace vehicle {

const Surface kChrome{0.64f, 0.67f, 0.71f, 0.32f, 0.77f, 0, shadingPlain};
const Surface kDarkTrim{0.11f, 0.13f, 0.15f, 0.55f, 0.08f, 0, shadingPlain};
const Surface kGlass{0.05f, 0.07f, 0.09f, 0.06f, 0, 0, shadingMirror};
const Surface kDoorLining{0.076f, 0.082f, 0.088f, 0.79f, 0, 0, shadingPlain};

void emitVertex(VertexList& list, Float3 position, Float3 normal, const Surface& s) {
  list.push_back(Vertex{position,
                        normal,
                        {s.red, s.green, s.blue},
                        {s.roughness, s.metalness, s.emission, s.type},
                        {0, 0}});
}

VertexList& sideList(VertexList& body, const DoorLists* doors, int side) {
  if (doors == nullptr) return body;
  return side < 0 ? doors->left : doors->right;
}

namespace {

const Surface kHeadlamp{0.95f, 0.88f, 0.69f, 0.18f, 0.1f, 1.3f, shadingPlain};
const Surface kTailLamp{0.77f, 0.13f, 0.088f, 0.24f, 0, 0.62f, shadingPlain};
const Surface kPlate{0.79f, 0.8f, 0.78f, 0.67f, 0, 0, shadingPlain};
const Surface kPlateBand{0.13f, 0.3f, 0.65f, 0.57f, 0, 0, shadingPlain};

// Mirror, handle, chrome trim and badge of one side, and with door lists the door's inner panel
// and its front and rear edges.
void addSideFittings(VertexList& body, const Surface& paint, const DoorLists* doors, int side) {
  const float s = static_cast<float>(side);
  VertexList& list = sideList(body, doors, side);
  addBox(list, {0.87f * s, 1.12f, -0.74f}, {0.27f, 0.11f, 0.24f}, paint, 0.14f * s);
  addBox(list, {0.92f * s, 1.122f, -0.611f}, {0.22f, 0.085f, 0.03f}, kGlass, 0.14f * s);
  addBox(list, {0.967f * s, 0.76f, 0.52f}, {0.03f, 0.03f, 0.16f}, kChrome);
  addBox(list, {0.95f * s, 0.383f, 0.12f}, {0.018f, 0.024f, 1.35f}, kChrome);
  addBox(list, {0.96f * s, 0.755f, 0.58f}, {0.012f, 0.024f, 0.085f}, kChrome);
  if (doors == nullptr) return;
  addBox(list, {0.86f * s, 0.67f, 0.12f}, {0.13f, 0.085f, 0.88f}, kDoorLining);
  addBox(list, {0.899f * s, 0.61f, -0.93f}, {0.11f, 0.62f, 0.025f}, paint);
  addBox(list, {0.899f * s, 0.61f, 0.91f}, {0.11f, 0.62f, 0.025f}, paint);
}

void addLamps(VertexList& body) {
  for (float s : {-1.0f, 1.0f}) {
    addBox(body, {0.62f * s, 0.744f, -2.263f}, {0.42f, 0.092f, 0.039f}, kHeadlamp);
    addBox(body, {0.61f * s, 0.735f, -2.285f}, {0.36f, 0.025f, 0.018f}, kHeadlamp);
    addBox(body, {0.58f * s, 0.758f, 2.112f}, {0.52f, 0.093f, 0.034f}, kTailLamp);
    addBox(body, {0.58f * s, 0.755f, 2.137f}, {0.48f, 0.024f, 0.011f}, kTailLamp);
    addBox(body, {0.69f * s, 0.435f, 2.102f}, {0.26f, 0.075f, 0.11f}, kDarkTrim);
  }
}

void addGrille(VertexList& body) {
  addBox(body, {0, 0.515f, -2.267f}, {0.87f, 0.13f, 0.021f}, kDarkTrim);
  for (int j = 0; j < 5; ++j)
    addBox(body, {0, 0.469f + 0.021f * static_cast<float>(j), -2.283f}, {0.8f, 0.007f, 0.016f},
           kChrome);
  addBox(body, {0, 0.46f, 2.13f}, {1.42f, 0.092f, 0.031f}, kDarkTrim);
}

// One plate facing out along z (-1 front, +1 rear). The blue band sits at the plate's left end
// as seen from in front of it; the lettering is moved 0.02 towards the other end so that its
// first digit clears the band.
void addNumberPlate(VertexList& body, Float3 centre, float out) {
  addBox(body, centre, {0.44f, 0.105f, 0.026f}, kPlate);
  const float left = -out;  // +x is the viewer's left in front of the car, -x behind it
  addBox(body, {centre.x + 0.196f * left, centre.y, centre.z + 0.016f * out},
         {0.041f, 0.083f, 0.006f}, kPlateBand);
  std::vector<Footprint> noFootprints;
  std::vector<Float3> noLamps;
  CityBuilder lettering{body, noFootprints, noLamps, 0};
  addSignText(lettering, {centre.x - 0.02f * left, centre.y, centre.z + 0.017f * out}, {0, 0, out},
              "0618 SA", kDarkTrim, 0.0093f);
}

// What shows through an open door: carpet, dashboard, steering wheel on the left, two front seats
// and the rear bench.
void addCabinInterior(VertexList& body) {
  const Surface fabric{0.12f, 0.12f, 0.13f, 0.9f, 0, 0, shadingPlain};
  const Surface carpet{0.07f, 0.07f, 0.08f, 0.95f, 0, 0, shadingPlain};
  addBox(body, {0, 0.4f, 0.15f}, {1.6f, 0.03f, 2.2f}, carpet);
  addBox(body, {0, 0.9f, -0.98f}, {1.5f, 0.22f, 0.34f}, kDarkTrim);
  addChamferedPanel(body, {-0.38f, 0.98f, -0.76f}, {0.36f, 0.36f, 0.03f}, 0.1f, kDarkTrim);
  addBox(body, {-0.38f, 0.96f, -0.86f}, {0.05f, 0.05f, 0.2f}, kDarkTrim);
  for (float s : {-1.0f, 1.0f}) {
    addBox(body, {0.38f * s, 0.55f, 0.05f}, {0.48f, 0.12f, 0.5f}, fabric);
    addBox(body, {0.38f * s, 0.86f, 0.33f}, {0.48f, 0.56f, 0.1f}, fabric);
    addBox(body, {0.38f * s, 1.2f, 0.35f}, {0.26f, 0.14f, 0.08f}, fabric);
  }
  addBox(body, {0, 0.55f, 0.98f}, {1.36f, 0.14f, 0.48f}, fabric);
  addBox(body, {0, 0.85f, 1.27f}, {1.36f, 0.5f, 0.1f}, fabric);
}

}  // namespace

void addCarFittings(VertexList& body, const Surface& paint, const DoorLists* doors) {
  addBox(body, {0, 0.53f, -2.205f}, {1.57f, 0.37f, 0.1f}, paint);
  addBox(body, {0, 0.54f, 2.08f}, {1.68f, 0.4f, 0.1f}, paint);
  for (int side : {-1, 1}) addSideFittings(body, paint, doors, side);
  addLamps(body);
  addGrille(body);
  addNumberPlate(body, {0, 0.594f, -2.271f}, -1);
  addNumberPlate(body, {0, 0.62f, 2.143f}, 1);
  addCabinInterior(body);
}

}  // namespace vehicle

void addCarBody(VertexList& list, const Surface& paint, bool police, const DoorLists* doors) {
  vehicle::addCarShell(list, paint, doors);
  vehicle::addCarGlasshouse(list, paint, doors);
  vehicle::addCarFittings(list, paint, doors);
  if (police) addStaticWheels(list);
}

// ----------------------------------------------------------------------------------------------
// Wheels and the crushed body variants.

namespace {

const Surface kRubber{0.095f, 0.105f, 0.116f, 0.93f, 0, 0, shadingPlain};
const Surface kHub{0.084f, 0.095f, 0.108f, 0.59f, 0.08f, 0, shadingPlain};

// Built around y, then laid on its side: (x, y, z) becomes (y, -x, z), so y along the axle is x.
Float3 layOnSide(Float3 p) { return {p.y, -p.x, p.z}; }

// Front vertices (z < 0) take the front level, the others the rear level.
void crush(Vertex& v, int level) {
  const Float3 p = v.position;
  const float t = std::clamp((std::fabs(p.z) - 1.03f) / 1.16f, 0.0f, 1.0f);
  const float x = 0.5f * static_cast<float>(level) * t * t;
  if (level == 0 || std::fabs(p.z) < 1.03f || p.y < 0.27f || x == 0) return;
  const float front = p.z < 0 ? 1.0f : -1.0f;
  const float y = 0.64f + 0.36f * std::sin(12 * p.y + 8 * p.x + front);
  v.position.z += front * (0.53f * y + 0.21f) * x;  // towards the middle
  v.position.x += (0.09f - 0.13f * y) * x;
  v.position.y += (y + 0.5f) * x * (p.y > 0.65f ? 0.19f : -0.13f);
  v.normal =
      normalize({v.normal.x + 0.13f * y * x, v.normal.y + 0.38f * (y - 0.5f) * x, v.normal.z});
  const float shade = 1 - 0.52f * x * y;
  v.color = v.color * shade;
  v.material[0] += (0.85f - v.material[0]) * x * y;
  v.material[2] *= 1 - 0.9f * x;
}

}  // namespace

VertexList buildWheel(int side) {
  const float s = static_cast<float>(side);
  VertexList wheel;
  addFrustum(wheel, {}, 0.39f, 0.39f, 0.244f, kRubber, 30);
  addFrustum(wheel, {0, 0.118f * s, 0}, 0.368f, 0.368f, 0.028f, kRubber, 30);
  addFrustum(wheel, {0, 0.141f * s, 0}, 0.273f, 0.273f, 0.02f, vehicle::kChrome, 28);
  addFrustum(wheel, {0, 0.154f * s, 0}, 0.236f, 0.236f, 0.012f, kHub, 24);
  addFrustum(wheel, {0, 0.169f * s, 0}, 0.077f, 0.074f, 0.025f, vehicle::kChrome, 16);
  for (int n = 0; n < 9; ++n) {
    const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(n) / 9;
    addBox(wheel, {0.146f * std::cos(a), 0.168f * s, 0.146f * std::sin(a)},
           {0.187f, 0.024f, 0.038f}, vehicle::kChrome, -a);
  }
  for (Vertex& v : wheel) {
    v.position = layOnSide(v.position);
    v.normal = layOnSide(v.normal);
  }
  return wheel;
}

void addStaticWheels(VertexList& list) {
  const VertexList wheels[2] = {buildWheel(-1), buildWheel(1)};
  for (float z : {-1.39f, 1.32f}) {
    for (int i = 0; i < 2; ++i) {
      const Float3 at{i == 0 ? -0.91f : 0.91f, 0.4f, z};
      for (Vertex v : wheels[i]) {
        v.position = v.position + at;
        list.push_back(v);
      }
    }
  }
}

VertexList damageVariant(const VertexList& body, int frontLevel, int rearLevel) {
  VertexList variant = body;
  for (Vertex& v : variant) crush(v, v.position.z < 0 ? frontLevel : rearLevel);
  return variant;
}

// ----------------------------------------------------------------------------------------------
// The police car's own details: the light bar, the flank livery, the bonnet emblem and the
// POLICÍA lettering on both doors.

namespace {

const Surface kBarBase{0.15f, 0.19f, 0.24f, 0.68f, 0, 0, shadingPlain};
const Surface kLensBlue{0.095f, 0.32f, 0.68f, 0.21f, 0.28f, 0, shadingPlain};
const Surface kLensRed{0.65f, 0.14f, 0.16f, 0.21f, 0.28f, 0, shadingPlain};
const Surface kFlankWhite{0.79f, 0.89f, 0.9f, 0.45f, 0.16f, 0, shadingPlain};
const Surface kTeal{0.29f, 0.73f, 0.65f, 0.54f, 0, 0, shadingPlain};
const Surface kLettering{0.1f, 0.17f, 0.25f, 0.46f, 0.32f, 0, shadingPlain};

void addLightBar(VertexList& list) {
  addChamferedPanel(list, {0, 1.475f, 0.075f}, {1.14f, 0.058f, 0.2f}, 0.022f, kBarBase);
  addChamferedPanel(list, {-0.29f, 1.535f, 0.075f}, {0.53f, 0.071f, 0.176f}, 0.014f, kLensBlue);
  addChamferedPanel(list, {0.29f, 1.535f, 0.075f}, {0.53f, 0.071f, 0.176f}, 0.014f, kLensRed);
  addChamferedPanel(list, {0, 1.531f, 0.075f}, {0.07f, 0.076f, 0.178f}, 0.01f, kBarBase);
}

void addFlanks(VertexList& list) {
  for (float s : {-1.0f, 1.0f}) {
    addBox(list, {0.969f * s, 0.605f, 0.082f}, {0.03f, 0.253f, 1.27f}, kFlankWhite);
    addBox(list, {0.967f * s, 0.445f, 0.064f}, {0.022f, 0.038f, 1.37f}, kTeal);
    addBox(list, {0.954f * s, 0.682f, 1.028f}, {0.033f, 0.051f, 0.18f}, kFlankWhite);
  }
  addBox(list, {0, 0.71f, 2.141f}, {0.6f, 0.047f, 0.019f}, kFlankWhite);
}

// A flat quad on the bonnet slope between z0 (front) and z1, half-widths w0 at z0 and w1 at z1,
// lifted off the paint by `lift` so stacked layers do not fight.
void addBonnetQuad(VertexList& list, float z0, float w0, float z1, float w1, float lift,
                   const Surface& surface) {
  auto on = [lift](float x, float z) {
    return Float3{x, 0.864f + 0.0811f * (z + 1.99f) + lift, z};
  };
  addQuad(list, on(-w0, z0), on(w0, z0), on(w1, z1), on(-w1, z1), {0, 0.997f, -0.081f}, surface);
}

// A shield pointing to the front: white rim, dark blue field, teal band across it.
void addEmblem(VertexList& list) {
  addBonnetQuad(list, -1.94f, 0.0f, -1.72f, 0.21f, 0.004f, kFlankWhite);
  addBonnetQuad(list, -1.72f, 0.21f, -1.37f, 0.21f, 0.004f, kFlankWhite);
  addBonnetQuad(list, -1.90f, 0.0f, -1.72f, 0.175f, 0.006f, kLettering);
  addBonnetQuad(list, -1.72f, 0.175f, -1.405f, 0.175f, 0.006f, kLettering);
  addBonnetQuad(list, -1.66f, 0.175f, -1.58f, 0.175f, 0.008f, kTeal);
}

// Glyph rows of P, O, L, I, C, I, A (bit 4 = leftmost column), drawn letter by letter.
constexpr std::array<std::array<std::uint8_t, 7>, 7> kPolicia = {{
    {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10},
    {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E},
    {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F},
    {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x1F},
    {0x0F, 0x10, 0x10, 0x10, 0x10, 0x10, 0x0F},
    {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x1F},
    {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11},
}};

// One lettering dot of side s at overall column c (6 per letter) and row r (0 = top).
void addDoorDot(VertexList& list, float s, int column, int row) {
  constexpr float kPitch = 0.021f, kHalf = 0.010563f;
  const float y = 0.658f - kPitch * static_cast<float>(row);
  const float z = 0.102f + s * (0.42f - kPitch * static_cast<float>(column));
  const float x = 0.985f * s;
  addQuad(list, {x, y - kHalf, z - kHalf}, {x, y - kHalf, z + kHalf}, {x, y + kHalf, z + kHalf},
          {x, y + kHalf, z - kHalf}, {s, 0, 0}, kLettering);
}

void addDoorLettering(VertexList& list, float s) {
  for (int i = 0; i < 7; ++i)
    for (int r = 0; r < 7; ++r)
      for (int k = 0; k < 5; ++k)
        if (kPolicia[static_cast<std::size_t>(i)][static_cast<std::size_t>(r)] & (1 << (4 - k)))
          addDoorDot(list, s, 6 * i + k, r);
  // The acute accent over the second I.
  addDoorDot(list, s, 33, -2);
  addDoorDot(list, s, 32, -1);
}

}  // namespace

void addPoliceDetails(VertexList& list) {
  addLightBar(list);
  addFlanks(list);
  addEmblem(list);
  for (float s : {-1.0f, 1.0f}) addDoorLettering(list, s);
}

// ----------------------------------------------------------------------------------------------
// The two hand-held weapons, pointing along -z, from chamfered panels and a few boxes.

namespace {

const Surface kDarkSteel{0.15f, 0.19f, 0.24f, 0.68f, 0.24f, 0, shadingPlain};
const Surface kBluedSteel{0.1f, 0.17f, 0.25f, 0.46f, 0.32f, 0, shadingPlain};
const Surface kBrightSteel{0.34f, 0.42f, 0.47f, 0.42f, 0.54f, 0, shadingPlain};
const Surface kGreenAccent{0.29f, 0.73f, 0.65f, 0.54f, 0.12f, 0, shadingPlain};

// One piece: a chamfered panel when chamfer > 0, else a box; with sideX > 0 a mirrored pair of
// boxes at x = +-sideX.
struct WeaponPiece {
  float y, z;
  Float3 size;
  float chamfer;
  const Surface* finish;
  float sideX;
};

constexpr WeaponPiece kPistol[] = {
    {0.014f, -0.047f, {0.04f, 0.041f, 0.176f}, 0.0065f, &kDarkSteel, 0},      // slide
    {0.036f, -0.045f, {0.034f, 0.014f, 0.145f}, 0.004f, &kBrightSteel, 0},    // top
    {-0.052f, 0.003f, {0.033f, 0.101f, 0.048f}, 0.006f, &kBluedSteel, 0},     // grip
    {-0.101f, 0.003f, {0.035f, 0.012f, 0.049f}, 0.003f, &kBrightSteel, 0},    // grip base
    {-0.027f, -0.036f, {0.025f, 0.012f, 0.05f}, 0.003f, &kDarkSteel, 0},      // guard
    {-0.01f, -0.058f, {0.024f, 0.024f, 0.013f}, 0.003f, &kDarkSteel, 0},      // trigger
    {0.0455f, -0.093f, {0.008f, 0.006f, 0.012f}, 0, &kGreenAccent, 0},        // front sight
    {0.014f, -0.072f, {0.0015f, 0.006f, 0.038f}, 0, &kGreenAccent, 0.0203f},  // side stripes
    {-0.063f, 0.002f, {0.002f, 0.052f, 0.031f}, 0, &kDarkSteel, 0.0168f},     // grip plates
};

constexpr WeaponPiece kCarbine[] = {
    {0.025f, -0.057f, {0.064f, 0.072f, 0.212f}, 0.011f, &kDarkSteel, 0},    // receiver
    {0.02f, -0.254f, {0.056f, 0.059f, 0.208f}, 0.01f, &kBluedSteel, 0},     // handguard
    {0.021f, -0.394f, {0.034f, 0.038f, 0.116f}, 0.007f, &kBrightSteel, 0},  // muzzle
    {0.028f, 0.119f, {0.062f, 0.062f, 0.146f}, 0.011f, &kDarkSteel, 0},     // stock
    {0.02f, 0.174f, {0.064f, 0.099f, 0.036f}, 0.01f, &kBluedSteel, 0},      // butt
    {-0.059f, 0.002f, {0.041f, 0.108f, 0.046f}, 0.007f, &kBluedSteel, 0},   // magazine
    {-0.065f, -0.109f, {0.044f, 0.092f, 0.052f}, 0.008f, &kDarkSteel, 0},   // front grip
    {0.066f, -0.06f, {0.042f, 0.024f, 0.123f}, 0.005f, &kBrightSteel, 0},   // top rail
    {0.08f, -0.104f, {0.009f, 0.004f, 0.023f}, 0, &kGreenAccent, 0},        // sight
    {0.017f, -0.258f, {0.004f, 0.008f, 0.161f}, 0, &kGreenAccent, 0.029f},  // side stripes
    {0.04f, -0.061f, {0.002f, 0.012f, 0.074f}, 0, &kBrightSteel, 0.0325f},  // side rails
};

void addPiece(VertexList& list, const WeaponPiece& piece) {
  if (piece.chamfer > 0) {
    addChamferedPanel(list, {0, piece.y, piece.z}, piece.size, piece.chamfer, *piece.finish);
  } else if (piece.sideX > 0) {
    for (float s : {-1.0f, 1.0f})
      addBox(list, {piece.sideX * s, piece.y, piece.z}, piece.size, *piece.finish);
  } else {
    addBox(list, {0, piece.y, piece.z}, piece.size, *piece.finish);
  }
}

}  // namespace

VertexList buildWeapon(int kind) {
  std::span<const WeaponPiece> pieces;
  if (kind == 1) pieces = kPistol;
  if (kind == 2) pieces = kCarbine;
  VertexList list;
  for (const WeaponPiece& piece : pieces) addPiece(list, piece);
  return list;
}

// ----------------------------------------------------------------------------------------------
// The start-up set of vehicle and weapon meshes.

namespace {

const Surface kBrakeLamp{1, 0.12f, 0.065f, 0.23f, 0, 5, shadingPlain};
const Surface kReverseLamp{0.86f, 0.91f, 0.94f, 0.25f, 0, 3.7f, shadingPlain};

// The nine crushed copies of a body, indexed by front level + 3 * rear level.
void addDamageVariants(VertexList* variants, const VertexList& body) {
  for (int d = 0; d < 9; ++d) variants[d] = damageVariant(body, d % 3, d / 3);
}

// Moves a door into the space of its hinge, where the renderer swings it.
void toHingeSpace(VertexList& door, Float3 hinge) {
  for (Vertex& v : door) v.position = v.position - hinge;
}

void buildPlayerCar(VehicleMeshes& meshes) {
  VertexList body;
  DoorLists doors{meshes.playerDoors[0], meshes.playerDoors[1]};
  addCarBody(body, kPaintTeal, false, &doors);
  addDamageVariants(meshes.playerBodies.data(), body);
  for (int i = 0; i < 2; ++i) toHingeSpace(meshes.playerDoors[i], kDoorHinges[i]);
  meshes.playerWheels = {buildWheel(-1), buildWheel(1)};
  for (float s : {-1.0f, 1.0f}) {
    addBox(meshes.brakeLamps, {0.58f * s, 0.755f, 2.149f}, {0.49f, 0.038f, 0.009f}, kBrakeLamp);
    addBox(meshes.reverseLamps, {0.24f * s, 0.741f, 2.133f}, {0.12f, 0.047f, 0.031f}, kReverseLamp);
  }
}

void buildPoliceCar(VehicleMeshes& meshes) {
  addCarBody(meshes.policeBody, kPaintPolice, true, nullptr);
  addPoliceDetails(meshes.policeBody);
  const Surface blue{0.12f, 0.57f, 1.0f, 0.18f, 0.06f, 4.8f, shadingPlain};
  const Surface red{1.0f, 0.13f, 0.16f, 0.18f, 0.06f, 4.8f, shadingPlain};
  const Float3 size{0.536f, 0.077f, 0.182f};
  addChamferedPanel(meshes.policeLenses[0], {-0.29f, 1.535f, 0.075f}, size, 0.012f, blue);
  addChamferedPanel(meshes.policeLenses[1], {0.29f, 1.535f, 0.075f}, size, 0.012f, red);
}

}  // namespace

VehicleMeshes buildVehicleMeshes() {
  VehicleMeshes meshes;
  addStaticWheels(meshes.trafficWheels);
  const Surface* paints[3] = {&kPaintTeal, &kPaintSilver, &kPaintRed};
  for (int paint = 0; paint < 3; ++paint) {
    VertexList body;
    addCarBody(body, *paints[paint], false, nullptr);
    VertexList* variants = &meshes.trafficBodies[static_cast<std::size_t>(paint) * 9];
    addDamageVariants(variants, body);
    // Undamaged traffic cars are drawn without the separate wheel set, so they carry theirs.
    variants[0].insert(variants[0].end(), meshes.trafficWheels.begin(), meshes.trafficWheels.end());
  }
  buildPlayerCar(meshes);
  buildPoliceCar(meshes);
  meshes.weapons = {buildWeapon(1), buildWeapon(2)};
  return meshes;
}
