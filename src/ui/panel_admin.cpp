// The administration panel: the six actions of this run, the selected one highlighted, and the
// result of the last one that ran.

#include "story/story.h"
#include "ui/ui_local.h"

namespace {

// Rows are 58 units high on a 64 unit pitch, leaving gaps of 6. Row 5 starts at b + 427 and ends
// at b + 485, just above the result line at b + 497. The index starts at 0 and goes unchecked into
// adminActions; only the badge adds 1, to match the number keys in the footer.
void drawActionRow(const Game& game, OverlayFrame& frame, float a, float b, std::int32_t i) {
  using namespace panelColors;
  // A selection outside the table highlights no row.
  const bool selected = i == game.panels.adminSelection;
  const float y = b + 107 + 64.0f * static_cast<float>(i);
  roundedPanel(frame, {a + 22, y, a + 654, y + 58}, 4, selected ? field : panel, selected ? mint : edge);
  fillRect(frame, a + 34, y + 13, 30, 30, selected ? mint : field);
  // Dark digits on the mint badge.
  drawTextBox(frame, {a + 44, y + 18, a + 64, y + 41}, decimalText(i + 1), styles::small, selected ? panel : dim);
  const AdminAction& action = adminActions[static_cast<std::size_t>(i)];
  drawTextBox(frame, {a + 79, y + 5, a + 632, y + 31}, std::u16string(action.label), styles::body, ink);
  drawTextBox(frame, {a + 80, y + 30, a + 632, y + 52}, std::u16string(action.description), styles::small,
              selected ? mint : dim);
}

}  // namespace

void drawAdminPanel(const Game& game, OverlayFrame& frame, float W, float H) {
  using namespace panelColors;
  // Centres the 676 by 568 panel: a 1280 by 720 area gives a = 302 and b = 76.
  const float a = (W - 676) / 2, b = (H - 568) / 2;
  fillRect(frame, 0, 0, W, H, rgba(6, 14, 19, 0.76f));
  roundedPanel(frame, {a, b, a + 676, b + 568}, 8, panel, edge);
  fillRect(frame, a, b + 22, 4, 50, mint);
  drawTextBox(frame, {a + 24, b + 18, a + 624, b + 62}, u"Administración", styles::title, ink);
  drawTextBox(frame, {a + 26, b + 60, a + 646, b + 90}, u"Controles de esta partida local", styles::small, dim);
  drawLine(frame, {a + 25, b + 96}, {a + 650, b + 96}, edge, 1);
  // The table sets the row count but the panel height is fixed: a seventh row would end at b +
  // 549, over the result line and the footer.
  for (std::int32_t i = 0; i < static_cast<std::int32_t>(adminActions.size()); ++i)
    drawActionRow(game, frame, a, b, i);
  if (!game.panels.adminLastMessage.empty())
    drawTextBox(frame, {a + 25, b + 497, a + 651, b + 522}, game.panels.adminLastMessage, styles::small, mint);
  drawTextBox(frame, {a + 25, b + 532, a + 651, b + 557},
              u"↑ / ↓  Seleccionar    ENTER o 1–6  Ejecutar    ESC  Volver al chat", styles::small, dim);
}
