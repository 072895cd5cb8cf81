// Shadow casters the camera cannot see the effect of. The shadow map is read only by the scene
// pass, at points the camera sees, a few texels around the point's own place in the map (the
// filter taps), comparing that point's depth from the sun. A triangle in the map darkens only
// points farther from the sun than itself, so what it can change lies in its box swept away from
// the sun down to the lowest geometry, widened by the filter's reach; when that whole sweep lies
// outside one side of the camera's view, no pixel reads it.

#include <array>

#include "render/render_local.h"

namespace {

// Texels the filter reaches from a point's place in the map: the widest tap offset (1.78 steps of
// up to 2.44 texels, at dusk in rain) plus the bilinear footprint, rounded up.
constexpr float kFilterTexels = 8;
// The shadow pass's depth bias, and the scene's comparison bias, as a distance along the sun
// (at most about 0.3 m), rounded up.
constexpr float kBiasReach = 0.5f;
// The sun camera's width in world units.
constexpr float kSunViewWidth = 124;

}  // namespace

bool castsIntoView(const std::array<float, 6>& box, const ShadowReceivers& receivers) {
  const Float3 sun = receivers.sunDirection;
  if (!(sun.y > 0.01f)) return true;
  const float margin = kFilterTexels * kSunViewWidth / static_cast<float>(receivers.shadowMapSize) + kBiasReach;
  const float reach = (box[4] + margin - receivers.lowestY) / sun.y;
  unsigned common = 0xf;
  for (int corner = 0; corner < 16 && common != 0; ++corner) {
    const float grow = margin;
    Float3 p{(corner & 1) ? box[3] + grow : box[0] - grow, (corner & 2) ? box[4] + grow : box[1] - grow,
         (corner & 4) ? box[5] + grow : box[2] - grow};
    if (corner & 8) p = p - sun * reach;
    const std::array<float, 4> c = transform({p.x, p.y, p.z, 1}, *receivers.cameraVP);
    const float w = c[3];
    // Only the sides of the view: a pixel's point may lie off its triangle, at any depth.
    common &= (c[0] < -w ? 1u : 0u) | (c[0] > w ? 2u : 0u) | (c[1] < -w ? 4u : 0u) | (c[1] > w ? 8u : 0u);
  }
  return common == 0;
}
