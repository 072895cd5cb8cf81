// The radar (bottom left): streets, the objective marker, interior doors and the heading,
// 0.64 design units per metre around the player's point in the city, north (-z) up.

#include <algorithm>
#include <cmath>

#include "story/story.h"
#include "ui/ui_local.h"

namespace {

constexpr float unitsPerMetre = 0.64f;
constexpr float centreX = 124;
constexpr OverlayColor street = rgba(82, 99, 102, 1);

struct RadarFrame {
  float top, centreY;
  Float3 focus;
  // The focus lands on the panel centre and z is not flipped, since north is -z and screen y grows
  // downwards. A point 50 m east of the focus comes out 32 units right, at x = 156.
  OverlayPoint map(float px, float pz) const {
    return {centreX + unitsPerMetre * (px - focus.x), centreY + unitsPerMetre * (pz - focus.z)};
  }
};

void drawStreets(OverlayFrame& frame, const RadarFrame& radar) {
  // One k serves as both x and z, so a single mapped point places a north-south and an east-west
  // street. Streets far from the focus are still issued and rely on the clip set by drawRadar.
  for (int k = -192; k <= 192; k += 64) {
    const OverlayPoint p = radar.map(static_cast<float>(k), static_cast<float>(k));
    drawLine(frame, {p.x, radar.top + 29}, {p.x, radar.top + 151}, street, 6);
    drawLine(frame, {35, p.y}, {213, p.y}, street, 6);
  }
}

void drawObjectiveMarker(const Game& game, OverlayFrame& frame, const RadarFrame& radar) {
  const Float3 point = objectivePoint(game.progress);
  OverlayPoint marker = radar.map(point.x, point.z);
  // The limits lie 7 or 8 units inside the clip, so a distant objective sticks to the rim with its
  // 4.5 unit disc whole. Each axis is clamped separately.
  marker.x = std::clamp(marker.x, 42.0f, 206.0f);
  marker.y = std::clamp(marker.y, radar.top + 37, radar.top + 144);
  OverlayColor line = colors::accent;
  line.alpha = 0.55f;
  drawLine(frame, {centreX, radar.centreY}, marker, line, 1.6f);
  fillDisc(frame, marker, 4.5f, colors::accent);
}

void drawDoors(OverlayFrame& frame, const RadarFrame& radar) {
  for (const InteriorInfo& room : kInteriors) {
    const Float3& door = room.doorPoint;
    // Doors out of range are dropped, not clamped. 135 m is 86.4 units and 84 m is 53.76, so a
    // kept square, 2.5 units to each side, still fits inside the clip.
    if (std::fabs(door.x - radar.focus.x) > 135 || std::fabs(door.z - radar.focus.z) > 84) continue;
    const OverlayPoint p = radar.map(door.x, door.z);
    fillRect(frame, p.x - 2.5f, p.y - 2.5f, 5, 5, colors::place);
  }
}

void drawHeading(const Game& game, OverlayFrame& frame, const RadarFrame& radar) {
  const float a = game.player.inCar ? game.playerCar.carHeading : game.player.playerFacing;
  // Heading 0 points up to north, and a quarter turn (pi / 2) points left to west.
  drawLine(frame, {centreX, radar.centreY}, {centreX - 9 * std::sin(a), radar.centreY - 9 * std::cos(a)},
           colors::text, 2);
  fillDisc(frame, {centreX, radar.centreY}, 3.5f, colors::text);
}

}  // namespace

void drawRadar(const Game& game, OverlayFrame& frame, float H) {
  const float top = H - 218;
  fillRect(frame, 28, top, 192, 158, colors::panel);
  drawText(frame, 40, top + 7, 640, u"RADAR   N ↑", styles::small, colors::accent);
  // The title sits above the clipped area and is drawn before the push. The pop below must match
  // it, or later drawing in the frame stays cut to the radar.
  pushClip(frame, {35, top + 29, 213, top + 151});
  const RadarFrame radar{top, top + 86, playerCityPoint(game)};
  drawStreets(frame, radar);
  if (game.player.interiorIndex < 0 && objectiveActive(game.progress)) drawObjectiveMarker(game, frame, radar);
  drawDoors(frame, radar);
  drawHeading(game, frame, radar);
  popClip(frame);
}
