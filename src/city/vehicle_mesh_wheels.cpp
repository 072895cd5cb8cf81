// Wheels and the crushed body variants.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "city/vehicle_mesh_local.h"

namespace {

// Builds the wheels and the crushed copies of a car body as vertex lists. A wheel is modelled
// around y, turned onto its side, and copied to the four wheel places for the fixed set. Damage
// works on a finished body, shifting a vertex by a formula of its position and the level of its
// end of the car.
const Surface kRubber{0.095f, 0.105f, 0.116f, 0.93f, 0, 0, shadingPlain};
const Surface kHub{0.084f, 0.095f, 0.108f, 0.59f, 0.08f, 0, shadingPlain};

// Built around y, then laid on its side: (x, y, z) becomes (y, -x, z), so y along the axle is x.
Float3 layOnSide(Float3 p) { return {p.y, -p.x, p.z}; }

// Front vertices (z < 0) take the front level, the others the rear level.
void crush(Vertex& v, int level) {
  // The shifts below read this copy, so they do not feed into each other, and vertices sharing a
  // position and level move together without opening gaps.
  const Float3 p = v.position;
  // Grows from 0 at 1.03 from the middle to 1 at 2.19. At z = -1.61 and level 1, t is 0.5 and x is
  // 0.125.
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
    // The turn is a pure rotation, so it keeps the winding and serves the normals unchanged.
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
  // The two levels meet at z = 0, where crush moves nothing, so differing levels leave no step.
  for (Vertex& v : variant) crush(v, v.position.z < 0 ? frontLevel : rearLevel);
  return variant;
}
