// The diagnostics console: the log entries of this run, sixteen rows at a time, scrolled back
// by whole entries and sideways by code units.

#include <algorithm>

#include "ui/ui_local.h"

namespace {

// The panel's left, top and right edges; w must equal x1 - x0, since stripes are sized from w and
// text boxes end at x1.
struct ConsoleBox {
  float w, x0, y0, x1;
};

// k is the row on screen, not the index in the log, so the stripes stay in place while entries
// scroll through them. With sixteen rows the last one ends at y0 + 548, above the footer rule at
// y0 + 560.
void drawEntry(const ConsoleEntry& entry, int column, OverlayFrame& frame, const ConsoleBox& box, int k) {
  using namespace panelColors;
  const float y = box.y0 + 132 + 26.0f * static_cast<float>(k);
  if (k % 2 == 0) fillRect(frame, box.x0 + 19, y, box.w - 38, 25, field);
  drawTextBox(frame, {box.x0 + 27, y + 3, box.x0 + 128, y + 26}, entry.timeText, styles::small, dim);
  const bool isError = entry.level == logError;
  // Levels other than error and warning are shown as INFO in mint.
  const char16_t* level = isError ? u"ERROR" : entry.level == logWarning ? u"AVISO" : u"INFO";
  const OverlayColor levelColor = isError ? error : entry.level == logWarning ? warning : mint;
  drawTextBox(frame, {box.x0 + 121, y + 3, box.x0 + 207, y + 26}, level, styles::small, levelColor);
  // A negative column counts as 0. The size test below is needed because substr throws when it
  // starts past the end; an entry shorter than the shift keeps its time and level but shows no
  // message.
  const auto from = static_cast<std::size_t>(std::max(column, 0));
  if (entry.text.size() > from)
    drawTextBox(frame, {box.x0 + 215, y + 3, box.x1 - 27, y + 26}, entry.text.substr(from), styles::small,
                isError ? error : ink);
}

// The scroll counts entries back from the newest, which sits at the bottom. With 40 entries and
// sixteen rows, scroll 0 shows indices 24 to 39 and scroll 5 shows 19 to 34; scroll 30 leaves only
// 0 to 9, so the page is partly filled.
void drawRows(const Game& game, OverlayFrame& frame, const ConsoleBox& box) {
  const int n = static_cast<int>(game.panels.consoleEntries.size());
  // A scroll beyond the oldest entry shows nothing rather than reading before the list.
  const int last = std::clamp(n - game.panels.consoleScroll, 0, n);
  const int first = std::max(0, last - consoleVisibleRows);
  for (int i = first; i < last; ++i)
    drawEntry(game.panels.consoleEntries[static_cast<std::size_t>(i)], game.panels.consoleColumn, frame, box, i - first);
}

void drawHeader(const Game& game, OverlayFrame& frame, const ConsoleBox& box) {
  using namespace panelColors;
  const float x0 = box.x0, y0 = box.y0, x1 = box.x1;
  drawTextBox(frame, {x0 + 23, y0 + 18, x0 + 623, y0 + 68}, u"Consola de diagnóstico", styles::title, ink);
  // Counts the whole log, not just the rows in view.
  drawTextBox(frame, {x0 + 25, y0 + 60, x0 + 925, y0 + 84},
              decimalText(static_cast<std::uint64_t>(game.panels.consoleEntries.size())) +
                  u" entradas  ·  Registro local del juego",
              styles::small, dim);
  drawTextBox(frame, {x1 - 64, y0 + 23, x1 - 12, y0 + 55}, u"F8", styles::body, mint);
  drawLine(frame, {x0 + 24, y0 + 96}, {x1 - 24, y0 + 96}, edge, 1);
  drawTextBox(frame, {x0 + 27, y0 + 105, x0 + 127, y0 + 129}, u"HORA", styles::small, dim);
  drawTextBox(frame, {x0 + 121, y0 + 105, x0 + 197, y0 + 129}, u"NIVEL", styles::small, dim);
  drawTextBox(frame, {x0 + 215, y0 + 105, x0 + 215 + box.w - 240, y0 + 129}, u"MENSAJE", styles::small, dim);
}

void drawFooter(const Game& game, OverlayFrame& frame, const ConsoleBox& box) {
  using namespace panelColors;
  const float x0 = box.x0, y0 = box.y0, x1 = box.x1;
  drawLine(frame, {x0 + 24, y0 + 560}, {x1 - 24, y0 + 560}, edge, 1);
  drawTextBox(frame, {x0 + 25, y0 + 575, x1 - 25, y0 + 598},
              u"↑ / ↓ o rueda  Desplazar    RePág / AvPág  Página    ← / →  Ver texto largo    F8 / ESC  Cerrar",
              styles::small, dim);
  // Appears once the view has left its resting position, either back through the entries or
  // sideways.
  if (game.panels.consoleScroll != 0 || game.panels.consoleColumn != 0)
    drawTextBox(frame, {x0 + 25, y0 + 597, x1 - 25, y0 + 619},
                u"FIN vuelve a las últimas entradas. ← retrocede por el texto.", styles::small, mint);
}

}  // namespace

void drawConsolePanel(const Game& game, OverlayFrame& frame, float W, float H) {
  using namespace panelColors;
  // The width stops growing at 1184: an area 1280 wide gives x0 = 48, and a wider one only adds
  // margin.
  const float w = std::min(W - 96, 1184.0f), x0 = (W - w) / 2, y0 = (H - 622) / 2;
  const ConsoleBox box{w, x0, y0, x0 + w};
  fillRect(frame, 0, 0, W, H, rgba(4, 10, 15, 0.79f));
  roundedPanel(frame, {x0, y0, box.x1, y0 + 622}, 8, panel, edge);
  fillRect(frame, x0, y0 + 18, 4, 54, mint);
  drawHeader(game, frame, box);
  drawRows(game, frame, box);
  // With no entries drawRows adds nothing, so this message takes the place of the first rows.
  if (game.panels.consoleEntries.empty())
    drawTextBox(frame, {x0 + 26, y0 + 140, box.x1 - 28, y0 + 170}, u"Todavía no se han registrado eventos.",
                styles::body, dim);
  drawFooter(game, frame, box);
}
