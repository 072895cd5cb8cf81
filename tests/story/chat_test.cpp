/*
 * Checks what happens to a typed chat line. sendChatLine takes the text from chatInput and trims
 * it, then either adds it to the chat as the player's or handles a leading slash as a command.
 * Commands open the administration panel, answer in the chat or leave a warning in the console.
 * Each test fills chatInput through send and then reads the shared lists in TextPanels.
 */
#include <gtest/gtest.h>

#include "shell/shell.h"
#include "story/story.h"

namespace {

void send(TextPanels& panels, std::u16string line) {
  panels.chatInput = std::move(line);
  sendChatLine(panels);
}

TEST(Chat, TrimmedWordsBecomePlayerLinesAndRepeatsAreRememberedOnce) {
  TextPanels panels;
  send(panels, u"  hola\t");
  send(panels, u"hola");
  send(panels, u"   ");
  ASSERT_EQ(panels.chatLines.size(), 2u);
  EXPECT_EQ(panels.chatLines[0].text, u"hola");
  EXPECT_FALSE(panels.chatLines[0].isSystem);
  EXPECT_EQ(panels.chatHistory.size(), 1u);
  // The index stands one past the newest entry, and the repeated line did not move it.
  EXPECT_EQ(panels.chatHistoryIndex, 1u);
  EXPECT_TRUE(panels.chatInput.empty());
}

TEST(Chat, AdminCommandIsTrimmedAndLowerCased) {
  for (const std::u16string line : {u"/admin", u"/ADMIN", u"/ Admin "}) {
    TextPanels panels;
    panels.panelMode = PanelMode::chat;
    // A selection other than 0, so the check below shows that opening the menu resets it.
    panels.adminSelection = 4;
    send(panels, line);
    EXPECT_EQ(panels.panelMode, PanelMode::administration);
    EXPECT_EQ(panels.adminSelection, 0);
    ASSERT_EQ(panels.consoleEntries.size(), 1u);
    EXPECT_EQ(panels.consoleEntries[0].text, u"Menú de administración abierto.");
  }
}

TEST(Chat, HelpWordsAnswerAndUnknownCommandsWarnWithTheLineAsTyped) {
  TextPanels panels;
  send(panels, u"/ayuda");
  send(panels, u"/HELP");
  send(panels, u" /Volar ");
  ASSERT_EQ(panels.chatLines.size(), 3u);
  EXPECT_EQ(panels.chatLines[0].text, u"/admin abre las herramientas. F8 muestra los diagnósticos del juego.");
  EXPECT_EQ(panels.chatLines[1].text, panels.chatLines[0].text);
  EXPECT_TRUE(panels.chatLines[2].isSystem);
  EXPECT_EQ(panels.chatLines[2].text, u"Comando desconocido. Escribe /ayuda para ver los comandos.");
  ASSERT_EQ(panels.consoleEntries.size(), 1u);
  // The command is matched in lower case, but the console keeps the capital V; only the outer
  // spaces are gone.
  EXPECT_EQ(panels.consoleEntries[0].text, u"Comando de chat desconocido: /Volar");
  EXPECT_EQ(panels.consoleEntries[0].level, logWarning);
}

TEST(Chat, ListsAreBounded) {
  TextPanels panels;
  // Repeats are remembered once, so all 65 lines must differ: the letter cycles through 26 and
  // each full cycle adds an exclamation mark. Index 64 gives M with three marks. One line over the
  // limit of 64 drops the first, A with one mark.
  for (int index = 0; index < 65; ++index) send(panels, u"línea " + std::u16string(1, char16_t(u'A' + index % 26)) + std::u16string(index / 26 + 1, u'!'));
  EXPECT_EQ(panels.chatLines.size(), 64u);
  EXPECT_EQ(panels.chatLines.front().text, u"línea B!");
  EXPECT_EQ(panels.chatHistory.size(), 32u);
}

}  // namespace
