#include <gtest/gtest.h>

#include "log/log.h"
#include "shell/game.h"

namespace {

TEST(ConsoleLog, LineBreaksSplitIntoEntriesAndEmptyPiecesAreDropped) {
  Game game;
  logToConsole(game.panels, logWarning, u"a\r\nb");
  logToConsole(game.panels, logInformation, u"\n\nc\r");
  ASSERT_EQ(game.panels.consoleEntries.size(), 3u);
  EXPECT_EQ(game.panels.consoleEntries[0].text, u"a");
  EXPECT_EQ(game.panels.consoleEntries[0].level, logWarning);
  EXPECT_EQ(game.panels.consoleEntries[1].text, u"b");
  EXPECT_EQ(game.panels.consoleEntries[2].text, u"c");
  EXPECT_EQ(game.panels.consoleEntries[2].timeText.size(), 8u);
  EXPECT_EQ(game.panels.consoleEntries[2].timeText[2], u':');
}

TEST(ConsoleLog, EntriesAreCutAt380UnitsAndTheOldestIsEvictedAt320) {
  Game game;
  for (int index = 0; index < 320; ++index) logToConsole(game.panels, logInformation, index == 0 ? u"primera" : u"x");
  EXPECT_EQ(game.panels.consoleEntries.front().text, u"primera");
  logToConsole(game.panels, logInformation, std::u16string(400, u'z'));
  EXPECT_EQ(game.panels.consoleEntries.size(), 320u);
  EXPECT_EQ(game.panels.consoleEntries.front().text, u"x");
  EXPECT_EQ(game.panels.consoleEntries.back().text.size(), 380u);
}

TEST(ConsoleLog, ScrolledBackReaderKeepsSeeingTheSameLines) {
  Game game;
  for (int index = 0; index < 100; ++index) logToConsole(game.panels, logInformation, u"x");
  game.panels.consoleScroll = 5;
  logToConsole(game.panels, logInformation, u"nueva");
  EXPECT_EQ(game.panels.consoleScroll, 6);
  game.panels.consoleScroll = 0;
  logToConsole(game.panels, logInformation, u"otra");
  EXPECT_EQ(game.panels.consoleScroll, 0);  // a reader at the newest line follows the new ones
}

TEST(ConsoleLog, ScrollNeverPassesTheOldestLine) {
  Game game;
  for (int index = 0; index < 17; ++index) logToConsole(game.panels, logInformation, u"x");
  game.panels.consoleScroll = 1;
  logToConsole(game.panels, logInformation, u"y\nz");
  EXPECT_EQ(game.panels.consoleScroll, 3);
  game.panels.consoleScroll = 3;
  for (int index = 0; index < 320; ++index) logToConsole(game.panels, logInformation, u"w");
  EXPECT_EQ(game.panels.consoleScroll, 304);
}

}  // namespace
