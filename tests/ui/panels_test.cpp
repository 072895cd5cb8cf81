// The chat, administration and diagnostics panels drawn over the game.

#include <gtest/gtest.h>

#include "recording.h"

namespace {

using namespace panelColors;

// The reference points into the frame, not into the local list, so the frame must outlive it; do
// not pass a temporary and keep the result.
const OverlayPrimitive& firstPanel(const OverlayFrame& frame) {
  const auto panels = primitivesOf(frame, OverlayKind::roundedPanel);
  EXPECT_FALSE(panels.empty());
  return *panels.front();
}

// The chat keeps its left edge at 28 and its top 310 above the design area's bottom: 720 - 310 =
// 410, 1024 - 310 = 714. The other two panels are centred across the width: at 2560 x 1080 the
// administration panel, 676 wide, starts at (1706.667 - 676) / 2 = 515.33, and the console, 1184
// wide, at 261.33.
TEST(TextPanels, PanelsSitWhereTheWindowSizePutsThem) {
  struct Case {
    PanelMode mode;
    int width, height;
    OverlayRect panel;
    std::u16string heading;
    // Moves with the panel: its offset from the panel's top left corner is 17, 9 for chat, 24, 18
    // for administration and 23, 18 for the console.
    OverlayPoint headingAt;
  };
  const Case cases[] = {
      {PanelMode::chat, 1280, 720, {28, 410, 736, 671}, u"Chat local", {45, 419}},
      {PanelMode::chat, 1920, 1080, {28, 410, 736, 671}, u"Chat local", {45, 419}},
      {PanelMode::chat, 1280, 1024, {28, 714, 736, 975}, u"Chat local", {45, 723}},  // design height 1024
      {PanelMode::administration, 1280, 720, {302, 76, 978, 644}, u"Administración", {326, 94}},
      {PanelMode::administration, 1920, 1080, {302, 76, 978, 644}, u"Administración", {326, 94}},
      {PanelMode::administration, 2560, 1080, {515.33f, 76, 1191.33f, 644}, u"Administración", {539.33f, 94}},
      {PanelMode::console, 1280, 720, {48, 49, 1232, 671}, u"Consola de diagnóstico", {71, 67}},
      {PanelMode::console, 1920, 1080, {48, 49, 1232, 671}, u"Consola de diagnóstico", {71, 67}},
      {PanelMode::console, 2560, 1080, {261.33f, 49, 1445.33f, 671}, u"Consola de diagnóstico", {284.33f, 67}},
  };
  for (const Case& c : cases) {
    Game game;
    game.panels.panelMode = c.mode;
    const OverlayFrame frame = recordOverlay(game, c.width, c.height);
    const OverlayRect r = firstPanel(frame).rect;
    SCOPED_TRACE(testing::Message() << "mode " << static_cast<int>(c.mode) << " at " << c.width << "x" << c.height);
    EXPECT_NEAR(r.left, c.panel.left, 0.01f);
    EXPECT_NEAR(r.top, c.panel.top, 0.01f);
    EXPECT_NEAR(r.right, c.panel.right, 0.01f);
    EXPECT_NEAR(r.bottom, c.panel.bottom, 0.01f);
    // The bare name is the colour from panelColors, while c.panel above is the expected rectangle.
    EXPECT_EQ(firstPanel(frame).color, panel);
    const OverlayPrimitive* heading = textAt(frame, c.headingAt.x, c.headingAt.y);
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(show(heading->text), show(c.heading));
  }
}

// Primitives are drawn in list order, so the text that ends the list lies on top. The pause menu's
// text must be present as well, otherwise the order would prove nothing.
TEST(TextPanels, OpenPanelIsDrawnOverTheMenus) {
  Game game;
  game.ui.paused = true;
  game.panels.panelMode = PanelMode::console;
  const OverlayFrame frame = recordOverlay(game);
  ASSERT_NE(findText(frame, u"Marvessa Quentos"), nullptr);
  const auto texts = primitivesOf(frame, OverlayKind::text);
  EXPECT_EQ(show(texts.back()->text), show(u"↑ / ↓ o rueda  Desplazar    RePág / AvPág  Página    ← / →  Ver texto "
                                           u"largo    F8 / ESC  Cerrar"));
}

// --- Chat -----------------------------------------------------------------------------------

TEST(ChatPanel, ShowsTheLastFiveLinesOrTheHint) {
  Game game;
  game.panels.panelMode = PanelMode::chat;
  OverlayFrame frame = recordOverlay(game);
  const OverlayPrimitive* hint = textAt(frame, 45, 497);
  ASSERT_NE(hint, nullptr);
  EXPECT_EQ(show(hint->text), "Escribe /admin para abrir el panel o /ayuda para ver la ayuda.");
  EXPECT_EQ(hint->color, mint);

  // The flag marks a system line, so the odd numbers are system lines and the even ones the
  // player's.
  for (int i = 0; i < 7; ++i) game.panels.chatLines.push_back({i % 2 == 1, u"línea " + decimalText(i)});
  // This replaces the frame that hint points into, so hint must not be used from here on.
  frame = recordOverlay(game);
  EXPECT_EQ(findText(frame, u"TÚ  ·  línea 0"), nullptr);
  EXPECT_EQ(findText(frame, u"SISTEMA  ·  línea 1"), nullptr);
  EXPECT_EQ(findText(frame, u"Escribe /admin para abrir el panel o /ayuda para ver la ayuda."), nullptr);
  for (int k = 0; k < 5; ++k) {
    const int i = k + 2;
    const OverlayPrimitive* line = textAt(frame, 45, 410 + 67 + 23.0f * static_cast<float>(k));
    ASSERT_NE(line, nullptr) << k;
    const bool system = i % 2 == 1;
    EXPECT_EQ(show(line->text), show((system ? u"SISTEMA  ·  línea " : u"TÚ  ·  línea ") + decimalText(i)));
    EXPECT_EQ(line->color, system ? mint : ink);
    EXPECT_EQ(line->style, styles::small);
  }
}

// The field shows a window of 92 UTF-16 units that starts at max(0, caret - 68), with the caret
// bar inserted. Caret 100 gives units 32 to 123: 68 before the bar and 24 after it. An edge that
// would cut a surrogate pair moves inward, so the window gets one unit shorter instead of showing
// half a character.
TEST(ChatPanel, FieldFollowsTheCaretWithoutSplittingCharacters) {
  std::u16string digits;
  // 150 different characters of one unit each, so a window that is off by a single unit gives a
  // different string.
  for (int i = 0; i < 150; ++i) digits += static_cast<char16_t>(u'!' + i);
  std::u16string smileys;
  // Each smiley takes two UTF-16 units, which makes 160 units in all.
  for (int i = 0; i < 80; ++i) smileys += u"😀";
  struct Case {
    const char* name;
    std::u16string input;
    std::size_t caret;
    std::u16string shown;
  };
  const Case cases[] = {
      {"empty", u"", 0, u"│"},
      {"caret at 68 keeps the start", digits, 68, digits.substr(0, 68) + u"│" + digits.substr(68, 24)},
      {"caret at 69 moves the start by one", digits, 69, digits.substr(1, 68) + u"│" + digits.substr(69, 24)},
      {"caret 100 in 150 units", digits, 100, digits.substr(32, 68) + u"│" + digits.substr(100, 24)},
      {"caret at the end", digits, 150, digits.substr(82, 68) + u"│"},
      // The window's last unit would be the first half of a pair.
      {"pair cut at the end", u"a" + smileys, 0, u"│" + (u"a" + smileys).substr(0, 91)},
      // The window would start on the second half of the first pair.
      {"pair cut at the start", u"😀a" + smileys, 69, (u"😀a" + smileys).substr(2, 67) + u"│" +
                                                         (u"😀a" + smileys).substr(69, 24)},
  };
  for (const Case& c : cases) EXPECT_EQ(show(chatFieldText(c.input, c.caret)), show(c.shown)) << c.name;
}

TEST(ChatPanel, InputFieldDrawsTheWindowedLine) {
  Game game;
  game.panels.panelMode = PanelMode::chat;
  game.panels.chatInput = u"hola 😀 puerto";
  // The caret counts UTF-16 units: four letters, a space and two for the smiley make 7.
  game.panels.chatCaret = 7;  // after the smiley
  const OverlayFrame frame = recordOverlay(game);
  const OverlayPrimitive* input = textAt(frame, 72, 603);
  ASSERT_NE(input, nullptr);
  EXPECT_EQ(show(input->text), show(u"hola 😀│ puerto"));
  EXPECT_EQ(input->style, styles::body);
  EXPECT_EQ(input->rect.right, 710);
}

// --- Administration -------------------------------------------------------------------------

TEST(AdminPanel, SelectedRowIsHighlighted) {
  for (std::int32_t selection : {0, 5}) {
    Game game;
    game.panels.panelMode = PanelMode::administration;
    game.panels.adminSelection = selection;
    const OverlayFrame frame = recordOverlay(game);
    const auto panels = primitivesOf(frame, OverlayKind::roundedPanel);
    // The outer panel comes first and the six rows follow in order, hence the index i + 1 below.
    ASSERT_EQ(panels.size(), 7u);
    for (std::int32_t i = 0; i < 6; ++i) {
      const OverlayPrimitive& row = *panels[static_cast<std::size_t>(i) + 1];
      const bool selected = i == selection;
      SCOPED_TRACE(testing::Message() << "selection " << selection << " row " << i);
      // The rows start 107 below the panel's top of 76 and are 64 apart: 183, 247 and so on to
      // 503.
      EXPECT_FLOAT_EQ(row.rect.top, 76 + 107 + 64.0f * static_cast<float>(i));
      EXPECT_EQ(row.color, selected ? field : panel);
      // The highlight changes four colours together: the row's fill, its border, the number and
      // the description. The number takes the panel colour on the selected row.
      EXPECT_EQ(row.border, selected ? mint : edge);
      const OverlayPrimitive* number = textAt(frame, 346, row.rect.top + 18);
      ASSERT_NE(number, nullptr);
      EXPECT_EQ(show(number->text), show(decimalText(i + 1)));
      EXPECT_EQ(number->color, selected ? panel : dim);
      const OverlayPrimitive* description = textAt(frame, 382, row.rect.top + 30);
      ASSERT_NE(description, nullptr);
      EXPECT_EQ(description->color, selected ? mint : dim);
    }
    // The label of row index 4, at 183 + 256 + 5 = 444; it does not depend on the selection.
    EXPECT_EQ(show(textAt(frame, 381, 76 + 107 + 64 * 4 + 5)->text), "Activar o desactivar patrullas");
  }
}

TEST(AdminPanel, LastResultShowsAboveTheKeyHint) {
  Game game;
  game.panels.panelMode = PanelMode::administration;
  // The temporary frame lives until the end of this statement, so comparing the pointer with null
  // here is valid, but keeping it would not be.
  EXPECT_EQ(textAt(recordOverlay(game), 327, 573), nullptr);
  game.panels.adminLastMessage = u"[Admin] Clima: Nublado";
  const OverlayFrame frame = recordOverlay(game);
  const OverlayPrimitive* result = textAt(frame, 327, 573);
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(show(result->text), "[Admin] Clima: Nublado");
  EXPECT_EQ(result->color, mint);
  // The key hint keeps its own place 35 below the result, so both are on screen together.
  ASSERT_NE(textAt(frame, 327, 608), nullptr);
}

// --- Diagnostics console --------------------------------------------------------------------

void fillConsole(Game& game, int count) {
  // A count of 0 just opens the console and leaves its list as it is.
  game.panels.panelMode = PanelMode::console;
  for (int i = 0; i < count; ++i) {
    ConsoleEntry& entry = game.panels.consoleEntries.emplace_back();
    // Cycles through the three levels 0, 1 and 2.
    entry.level = i % 3;
    entry.timeText = std::u16string(u"t").append(decimalText(i));
    entry.text = std::u16string(u"mensaje ").append(decimalText(i));
  }
}

// The top left corner of the console panel in a design area of 1280 x 720; a wider area moves it
// to the right.
constexpr float x0 = 48, y0 = 49;

// The scroll counts entries back from the newest. The window ends at count - scroll and holds up
// to 16 rows: 40 entries with scroll 10 end at 30 and start at 14. With scroll 30 ten entries
// remain, shown from the top, and with scroll 40 none do.
TEST(ConsolePanel, RowsShowTheWindowOfEntries) {
  struct Case {
    int count, scroll;
    int first, rows;
  };
  const Case cases[] = {
      {3, 0, 0, 3}, {16, 0, 0, 16}, {40, 0, 24, 16}, {40, 10, 14, 16}, {40, 30, 0, 10}, {40, 40, 0, 0},
  };
  for (const Case& c : cases) {
    Game game;
    fillConsole(game, c.count);
    game.panels.consoleScroll = c.scroll;
    const OverlayFrame frame = recordOverlay(game);
    SCOPED_TRACE(testing::Message() << c.count << " entries, scroll " << c.scroll);
    // All 16 places are checked, so a row drawn past the expected ones is caught too.
    for (int k = 0; k < 16; ++k) {
      const float y = y0 + 132 + 26.0f * static_cast<float>(k);
      const OverlayPrimitive* time = textAt(frame, x0 + 27, y + 3);
      if (k >= c.rows) {
        EXPECT_EQ(time, nullptr) << k;
        continue;
      }
      ASSERT_NE(time, nullptr) << k;
      EXPECT_EQ(show(time->text), show(u"t" + decimalText(c.first + k)));
      EXPECT_EQ(show(textAt(frame, x0 + 215, y + 3)->text), show(u"mensaje " + decimalText(c.first + k)));
    }
    // Every second row has a band behind it, beginning with the first, so the bands are 2 x 26 =
    // 52 apart. An odd number of rows rounds up: 3 rows give 2 bands, 16 give 8.
    int bands = 0;
    for (const OverlayPrimitive* rect : primitivesOf(frame, OverlayKind::fillRect)) {
      // Told apart by colour, as the rest of the overlay may fill rectangles too.
      if (rect->color == field) {
        EXPECT_FLOAT_EQ(rect->rect.top, y0 + 132 + 52.0f * static_cast<float>(bands));
        // The band stops 19 short of the panel's right edge: 48 + 19 + 1184 - 38 = 1213, and the
        // panel ends at 1232.
        EXPECT_FLOAT_EQ(rect->rect.right, x0 + 19 + 1184 - 38);
        ++bands;
      }
    }
    EXPECT_EQ(bands, (c.rows + 1) / 2);
  }
}

TEST(ConsolePanel, LevelsAndColumnOffset) {
  Game game;
  fillConsole(game, 0);
  game.panels.consoleEntries = {{logInformation, u"10:00:00", u"corto"},
                         {logWarning, u"10:00:01", u"un aviso bastante largo"},
                         {logError, u"10:00:02", u"fallo del disco"}};
  // Cuts the first five units off each message. "corto" has exactly five, so nothing is drawn for
  // it, while "fallo del disco" keeps the space that follows the cut.
  game.panels.consoleColumn = 5;
  const OverlayFrame frame = recordOverlay(game);
  struct Row {
    std::u16string level;
    OverlayColor levelColor;
    const char16_t* message;  // null: the column is empty
    OverlayColor messageColor;
  };
  // Information and warnings colour the level alone; an error colours its message as well.
  const Row rows[] = {{u"INFO", mint, nullptr, ink},
                      {u"AVISO", warning, u"iso bastante largo", ink},
                      {u"ERROR", error, u" del disco", error}};
  for (int k = 0; k < 3; ++k) {
    const float y = y0 + 132 + 26.0f * static_cast<float>(k);
    // Time and level must still be there in each row, since the column offset applies to the
    // message text alone.
    ASSERT_NE(textAt(frame, x0 + 27, y + 3), nullptr) << k;
    const OverlayPrimitive* level = textAt(frame, x0 + 121, y + 3);
    ASSERT_NE(level, nullptr) << k;
    EXPECT_EQ(show(level->text), show(rows[k].level));
    EXPECT_EQ(level->color, rows[k].levelColor);
    const OverlayPrimitive* message = textAt(frame, x0 + 215, y + 3);
    if (rows[k].message == nullptr) {
      EXPECT_EQ(message, nullptr) << k;
      continue;
    }
    ASSERT_NE(message, nullptr) << k;
    EXPECT_EQ(show(message->text), show(rows[k].message));
    EXPECT_EQ(message->color, rows[k].messageColor);
  }
  EXPECT_NE(findText(frame, u"3 entradas  ·  Registro local del juego"), nullptr);
  // The column offset is enough to bring up this hint, as the scroll was not touched.
  EXPECT_NE(findText(frame, u"FIN vuelve a las últimas entradas. ← retrocede por el texto."), nullptr);
}

// With no entries, no scroll and no column offset there is nothing to return to, so the hint is
// absent. The entry count and the column headings are still drawn.
TEST(ConsolePanel, EmptyListSaysSoAndNoReturnHint) {
  Game game;
  fillConsole(game, 0);
  const OverlayFrame frame = recordOverlay(game);
  const OverlayPrimitive* empty = textAt(frame, x0 + 26, y0 + 140);
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(show(empty->text), "Todavía no se han registrado eventos.");
  EXPECT_NE(findText(frame, u"0 entradas  ·  Registro local del juego"), nullptr);
  EXPECT_EQ(findText(frame, u"FIN vuelve a las últimas entradas. ← retrocede por el texto."), nullptr);
  for (const char16_t* heading : {u"HORA", u"NIVEL", u"MENSAJE"}) EXPECT_NE(findText(frame, heading), nullptr);
}

}  // namespace
