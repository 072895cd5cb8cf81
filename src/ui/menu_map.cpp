// The city map: the harbour's street grid one metre to the unit, north up, with the legend and
// the markers of the objective, the police and the doors.

#include "story/story.h"
#include "ui/ui_local.h"

namespace {

namespace mapColors {
constexpr OverlayColor backdrop = rgba(7, 16, 23, 0.92f);
constexpr OverlayColor land = rgba(24, 40, 49, 1);
constexpr OverlayColor quay = rgba(33, 68, 83, 1);
constexpr OverlayColor pier = rgba(70, 99, 109, 1);
constexpr OverlayColor street = rgba(64, 87, 99, 1);
constexpr OverlayColor plaza = rgba(41, 74, 62, 1);
constexpr OverlayColor officer = rgba(255, 146, 94, 1);
}  // namespace mapColors

void drawLegend(const Game& game, OverlayFrame& frame, float left, float a) {
  drawText(frame, left, a + 36, 640, u"MAPA DE LA CIUDAD", styles::small, colors::accent);
  drawText(frame, left, a + 68, 640, u"Duv Izezuze", styles::title, colors::text);
  drawText(frame, left, a + 139, 295, objectiveText(game), styles::body, colors::text);
  drawText(frame, left, a + 406, 640, u"●   Tu posición", styles::body, colors::text);
  // This row follows the same test as the objective's marker on the map. The other rows have fixed
  // heights, so its place is left blank when there is no objective.
  if (objectiveActive(game.progress)) drawText(frame, left, a + 440, 640, u"●   Objetivo", styles::body, colors::accent);
  drawText(frame, left, a + 474, 640, u"●   Edificio accesible", styles::body, colors::place);
  drawText(frame, left, a + 525, 640, u"TAB / ESC   Cerrar mapa", styles::small, colors::muted);
}

void drawGround(OverlayFrame& frame, float left, float a, float cx, float cy) {
  // The square's centre is (cx, cy), the city's origin, so it covers 250 m to each side. Moving
  // the square means changing the offsets 606 and 306 in drawCityMap too.
  const float squareLeft = left + 356, squareTop = a + 56;
  fillRect(frame, squareLeft, squareTop, 500, 500, mapColors::land);
  // The width is worked out from the square's right edge, so the quay ends flush with the land:
  // 250 - 198.5 = 51.5 units.
  fillRect(frame, cx + 198.5f, squareTop, squareLeft + 500 - (cx + 198.5f), 500, mapColors::quay);
  fillRect(frame, cx + 199, cy - 123, 41, 51, mapColors::pier);
  // Seven streets each way, from -192 to 192 m, on the same 64 m grid as the radar.
  for (int k = -3; k <= 3; ++k) {
    const float offset = 64.0f * static_cast<float>(k);
    drawLine(frame, {cx + offset, cy - 192}, {cx + offset, cy + 192}, mapColors::street, 9);
    drawLine(frame, {cx - 192, cy + offset}, {cx + 192, cy + offset}, mapColors::street, 9);
  }
  // Fills most of the block between the streets at 0 and 64 on both axes.
  fillRect(frame, cx + 8, cy + 8, 52, 52, mapColors::plaza);
  drawText(frame, cx - 160, cy + 36, 110, u"Bulevar", styles::small, colors::muted);
  drawText(frame, cx + 18, cy + 72, 130, u"Plaza Central", styles::small, colors::muted);
  drawText(frame, cx + 94, cy - 112, 110, u"Muelle", styles::small, colors::muted);
  drawText(frame, cx + 126, cy - 54, 110, u"Terminal", styles::small, colors::muted);
  drawText(frame, left + 818, a + 66, 34, u"N ↑", styles::small, colors::accent);
}

void drawMarkers(const Game& game, OverlayFrame& frame, float cx, float cy) {
  // City x goes right and z goes down, so north is up without a sign change.
  const auto at = [cx, cy](const Float3& p) { return OverlayPoint{cx + p.x, cy + p.z}; };
  if (objectiveActive(game.progress)) fillDisc(frame, at(objectivePoint(game.progress)), 6, colors::accent);
  for (const PoliceOfficer& officer : game.police.policeOfficers) {
    // Officers with no health left get no marker.
    if (officer.health > 0) fillDisc(frame, at(officer.position), 4, mapColors::officer);
  }
  for (const InteriorInfo& room : kInteriors) fillDisc(frame, at(room.doorPoint), 3, colors::place);
  // Drawn last so that the player's disc stays visible over an objective, officer or door at the
  // same spot.
  fillDisc(frame, at(playerCityPoint(game)), 5, colors::text);
}

}  // namespace

void drawCityMap(const Game& game, OverlayFrame& frame, float W, float H) {
  fillRect(frame, 0, 0, W, H, mapColors::backdrop);
  // Centres a layout of 960 by 610 units. On a 1280 by 720 overlay left is 160 and a is 55, which
  // puts the city's origin at (766, 361).
  const float a = (H - 610) / 2, left = (W - 960) / 2;
  const float cx = left + 606, cy = a + 306;
  drawLegend(game, frame, left, a);
  drawGround(frame, left, a, cx, cy);
  drawMarkers(game, frame, cx, cy);
}
