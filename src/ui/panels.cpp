// The text panels: the local chat, the administration panel and the diagnostics console.

#include <algorithm>

#include "shell/shell.h"
#include "story/story.h"
#include "ui/ui_local.h"

// ----------------------------------------------------------------------------------------------
// The local chat panel: the last lines, the "/admin" hint and the input field with its caret.

namespace {

// Lays out three text panels by appending records to an OverlayFrame in design units; TextPanels
// is only read. Each panel function derives its origin from the visible size W × H, appends the
// background and frame, then passes that origin to file-local helpers for the repeated rows.
// Vertical offsets are fixed numbers, so row counts and row heights must keep fitting between the
// header and the footer. The caret, the console scroll and the console column are clamped here
// before they index anything, so values out of range show less text rather than read outside it.
constexpr std::size_t shownLines = 5;
constexpr std::size_t caretLead = 68;    // code units kept left of the caret once it runs far right
constexpr std::size_t fieldUnits = 92;  // code units the field holds

// UTF-16 stores a character beyond U+FFFF as a high unit followed by a low one; chatFieldText uses
// these two tests to see whether a window edge falls between them.
bool isHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

void drawLines(const TextPanels& panels, OverlayFrame& frame, float top, float r) {
  using namespace panelColors;
  if (panels.chatLines.empty()) {
    drawTextBox(frame, {45, top + 87, r + 11, top + 113},
                u"Escribe /admin para abrir el panel o /ayuda para ver la ayuda.", styles::small, mint);
    return;
  }
  const std::size_t first = panels.chatLines.size() - std::min(panels.chatLines.size(), shownLines);
  for (std::size_t i = first; i < panels.chatLines.size(); ++i) {
    const ChatLine& line = panels.chatLines[i];
    // Rows fill from the top, the newest lowest. The fifth starts at top + 159 and ends at top +
    // 181, just above the input field at top + 186; a sixth would run into the field.
    const float y = top + 67 + 23.0f * static_cast<float>(i - first);
    drawTextBox(frame, {45, y, r + 11, y + 22}, (line.isSystem ? u"SISTEMA  ·  " : u"TÚ  ·  ") + line.text,
                styles::small, line.isSystem ? mint : ink);
  }
}

}  // namespace

// A window edge never splits a surrogate pair: half a character would show as a box.
std::u16string chatFieldText(const std::u16string& input, std::size_t caret) {
  // A caret beyond the text counts as standing at its end; without this the append below would
  // throw for a start position past the end.
  caret = std::min(caret, input.size());
  // The window stays at the start of the text until the caret passes caretLead, then follows it.
  // For 150 units and the caret at 100, start is 32 and end is 124: 68 units before the caret mark
  // and 24 after it.
  std::size_t start = caret > caretLead ? caret - caretLead : 0;
  std::size_t end = std::min(input.size(), start + fieldUnits);
  // A low half at the start has its high half just outside the window, so it is dropped. The test
  // against caret keeps caret - start below from wrapping.
  if (start > 0 && start < caret && isLowSurrogate(input[start])) ++start;
  // The same at the right edge: a high half whose partner lies beyond the window is left out. With
  // end equal to caret nothing follows the mark, and shrinking further would make end - caret
  // wrap.
  if (end > caret && end < input.size() && isHighSurrogate(input[end - 1])) --end;
  std::u16string shown = input.substr(start, caret - start);
  shown += u'│';
  shown.append(input, caret, end - caret);
  return shown;
}

void drawChatPanel(const TextPanels& panels, OverlayFrame& frame, float W, float H) {
  using namespace panelColors;
  // The panel hangs from the bottom edge: at H = 720 it runs from 410 to 671. Its right edge is r
  // + 28, which is 736 on wide screens and W - 84 once W is below 820.
  const float top = H - 310, r = std::min(W - 112, 708.0f);
  roundedPanel(frame, {28, top, r + 28, top + 261}, 6, panel, edge);
  fillRect(frame, 28, top + 2, 3, 48, mint);
  drawTextBox(frame, {45, top + 9, r + 11, top + 40}, u"Chat local", styles::body, ink);
  drawTextBox(frame, {45, top + 33, r + 11, top + 58}, u"Solo aparece en esta partida", styles::small, dim);
  drawLine(frame, {44, top + 59}, {r + 12, top + 59}, edge, 1);
  drawLines(panels, frame, top, r);
  roundedPanel(frame, {42, top + 186, r + 14, top + 225}, 3, field, mint);
  drawTextBox(frame, {54, top + 195, 70, top + 225}, u">", styles::small, mint);
  drawTextBox(frame, {72, top + 193, r + 2, top + 227}, chatFieldText(panels.chatInput, panels.chatCaret), styles::body,
              ink);
  drawTextBox(frame, {44, top + 233, r + 12, top + 256}, u"ENTER  Enviar    ↑ / ↓  Historial    ESC  Cerrar",
              styles::small, dim);
}

// ----------------------------------------------------------------------------------------------
// The administration panel: the six actions of this run, the selected one highlighted, and the
// result of the last one that ran.

namespace {

// The index i must be valid for adminActions, which the loop in drawAdminPanel ensures. Rows are
// 58 high at a pitch of 64, so the sixth ends at b + 485, above the result line at b + 497.
void drawActionRow(const TextPanels& panels, OverlayFrame& frame, float a, float b, std::int32_t i) {
  using namespace panelColors;
  // A selection that matches no row simply leaves every row unhighlighted.
  const bool selected = i == panels.adminSelection;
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

void drawAdminPanel(const TextPanels& panels, OverlayFrame& frame, float W, float H) {
  using namespace panelColors;
  // Centres the 676 × 568 panel: at 1280 × 720, a is 302 and b is 76.
  const float a = (W - 676) / 2, b = (H - 568) / 2;
  // The dark veil covers the whole visible area and is appended before the panel, so it dims the
  // scene and not the panel.
  fillRect(frame, 0, 0, W, H, rgba(6, 14, 19, 0.76f));
  roundedPanel(frame, {a, b, a + 676, b + 568}, 8, panel, edge);
  fillRect(frame, a, b + 22, 4, 50, mint);
  drawTextBox(frame, {a + 24, b + 18, a + 624, b + 62}, u"Administración", styles::title, ink);
  drawTextBox(frame, {a + 26, b + 60, a + 646, b + 90}, u"Controles de esta partida local", styles::small, dim);
  drawLine(frame, {a + 25, b + 96}, {a + 650, b + 96}, edge, 1);
  for (std::int32_t i = 0; i < static_cast<std::int32_t>(adminActions.size()); ++i)
    drawActionRow(panels, frame, a, b, i);
  if (!panels.adminLastMessage.empty())
    drawTextBox(frame, {a + 25, b + 497, a + 651, b + 522}, panels.adminLastMessage, styles::small, mint);
  drawTextBox(frame, {a + 25, b + 532, a + 651, b + 557},
              u"↑ / ↓  Seleccionar    ENTER o 1–6  Ejecutar    ESC  Volver al chat", styles::small, dim);
}

// ----------------------------------------------------------------------------------------------
// The diagnostics console: the log entries of this run, sixteen rows at a time, scrolled back
// by whole entries and sideways by code units.

namespace {

// The console's left, top and right edges and its width, worked out once in drawConsolePanel so
// that header, rows and footer agree. The height is the constant 622 and is not kept.
struct ConsoleBox {
  float w, x0, y0, x1;
};

// Here k is the row on screen, counted from 0, not the entry's place in the log.
void drawEntry(const ConsoleEntry& entry, int column, OverlayFrame& frame, const ConsoleBox& box, int k) {
  using namespace panelColors;
  const float y = box.y0 + 132 + 26.0f * static_cast<float>(k);
  // The stripes belong to screen rows, so they stay still while entries scroll through them.
  if (k % 2 == 0) fillRect(frame, box.x0 + 19, y, box.w - 38, 25, field);
  drawTextBox(frame, {box.x0 + 27, y + 3, box.x0 + 128, y + 26}, entry.timeText, styles::small, dim);
  const bool isError = entry.level == logError;
  const char16_t* level = isError ? u"ERROR" : entry.level == logWarning ? u"AVISO" : u"INFO";
  const OverlayColor levelColor = isError ? error : entry.level == logWarning ? warning : mint;
  drawTextBox(frame, {box.x0 + 121, y + 3, box.x0 + 207, y + 26}, level, styles::small, levelColor);
  // A negative column counts as 0; cast directly, it would become a huge offset and hide the text.
  const auto from = static_cast<std::size_t>(std::max(column, 0));
  // substr throws when its start lies past the end, so a text shorter than the column is skipped,
  // while its time and level still show. At column 4 a text of 10 units shows its last 6.
  if (entry.text.size() > from)
    drawTextBox(frame, {box.x0 + 215, y + 3, box.x1 - 27, y + 26}, entry.text.substr(from), styles::small,
                isError ? error : ink);
}

void drawRows(const TextPanels& panels, OverlayFrame& frame, const ConsoleBox& box) {
  const int n = static_cast<int>(panels.consoleEntries.size());
  // A scroll beyond the oldest entry shows nothing rather than reading before the list.
  const int last = std::clamp(n - panels.consoleScroll, 0, n);
  // With 100 entries, a scroll of 10 and sixteen rows, last is 90 and first is 74, so entries 74
  // to 89 are drawn, oldest on top. With fewer entries than rows, max holds first at 0.
  const int first = std::max(0, last - consoleVisibleRows);
  for (int i = first; i < last; ++i)
    drawEntry(panels.consoleEntries[static_cast<std::size_t>(i)], panels.consoleColumn, frame, box, i - first);
}

void drawHeader(const TextPanels& panels, OverlayFrame& frame, const ConsoleBox& box) {
  using namespace panelColors;
  const float x0 = box.x0, y0 = box.y0, x1 = box.x1;
  drawTextBox(frame, {x0 + 23, y0 + 18, x0 + 623, y0 + 68}, u"Consola de diagnóstico", styles::title, ink);
  drawTextBox(frame, {x0 + 25, y0 + 60, x0 + 925, y0 + 84},
              decimalText(static_cast<std::uint64_t>(panels.consoleEntries.size())) +
                  u" entradas  ·  Registro local del juego",
              styles::small, dim);
  drawTextBox(frame, {x1 - 64, y0 + 23, x1 - 12, y0 + 55}, u"F8", styles::body, mint);
  drawLine(frame, {x0 + 24, y0 + 96}, {x1 - 24, y0 + 96}, edge, 1);
  drawTextBox(frame, {x0 + 27, y0 + 105, x0 + 127, y0 + 129}, u"HORA", styles::small, dim);
  drawTextBox(frame, {x0 + 121, y0 + 105, x0 + 197, y0 + 129}, u"NIVEL", styles::small, dim);
  drawTextBox(frame, {x0 + 215, y0 + 105, x0 + 215 + box.w - 240, y0 + 129}, u"MENSAJE", styles::small, dim);
}

void drawFooter(const TextPanels& panels, OverlayFrame& frame, const ConsoleBox& box) {
  using namespace panelColors;
  const float x0 = box.x0, y0 = box.y0, x1 = box.x1;
  drawLine(frame, {x0 + 24, y0 + 560}, {x1 - 24, y0 + 560}, edge, 1);
  drawTextBox(frame, {x0 + 25, y0 + 575, x1 - 25, y0 + 598},
              u"↑ / ↓ o rueda  Desplazar    RePág / AvPág  Página    ← / →  Ver texto largo    F8 / ESC  Cerrar",
              styles::small, dim);
  if (panels.consoleScroll != 0 || panels.consoleColumn != 0)
    drawTextBox(frame, {x0 + 25, y0 + 597, x1 - 25, y0 + 619},
                u"FIN vuelve a las últimas entradas. ← retrocede por el texto.", styles::small, mint);
}

}  // namespace

void drawConsolePanel(const TextPanels& panels, OverlayFrame& frame, float W, float H) {
  using namespace panelColors;
  // Leaves 48 units on each side up to W = 1280; on wider screens the width stays 1184 and the
  // panel is centred.
  const float w = std::min(W - 96, 1184.0f), x0 = (W - w) / 2, y0 = (H - 622) / 2;
  const ConsoleBox box{w, x0, y0, x0 + w};
  fillRect(frame, 0, 0, W, H, rgba(4, 10, 15, 0.79f));
  roundedPanel(frame, {x0, y0, box.x1, y0 + 622}, 8, panel, edge);
  fillRect(frame, x0, y0 + 18, 4, 54, mint);
  drawHeader(panels, frame, box);
  drawRows(panels, frame, box);
  // Takes the place of the first row, which is free because drawRows draws nothing for an empty
  // list.
  if (panels.consoleEntries.empty())
    drawTextBox(frame, {x0 + 26, y0 + 140, box.x1 - 28, y0 + 170}, u"Todavía no se han registrado eventos.",
                styles::body, dim);
  drawFooter(panels, frame, box);
}
