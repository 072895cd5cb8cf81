// The local chat panel: the last lines, the "/admin" hint and the input field with its caret.

#include <algorithm>

#include "ui/ui_local.h"

namespace {

constexpr std::size_t shownLines = 5;
constexpr std::size_t caretLead = 68;    // code units kept left of the caret once it runs far right
constexpr std::size_t fieldUnits = 92;  // code units the field holds

bool isHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// The hint stands in the message area only while the list is empty; the first line of either kind
// replaces it.
void drawLines(const Game& game, OverlayFrame& frame, float top, float r) {
  using namespace panelColors;
  if (game.panels.chatLines.empty()) {
    drawTextBox(frame, {45, top + 87, r + 11, top + 113},
                u"Escribe /admin para abrir el panel o /ayuda para ver la ayuda.", styles::small, mint);
    return;
  }
  // Taking the smaller count keeps this unsigned subtraction from wrapping: 8 lines start at index
  // 3, while 3 lines start at 0.
  const std::size_t first = game.panels.chatLines.size() - std::min(game.panels.chatLines.size(), shownLines);
  for (std::size_t i = first; i < game.panels.chatLines.size(); ++i) {
    const ChatLine& line = game.panels.chatLines[i];
    // Rows count from the first shown line, so the fifth ends at top + 181, clear of the input
    // field at top + 186.
    const float y = top + 67 + 23.0f * static_cast<float>(i - first);
    drawTextBox(frame, {45, y, r + 11, y + 22}, (line.isSystem ? u"SISTEMA  ·  " : u"TÚ  ·  ") + line.text,
                styles::small, line.isSystem ? mint : ink);
  }
}

}  // namespace

// A window edge never splits a surrogate pair: half a character would show as a box.
std::u16string chatFieldText(const std::u16string& input, std::size_t caret) {
  // A caret past the end would make the lengths below wrap, so it is held to the text first.
  caret = std::min(caret, input.size());
  // With 200 units and the caret at 100, the window runs from 32 to 124. The caret is at most 68
  // units past the start and the window is 92 long, so the end never falls before the caret.
  std::size_t start = caret > caretLead ? caret - caretLead : 0;
  std::size_t end = std::min(input.size(), start + fieldUnits);
  if (start > 0 && start < caret && isLowSurrogate(input[start])) ++start;
  // Requiring end > caret keeps the length of the tail from going below zero when the last unit is
  // dropped.
  if (end > caret && end < input.size() && isHighSurrogate(input[end - 1])) --end;
  std::u16string shown = input.substr(start, caret - start);
  // The caret mark is inserted between the two halves and comes on top of the 92 units.
  shown += u'│';
  shown.append(input, caret, end - caret);
  return shown;
}

void drawChatPanel(const Game& game, OverlayFrame& frame, float W, float H) {
  using namespace panelColors;
  const float top = H - 310, r = std::min(W - 112, 708.0f);
  roundedPanel(frame, {28, top, r + 28, top + 261}, 6, panel, edge);
  fillRect(frame, 28, top + 2, 3, 48, mint);
  drawTextBox(frame, {45, top + 9, r + 11, top + 40}, u"Chat local", styles::body, ink);
  drawTextBox(frame, {45, top + 33, r + 11, top + 58}, u"Solo aparece en esta partida", styles::small, dim);
  drawLine(frame, {44, top + 59}, {r + 12, top + 59}, edge, 1);
  drawLines(game, frame, top, r);
  roundedPanel(frame, {42, top + 186, r + 14, top + 225}, 3, field, mint);
  drawTextBox(frame, {54, top + 195, 70, top + 225}, u">", styles::small, mint);
  drawTextBox(frame, {72, top + 193, r + 2, top + 227}, chatFieldText(game.panels.chatInput, game.panels.chatCaret), styles::body,
              ink);
  drawTextBox(frame, {44, top + 233, r + 12, top + 256}, u"ENTER  Enviar    ↑ / ↓  Historial    ESC  Cerrar",
              styles::small, dim);
}
