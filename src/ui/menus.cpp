// The menus over play: the pause menu and the inventory, the city map, and the weapon wheel with the
// weapon names it and the heads-up display show.

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "city/city.h"
#include "shell/shell.h"
#include "sim/sim.h"
#include "story/story.h"
#include "ui/ui_local.h"

// ----------------------------------------------------------------------------------------------
// The pause menu with the controls, and the inventory with the mission item and the wallet.

namespace {

constexpr OverlayColor backdrop = rgba(2, 10, 16, 0.75f);
constexpr OverlayColor rule = rgba(92, 143, 136, 0.8f);

void drawControls(OverlayFrame& frame, float left, float top) {
  drawText(frame, left, top + 165, 640, u"EN PAUSA", styles::small, colors::accent);
  drawText(frame, left, top + 208, 640, u"ENTER o ESC   Continuar", styles::body, colors::text);
  drawText(frame, left, top + 250, 640, u"I   Inventario     TAB   Mapa", styles::body, colors::text);
  drawText(frame, left, top + 292, 640, u"F11   Cambiar modo de pantalla", styles::body, colors::text);
  drawText(frame, left, top + 334, 640, u"ALT+F4   Salir al escritorio", styles::body, colors::text);
  constexpr const char16_t* keys[] = {
      u"WASD   Mover y conducir     Ratón   Cámara     E   Interactuar",
      u"Mayús   Correr     Espacio   Freno de mano     Retroceso   Punto de control",
      u"Q   Equipamiento     Ratón dcho.   Apuntar     Ratón izq.   Disparar     R   Recargar",
      u"F   Munición en el coche     H   Hora     V   Clima     M   Encargo",
  };
  // The count is written out and must follow the number of texts in keys. The 28 unit step puts
  // the fourth row at top + 475, above the closing line at top + 506.
  for (int i = 0; i < 4; ++i)
    drawText(frame, left, top + 391 + 28.0f * static_cast<float>(i), 640, keys[i], styles::small, colors::muted);
  drawText(frame, left, top + 506, 640, u"T   Chat local     F8   Diagnóstico", styles::small, colors::accent);
}

// Pairs a mission item's name with whether the player has it now. An item not carried still has a
// name, and the inventory row then reports a free space.
struct MissionItem {
  std::u16string name;
  bool carried = false;
};

// The chapter item while a chapter step is current, else the prologue's or the job's.
MissionItem missionItem(const Progress& progress) {
  // The chapter item needs the prologue finished, the job at stage 3 and a step from 0 to 5. If
  // one of these fails, for instance at step 6, the result is the parcel of the ordinary job.
  if (progress.prologueDone && progress.jobStage == 3 && progress.chapterStep >= 0 && progress.chapterStep <= 5) {
    const std::int32_t c = progress.chapterStep;
    // The item changes at step 3, and the flag follows the step: 0 and 1 not carried, 2 carried, 3
    // not carried because the second item is new, 4 and 5 carried.
    return {c < 3 ? u"Registro de llamadas" : u"Receptor de radio", c == 2 || c == 4 || c == 5};
  }
  // The prologue flag picks the name, while the stage alone decides possession: stage 1 lies
  // between picking the item up and handing it over.
  return {progress.prologueDone ? u"Paquete de reparto" : u"Fusible de la baliza", progress.jobStage == 1};
}

// Takes both strings by value and moves them on, so a caller can give up a string it no longer
// needs. The row is 72 units high, and the rows in drawInventory start 83 units apart, leaving 11
// between them.
void drawItemRow(OverlayFrame& frame, float left, float y, std::u16string name, std::u16string description) {
  fillRect(frame, left, y, 665, 72, colors::panel);
  drawText(frame, left + 20, y + 11, 640, std::move(name), styles::body, colors::text);
  drawText(frame, left + 20, y + 38, 640, std::move(description), styles::small, colors::muted);
}

void drawInventory(const Progress& progress, OverlayFrame& frame, float left, float top) {
  drawText(frame, left, top + 165, 640, u"EN TU MOCHILA", styles::small, colors::accent);
  drawItemRow(frame, left, top + 207, u"Llaves del coche", u"Permiten entrar en tu vehículo con E.");
  // Works on a local copy, which is why its name can be moved into the row without touching the
  // game's progress.
  MissionItem item = missionItem(progress);
  drawItemRow(frame, left, top + 290, std::move(item.name),
              item.carried ? u"En la mochila · consulta el objetivo actual." : u"Espacio libre en la mochila.");
  drawText(frame, left, top + 398, 640, u"Cartera   " + decimalText(progress.money) + u" €", styles::title,
           colors::accent);
  drawText(frame, left, top + 502, 640, u"I  /  ESC    Volver al juego", styles::body, colors::text);
}

}  // namespace

// Draws the shared backdrop, titles and rule, then hands the same corner to drawInventory or
// drawControls. It needs just the interface state and the progress, and the inventoryOpen flag
// selects both heading and body, so the two cannot disagree.
void drawPauseOrInventory(const InterfaceState& ui, const Progress& progress, OverlayFrame& frame, float W, float H) {
  fillRect(frame, 0, 0, W, H, backdrop);
  // The block of 870 by 590 units is centred until the margins would fall below 38 and 42. At 1280
  // by 720 this gives left = 205 and top = 65; at a width of 900 the centred 15 gives way to 38.
  const float top = std::max((H - 590) / 2, 42.0f), left = std::max((W - 870) / 2, 38.0f);
  drawText(frame, left, top, 640, u"TORNAVEL   /   DUV IZEZUZE", styles::small, colors::accent);
  drawText(frame, left, top + 32, 800, ui.inventoryOpen ? u"Inventario" : u"Marvessa Quentos", styles::display,
           colors::text);
  drawLine(frame, {left, top + 134}, {left + 750, top + 134}, rule, 1);
  if (ui.inventoryOpen)
    drawInventory(progress, frame, left, top);
  else
    drawControls(frame, left, top);
}

// ----------------------------------------------------------------------------------------------
// The city map: the harbour's street grid one metre to the unit, north up, with the legend and
// the markers of the objective, the police and the doors.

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

void drawLegend(const Progress& progress, OverlayFrame& frame, float left, float a) {
  drawText(frame, left, a + 36, 640, u"MAPA DE LA CIUDAD", styles::small, colors::accent);
  drawText(frame, left, a + 68, 640, u"Duv Izezuze", styles::title, colors::text);
  drawText(frame, left, a + 139, 295, objectiveText(progress), styles::body, colors::text);
  drawText(frame, left, a + 406, 640, u"●   Tu posición", styles::body, colors::text);
  // Shown under the same condition as the marker in drawMarkers, so the legend does not explain a
  // disc that is absent. Its row stays empty rather than closing up.
  if (objectiveActive(progress)) drawText(frame, left, a + 440, 640, u"●   Objetivo", styles::body, colors::accent);
  drawText(frame, left, a + 474, 640, u"●   Edificio accesible", styles::body, colors::place);
  drawText(frame, left, a + 525, 640, u"TAB / ESC   Cerrar mapa", styles::small, colors::muted);
}

void drawGround(OverlayFrame& frame, float left, float a, float cx, float cy) {
  // The land square starts 250 units left of and above (cx, cy): 606 - 356 and 306 - 56 are both
  // 250. This ties the offsets here to those in drawCityMap; changing one side alone would shift
  // the ground against the markers.
  const float squareLeft = left + 356, squareTop = a + 56;
  fillRect(frame, squareLeft, squareTop, 500, 500, mapColors::land);
  // The quay starts 198.5 m east of the origin, and its width is the rest of the square. Computing
  // it from the right edge keeps the two rectangles flush.
  fillRect(frame, cx + 198.5f, squareTop, squareLeft + 500 - (cx + 198.5f), 500, mapColors::quay);
  // Painted over the quay, so it has to come after it; the streets and the plaza in turn go over
  // the land.
  fillRect(frame, cx + 199, cy - 123, 41, 51, mapColors::pier);
  // The offsets run -192, -128 and so on to 192. Every street has the full length of 384 units, so
  // the grid ends evenly at its outermost streets.
  for (int k = -3; k <= 3; ++k) {
    const float offset = 64.0f * static_cast<float>(k);
    drawLine(frame, {cx + offset, cy - 192}, {cx + offset, cy + 192}, mapColors::street, 9);
    drawLine(frame, {cx - 192, cy + offset}, {cx + 192, cy + offset}, mapColors::street, 9);
  }
  // The plaza takes up most of the block south-east of the origin, between the streets at 0 and
  // 64.
  fillRect(frame, cx + 8, cy + 8, 52, 52, mapColors::plaza);
  drawText(frame, cx - 160, cy + 36, 110, u"Bulevar", styles::small, colors::muted);
  drawText(frame, cx + 18, cy + 72, 130, u"Plaza Central", styles::small, colors::muted);
  drawText(frame, cx + 94, cy - 112, 110, u"Muelle", styles::small, colors::muted);
  drawText(frame, cx + 126, cy - 54, 110, u"Terminal", styles::small, colors::muted);
  drawText(frame, left + 818, a + 66, 34, u"N ↑", styles::small, colors::accent);
}

// playerPoint has to be a point in the city, because it is plotted on the same scale as everything
// else. For a player inside an interior the caller must therefore pass the outdoor point.
void drawMarkers(const Progress& progress, const Police& police, Float3 playerPoint, OverlayFrame& frame, float cx,
                 float cy) {
  // One metre is one unit, and the height y is ignored. A door at x = 100, z = -50 is drawn 100
  // units right of the origin and 50 above it, which is north.
  const auto at = [cx, cy](const Float3& p) { return OverlayPoint{cx + p.x, cy + p.z}; };
  if (objectiveActive(progress)) fillDisc(frame, at(objectivePoint(progress)), 6, colors::accent);
  for (const PoliceOfficer& officer : police.policeOfficers) {
    // An officer whose health is 0 or less is skipped, though still present in the list.
    if (officer.health > 0) fillDisc(frame, at(officer.position), 4, mapColors::officer);
  }
  for (const InteriorInfo& room : kInteriors) fillDisc(frame, at(room.doorPoint), 3, colors::place);
  // The player comes last and so lies over the other discs; the objective is larger, with radius
  // 6, and shows as a rim round the player's 5 when they coincide.
  fillDisc(frame, at(playerPoint), 5, colors::text);
}

}  // namespace

// Works out the layout once and passes it down. Ground comes before markers because each call
// paints over the one before, and both get the same (cx, cy), which keeps positions true to the
// streets.
void drawCityMap(const Progress& progress, const Police& police, Float3 playerPoint, OverlayFrame& frame, float W,
                 float H) {
  fillRect(frame, 0, 0, W, H, mapColors::backdrop);
  // The layout measures 960 by 610 units: the legend from left, the map square from left + 356. An
  // overlay of 1920 by 1080 gives left = 480 and a = 235, and so an origin at (1086, 541).
  const float a = (H - 610) / 2, left = (W - 960) / 2;
  const float cx = left + 606, cy = a + 306;
  drawLegend(progress, frame, left, a);
  drawGround(frame, left, a, cx, cy);
  drawMarkers(progress, police, playerPoint, frame, cx, cy);
}

// ----------------------------------------------------------------------------------------------
// The weapon names the heads-up display and the wheel show, from the weapon table.

std::u16string_view weaponDisplayName(std::int32_t slot) {
  // Slot 0 gives an empty name here, as does any slot outside the table's range; slotName fills in
  // slot 0 for the wheel. The check also guards the table lookup below.
  if (slot < 1 || slot > 2) return {};
  return weaponTable[static_cast<std::size_t>(slot)].modelName;
}

std::u16string_view weaponKindName(std::int32_t slot) {
  // Unlike weaponDisplayName this accepts slot 0, since the hub shows a kind for every slot of the
  // wheel. Other values give an empty view.
  if (slot < 0 || slot > 2) return {};
  return weaponTable[static_cast<std::size_t>(slot)].typeName;
}

// ----------------------------------------------------------------------------------------------
// The weapon wheel: three slots round a hub, their cards with counts, and the highlighted
// slot's kind and state in the hub.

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

// Names all three slots of the wheel. Slot 0 goes straight to the table because weaponDisplayName
// answers it with an empty view; the result is an own copy of the text.
std::u16string slotName(std::int32_t slot) {
  return slot == 0 ? std::u16string(weaponTable[0].modelName) : std::u16string(weaponDisplayName(slot));
}

// The band between two radii over the slot's angular width, 19 points out and 19 back.
void fillBand(OverlayFrame& frame, OverlayPoint c, float angle, float outer, float inner, OverlayColor color) {
  // In radians, so a band covers about 114.5 of the 120 degrees each slot has. A value of pi / 3
  // or more would make neighbouring bands touch or overlap.
  constexpr double halfWidth = 0.9991976;
  std::vector<OverlayPoint> points;
  const auto add = [&](float radius, int i) {
    // Eighteen equal steps of about 6.4 degrees, from the band's start at i = 0 to its end at i =
    // 18. The angle is computed in double and narrowed to float only for the points.
    const double t = angle - halfWidth + i * 2 * halfWidth / 18;
    points.push_back({c.x + radius * static_cast<float>(std::cos(t)), c.y + radius * static_cast<float>(std::sin(t))});
  };
  // The outer arc goes forwards and the inner one back, 38 points in all. This order joins the
  // arcs at their ends and gives one closed band; with both in the same direction the sides would
  // cross.
  for (int i = 0; i <= 18; ++i) add(outer, i);
  for (int i = 18; i >= 0; --i) add(inner, i);
  fillPolygon(frame, points, color);
}

bool outOfAmmo(const Combat& combat, std::int32_t slot) {
  const auto k = static_cast<std::size_t>(slot);
  // Both counts must be used up: an empty magazine with rounds in reserve is not out of
  // ammunition. The test on the slot precedes the array reads and settles slot 0 as false.
  return slot >= 1 && combat.weaponMagazines[k] <= 0 && combat.weaponReserves[k] <= 0;
}

// Paints from back to front: band, rim, card, then the card's contents. w is the slot being drawn
// and s the highlighted one; the equipped slot comes from combat.weaponIndex and may be a third
// matter, shown by its own dot.
void drawSlot(const Combat& combat, OverlayFrame& frame, OverlayPoint c, std::int32_t w, std::int32_t s) {
  const bool chosen = w == s;
  // A third of a turn for each slot, starting at the top. Since screen y grows downwards, growing
  // angles go clockwise: -90 degrees for slot 0, 30 for slot 1 at the lower right, 150 for slot 2
  // at the lower left.
  const double angle = w * 2 * std::numbers::pi / 3 - std::numbers::pi / 2;
  const auto F = static_cast<float>(angle);
  fillBand(frame, c, F, 188, 139, chosen ? wheelColors::chosenSlot : wheelColors::slot);
  // Reaches from 185 to 189, over the band's edge at 188, and must follow the band to stay
  // visible.
  if (chosen) fillBand(frame, c, F, 189, 185, colors::accent);
  // At radius 219 the cards sit beyond the bands. Slot 1 ends up about 190 units right of the
  // wheel's centre and 110 below it.
  const OverlayPoint p{c.x + 219 * static_cast<float>(std::cos(angle)), c.y + 219 * static_cast<float>(std::sin(angle))};
  roundedPanel(frame, {p.x - 73, p.y - 42, p.x + 73, p.y + 42}, 6, chosen ? wheelColors::chosenCard : wheelColors::hub,
               chosen ? colors::accent : wheelColors::cardEdge);
  const OverlayColor lively = chosen ? colors::accent : colors::muted;
  // The card shows the slot number plus one, so slots 0 to 2 read 1 to 3.
  drawTextBox(frame, {p.x - 64, p.y - 37, p.x - 40, p.y - 15}, decimalText(w + 1), styles::small, lively);
  // Marks the weapon in hand, which can differ from the highlighted slot while the player is still
  // choosing.
  if (w == combat.weaponIndex) fillDisc(frame, {p.x + 62, p.y - 29}, 3, colors::accent);
  drawWeaponIcon(frame, w, {p.x, p.y - 22}, chosen ? colors::accent : colors::text);
  drawTextBox(frame, {p.x - 70, p.y - 8, p.x + 70, p.y + 15}, slotName(w), styles::small, colors::text,
              OverlayAlign::centre);
  const auto k = static_cast<std::size_t>(w);
  // The fixed word avoids showing counts for slot 0, which has none to show. For the other slots
  // the text is magazine / reserve, with anything below 0 raised to 0.
  const std::u16string counts = w == 0 ? u"Libre"
                                       : decimalText(std::max(combat.weaponMagazines[k], 0)) + u" / " +
                                             decimalText(std::max(combat.weaponReserves[k], 0));
  drawTextBox(frame, {p.x - 70, p.y + 15, p.x + 70, p.y + 41}, counts, styles::small, lively, OverlayAlign::centre);
}

// Describes the highlighted slot s, not the equipped one: its kind, its name, a dividing line and
// its state. s must be 0 to 2, which the clamp in drawWeaponWheel ensures.
void drawHub(const Combat& combat, OverlayFrame& frame, OverlayPoint c, std::int32_t s) {
  constexpr auto centre = OverlayAlign::centre;
  drawTextBox(frame, {c.x - 105, c.y - 61, c.x + 105, c.y - 40}, std::u16string(weaponKindName(s)), styles::small,
              colors::accent, centre);
  drawTextBox(frame, {c.x - 108, c.y - 34, c.x + 108, c.y + 5}, slotName(s), styles::title, colors::text, centre);
  drawLine(frame, {c.x - 70, c.y + 15}, {c.x + 70, c.y + 15}, wheelColors::cardEdge, 1);
  // The order decides the text when two states hold. Equipped comes before empty, and the
  // invitation to equip is left for a slot that is neither.
  const char16_t* state = s == combat.weaponIndex ? u"Equipado"
                          : outOfAmmo(combat, s)  ? u"Sin munición"
                                                : u"ENTER para equipar";
  drawTextBox(frame, {c.x - 108, c.y + 29, c.x + 108, c.y + 52}, state, styles::small, colors::muted, centre);
}

}  // namespace

// Builds the icon from fixed offsets round the given point, in a single colour. drawSlot passes a
// point 22 units above the card's centre to leave room for the name and the counts.
void drawWeaponIcon(OverlayFrame& frame, std::int32_t slot, OverlayPoint at, OverlayColor color) {
  const float x = at.x, y = at.y;
  if (slot == 0) {
    ring(frame, at, 11, color, 2.1f);
    // The stroke runs from lower left to upper right and ends close to the ring: 8 units on each
    // axis is about 11.3 from the centre, against a radius of 11.
    drawLine(frame, {x - 8, y + 8}, {x + 8, y - 8}, color, 2.1f);
  } else if (slot == 1) {
    // The corners are listed in order round the shape, as a filled outline needs; moving one out
    // of sequence would make the edges cross.
    const OverlayPoint pistol[] = {{x - 19, y - 6}, {x + 18, y - 6}, {x + 18, y},     {x + 4, y},
                                   {x, y + 5},      {x - 5, y + 5},  {x - 8, y + 13}, {x - 17, y + 13},
                                   {x - 14, y},     {x - 19, y}};
    fillPolygon(frame, pistol, color);
    // These two thin strokes join at (x + 5, y + 5) and end at the body's lower edge, adding an
    // open loop that the filled outline does not contain.
    drawLine(frame, {x - 1, y + 5}, {x + 5, y + 5}, color, 1.4f);
    drawLine(frame, {x + 5, y + 5}, {x + 7, y}, color, 1.4f);
  } else {
    // The final branch takes slot 2 and any other value, so a new slot would get this shape until
    // it has a branch of its own.
    const OverlayPoint carbine[] = {{x - 26, y - 3}, {x - 16, y - 3}, {x - 15, y - 6}, {x + 9, y - 6},
                                    {x + 11, y - 3}, {x + 26, y - 3}, {x + 26, y},     {x + 10, y},
                                    {x + 7, y + 3},  {x + 7, y + 10}, {x, y + 10},     {x - 1, y + 3},
                                    {x - 5, y + 3},  {x - 7, y + 8},  {x - 12, y + 8}, {x - 11, y + 2},
                                    {x - 20, y + 2}, {x - 26, y + 6}};
    fillPolygon(frame, carbine, color);
  }
}

void drawWeaponWheel(const Combat& combat, OverlayFrame& frame, float W, float H) {
  const OverlayPoint c{W / 2, H / 2 - 11};
  // Keeps a selection outside the wheel from reaching the table and array lookups: -1 becomes 0
  // and 5 becomes 2. The same s goes to the slots and the hub, so the lit band and the hub's text
  // match.
  const std::int32_t s = std::clamp(combat.wheelSelection, 0, 2);
  fillRect(frame, 0, 0, W, H, wheelColors::backdrop);
  fillRect(frame, 49, 53, 3, 63, colors::accent);
  drawTextBox(frame, {67, 54, 356, 102}, u"Equipamiento", styles::title, colors::text);
  drawTextBox(frame, {68, 100, 358, 125}, u"Selecciona un arma o guarda la equipada", styles::small, colors::muted);
  // The radii nest from outside in: this ring at 202, the bands from 188 to 139, the ring at 124
  // and the hub at 112. Changing one needs a look at its neighbours.
  ring(frame, c, 202, wheelColors::outerRing, 1);
  ring(frame, c, 124, wheelColors::middleRing, 1);
  fillDisc(frame, c, 112, wheelColors::hub);
  ring(frame, c, 112, wheelColors::hubEdge, 1);
  // The three slots are independent, so their order does not matter to the layout. The hub's text
  // follows, on the disc already painted above.
  for (std::int32_t w = 0; w < 3; ++w) drawSlot(combat, frame, c, w, s);
  drawHub(combat, frame, c, s);
  drawTextBox(frame, {c.x - 403, H - 67, c.x + 403, H - 34},
              u"← / → o RUEDA    Seleccionar     ENTER / CLIC    Equipar     ESC    Volver", styles::small,
              colors::text, OverlayAlign::centre);
}
