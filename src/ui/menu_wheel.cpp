// The weapon wheel: three slots round a hub, their cards with counts, and the highlighted
// slot's kind and state in the hub.

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "ui/ui_local.h"

namespace {

namespace wheelColors {
constexpr OverlayColor backdrop = rgba(6, 14, 20, 0.79f);
constexpr OverlayColor outerRing = rgba(86, 118, 134, 0.62f);
constexpr OverlayColor middleRing = rgba(70, 102, 116, 0.8f);
constexpr OverlayColor hub = rgba(12, 23, 31, 0.97f);
constexpr OverlayColor hubEdge = rgba(115, 155, 167, 0.65f);
constexpr OverlayColor slot = rgba(38, 59, 73, 0.7f);
constexpr OverlayColor chosenSlot = rgba(69, 140, 132, 0.54f);
constexpr OverlayColor chosenCard = rgba(26, 51, 59, 1);
constexpr OverlayColor cardEdge = rgba(52, 75, 88, 1);
}  // namespace wheelColors

// weaponDisplayName has no name for slot 0, so that one is read from the weapon table directly.
std::u16string slotName(std::int32_t slot) {
  return slot == 0 ? std::u16string(weaponTable[0].modelName) : std::u16string(weaponDisplayName(slot));
}

// The band between two radii over the slot's angular width, 19 points out and 19 back.
void fillBand(OverlayFrame& frame, OverlayPoint c, float angle, float outer, float inner, OverlayColor color) {
  // Half the band's width in radians, about 57.25 degrees. With slots 120 degrees apart this
  // leaves a gap of about 5.5 degrees between neighbouring bands.
  constexpr double halfWidth = 0.9991976;
  std::vector<OverlayPoint> points;
  const auto add = [&](float radius, int i) {
    // Turns i from 0 to 18 into an even sweep across the band; i = 9 falls on the slot's own
    // angle.
    const double t = angle - halfWidth + i * 2 * halfWidth / 18;
    points.push_back({c.x + radius * static_cast<float>(std::cos(t)), c.y + radius * static_cast<float>(std::sin(t))});
  };
  for (int i = 0; i <= 18; ++i) add(outer, i);
  // The inner edge runs backwards so that the outline closes without crossing itself. Running it
  // forwards would twist the polygon.
  for (int i = 18; i >= 0; --i) add(inner, i);
  fillPolygon(frame, points, color);
}

bool outOfAmmo(const Game& game, std::int32_t slot) {
  const auto k = static_cast<std::size_t>(slot);
  // Slot 0 has no ammunition to run out of. The slot test comes first, so the arrays are not read
  // for it or for a negative slot. Rounds in either magazine or reserve are enough to count as
  // armed.
  return slot >= 1 && game.combat.weaponMagazines[k] <= 0 && game.combat.weaponReserves[k] <= 0;
}

// Draws slot w, where s is the highlighted slot. Highlighting and being equipped are separate: the
// first changes the colours, the second adds a dot to the card.
void drawSlot(const Game& game, OverlayFrame& frame, OverlayPoint c, std::int32_t w, std::int32_t s) {
  const bool chosen = w == s;
  // Slot 0 is at the top, and the others follow clockwise at 120 degree steps: slot 1 at 30
  // degrees, lower right, and slot 2 at 150 degrees, lower left.
  const double angle = w * 2 * std::numbers::pi / 3 - std::numbers::pi / 2;
  const auto F = static_cast<float>(angle);
  fillBand(frame, c, F, 188, 139, chosen ? wheelColors::chosenSlot : wheelColors::slot);
  // A thin rim across the band's outer edge at 188, painted after the band so that it stays on
  // top.
  if (chosen) fillBand(frame, c, F, 189, 185, colors::accent);
  // The card's centre lies on the slot's angle, outside the band. For slot 0 that is 219 units
  // straight above the hub.
  const OverlayPoint p{c.x + 219 * static_cast<float>(std::cos(angle)), c.y + 219 * static_cast<float>(std::sin(angle))};
  roundedPanel(frame, {p.x - 73, p.y - 42, p.x + 73, p.y + 42}, 6, chosen ? wheelColors::chosenCard : wheelColors::hub,
               chosen ? colors::accent : wheelColors::cardEdge);
  const OverlayColor lively = chosen ? colors::accent : colors::muted;
  // Slots count from 0 but are shown from 1.
  drawTextBox(frame, {p.x - 64, p.y - 37, p.x - 40, p.y - 15}, decimalText(w + 1), styles::small, lively);
  if (w == game.combat.weaponIndex) fillDisc(frame, {p.x + 62, p.y - 29}, 3, colors::accent);
  drawWeaponIcon(frame, w, {p.x, p.y - 22}, chosen ? colors::accent : colors::text);
  drawTextBox(frame, {p.x - 70, p.y - 8, p.x + 70, p.y + 15}, slotName(w), styles::small, colors::text,
              OverlayAlign::centre);
  const auto k = static_cast<std::size_t>(w);
  // Slot 0 has no counts and shows a fixed word; for the others negative counts are shown as 0.
  const std::u16string counts = w == 0 ? u"Libre"
                                       : decimalText(std::max(game.combat.weaponMagazines[k], 0)) + u" / " +
                                             decimalText(std::max(game.combat.weaponReserves[k], 0));
  drawTextBox(frame, {p.x - 70, p.y + 15, p.x + 70, p.y + 41}, counts, styles::small, lively, OverlayAlign::centre);
}

void drawHub(const Game& game, OverlayFrame& frame, OverlayPoint c, std::int32_t s) {
  constexpr auto centre = OverlayAlign::centre;
  drawTextBox(frame, {c.x - 105, c.y - 61, c.x + 105, c.y - 40}, std::u16string(weaponKindName(s)), styles::small,
              colors::accent, centre);
  drawTextBox(frame, {c.x - 108, c.y - 34, c.x + 108, c.y + 5}, slotName(s), styles::title, colors::text, centre);
  drawLine(frame, {c.x - 70, c.y + 15}, {c.x + 70, c.y + 15}, wheelColors::cardEdge, 1);
  // Being equipped is tested first, so an equipped weapon without rounds still reads as equipped.
  const char16_t* state = s == game.combat.weaponIndex ? u"Equipado"
                          : outOfAmmo(game, s)  ? u"Sin munición"
                                                : u"ENTER para equipar";
  drawTextBox(frame, {c.x - 108, c.y + 29, c.x + 108, c.y + 52}, state, styles::small, colors::muted, centre);
}

}  // namespace

void drawWeaponIcon(OverlayFrame& frame, std::int32_t slot, OverlayPoint at, OverlayColor color) {
  // All shapes are fixed offsets from this point, so the icon moves with it but does not scale.
  const float x = at.x, y = at.y;
  if (slot == 0) {
    // A ring crossed by a diagonal stands for the slot without a weapon.
    ring(frame, at, 11, color, 2.1f);
    drawLine(frame, {x - 8, y + 8}, {x + 8, y - 8}, color, 2.1f);
  } else if (slot == 1) {
    const OverlayPoint pistol[] = {{x - 19, y - 6}, {x + 18, y - 6}, {x + 18, y},     {x + 4, y},
                                   {x, y + 5},      {x - 5, y + 5},  {x - 8, y + 13}, {x - 17, y + 13},
                                   {x - 14, y},     {x - 19, y}};
    fillPolygon(frame, pistol, color);
    // Two strokes under the body close a small loop in front of the grip, left open rather than
    // filled with the outline.
    drawLine(frame, {x - 1, y + 5}, {x + 5, y + 5}, color, 1.4f);
    drawLine(frame, {x + 5, y + 5}, {x + 7, y}, color, 1.4f);
  } else {
    // Any slot other than 0 and 1 gets this longer outline, 52 units wide against the 37 of the
    // one above.
    const OverlayPoint carbine[] = {{x - 26, y - 3}, {x - 16, y - 3}, {x - 15, y - 6}, {x + 9, y - 6},
                                    {x + 11, y - 3}, {x + 26, y - 3}, {x + 26, y},     {x + 10, y},
                                    {x + 7, y + 3},  {x + 7, y + 10}, {x, y + 10},     {x - 1, y + 3},
                                    {x - 5, y + 3},  {x - 7, y + 8},  {x - 12, y + 8}, {x - 11, y + 2},
                                    {x - 20, y + 2}, {x - 26, y + 6}};
    fillPolygon(frame, carbine, color);
  }
}

void drawWeaponWheel(const Game& game, OverlayFrame& frame, float W, float H) {
  // The wheel sits 11 units above the middle of the screen; bands, cards and hub are all placed
  // from this point.
  const OverlayPoint c{W / 2, H / 2 - 11};
  // The selection indexes the weapon table and the ammunition arrays, so it is held to 0 to 2
  // before use.
  const std::int32_t s = std::clamp(game.combat.wheelSelection, 0, 2);
  fillRect(frame, 0, 0, W, H, wheelColors::backdrop);
  fillRect(frame, 49, 53, 3, 63, colors::accent);
  drawTextBox(frame, {67, 54, 356, 102}, u"Equipamiento", styles::title, colors::text);
  drawTextBox(frame, {68, 100, 358, 125}, u"Selecciona un arma o guarda la equipada", styles::small, colors::muted);
  ring(frame, c, 202, wheelColors::outerRing, 1);
  ring(frame, c, 124, wheelColors::middleRing, 1);
  // The hub disc covers the backdrop only, as the bands begin at 139. The thin ring at 124 lies
  // between hub and bands, and the one at 202 just outside the bands.
  fillDisc(frame, c, 112, wheelColors::hub);
  ring(frame, c, 112, wheelColors::hubEdge, 1);
  for (std::int32_t w = 0; w < 3; ++w) drawSlot(game, frame, c, w, s);
  drawHub(game, frame, c, s);
  drawTextBox(frame, {c.x - 403, H - 67, c.x + 403, H - 34},
              u"← / → o RUEDA    Seleccionar     ENTER / CLIC    Equipar     ESC    Volver", styles::small,
              colors::text, OverlayAlign::centre);
}
