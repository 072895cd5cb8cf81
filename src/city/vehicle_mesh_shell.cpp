// The car's painted shell: an octagonal section swept through thirteen stations from the front
// bumper (z = -2.23) to the rear (z = 2.10), with the door panels cut out into their own lists.

#include <array>

#include "city/vehicle_mesh_local.h"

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
