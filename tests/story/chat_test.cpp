#include <gtest/gtest.h>

#include "shell/game.h"
#include "story/story.h"

namespace {

void send(Game& game, std::u16string line) {
  game.panels.chatInput = std::move(line);
  sendChatLine(game.panels);
}

TEST(Chat, TrimmedWordsBecomePlayerLinesAndRepeatsAreRememberedOnce) {
  Game game;
  send(game, u"  hola\t");
  send(game, u"hola");
  send(game, u"   ");
  ASSERT_EQ(game.panels.chatLines.size(), 2u);
  EXPECT_EQ(game.panels.chatLines[0].text, u"hola");
  EXPECT_FALSE(game.panels.chatLines[0].isSystem);
  EXPECT_EQ(game.panels.chatHistory.size(), 1u);
  EXPECT_EQ(game.panels.chatHistoryIndex, 1u);
  EXPECT_TRUE(game.panels.chatInput.empty());
}

TEST(Chat, AdminCommandIsTrimmedAndLowerCased) {
  for (const std::u16string line : {u"/admin", u"/ADMIN", u"/ Admin "}) {
    Game game;
    game.panels.panelMode = PanelMode::chat;
    game.panels.adminSelection = 4;
    send(game, line);
    EXPECT_EQ(game.panels.panelMode, PanelMode::administration);
    EXPECT_EQ(game.panels.adminSelection, 0);
    ASSERT_EQ(game.panels.consoleEntries.size(), 1u);
    EXPECT_EQ(game.panels.consoleEntries[0].text, u"Menú de administración abierto.");
  }
}

TEST(Chat, HelpWordsAnswerAndUnknownCommandsWarnWithTheLineAsTyped) {
  Game game;
  send(game, u"/ayuda");
  send(game, u"/HELP");
  send(game, u" /Volar ");
  ASSERT_EQ(game.panels.chatLines.size(), 3u);
  EXPECT_EQ(game.panels.chatLines[0].text, u"/admin abre las herramientas. F8 muestra los diagnósticos del juego.");
  EXPECT_EQ(game.panels.chatLines[1].text, game.panels.chatLines[0].text);
  EXPECT_TRUE(game.panels.chatLines[2].isSystem);
  EXPECT_EQ(game.panels.chatLines[2].text, u"Comando desconocido. Escribe /ayuda para ver los comandos.");
  ASSERT_EQ(game.panels.consoleEntries.size(), 1u);
  EXPECT_EQ(game.panels.consoleEntries[0].text, u"Comando de chat desconocido: /Volar");
  EXPECT_EQ(game.panels.consoleEntries[0].level, logWarning);
}

TEST(Chat, ListsAreBounded) {
  Game game;
  for (int index = 0; index < 65; ++index) send(game, u"línea " + std::u16string(1, char16_t(u'A' + index % 26)) + std::u16string(index / 26 + 1, u'!'));
  EXPECT_EQ(game.panels.chatLines.size(), 64u);
  EXPECT_EQ(game.panels.chatLines.front().text, u"línea B!");
  EXPECT_EQ(game.panels.chatHistory.size(), 32u);
}

}  // namespace
