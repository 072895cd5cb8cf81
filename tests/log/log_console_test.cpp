/*
 * Checks how logToConsole turns messages into console entries and keeps the scroll position in
 * step with them. Each test fills its own TextPanels through that call, then reads consoleEntries
 * and consoleScroll back. The scroll counts lines back from the newest entry, which is 0.
 */
#include <gtest/gtest.h>

#include "log/log.h"
#include "shell/shell.h"

namespace {

TEST(ConsoleLog, LineBreaksSplitIntoEntriesAndEmptyPiecesAreDropped) {
  TextPanels panels;
  logToConsole(panels, logWarning, u"a\r\nb");
  // The breaks cut this into four pieces, of which only c has text, so the total is three entries.
  logToConsole(panels, logInformation, u"\n\nc\r");
  ASSERT_EQ(panels.consoleEntries.size(), 3u);
  EXPECT_EQ(panels.consoleEntries[0].text, u"a");
  EXPECT_EQ(panels.consoleEntries[0].level, logWarning);
  EXPECT_EQ(panels.consoleEntries[1].text, u"b");
  EXPECT_EQ(panels.consoleEntries[2].text, u"c");
  // The time itself varies from run to run, so only its shape is tested: eight units with a colon
  // at index 2.
  EXPECT_EQ(panels.consoleEntries[2].timeText.size(), 8u);
  EXPECT_EQ(panels.consoleEntries[2].timeText[2], u':');
}

TEST(ConsoleLog, EntriesAreCutAt380UnitsAndTheOldestIsEvictedAt320) {
  TextPanels panels;
  for (int index = 0; index < 320; ++index) logToConsole(panels, logInformation, index == 0 ? u"primera" : u"x");
  EXPECT_EQ(panels.consoleEntries.front().text, u"primera");
  // Entry 321 pushes out "primera", and its 400 units are cut to 380.
  logToConsole(panels, logInformation, std::u16string(400, u'z'));
  EXPECT_EQ(panels.consoleEntries.size(), 320u);
  EXPECT_EQ(panels.consoleEntries.front().text, u"x");
  EXPECT_EQ(panels.consoleEntries.back().text.size(), 380u);
}

TEST(ConsoleLog, ScrolledBackReaderKeepsSeeingTheSameLines) {
  TextPanels panels;
  for (int index = 0; index < 100; ++index) logToConsole(panels, logInformation, u"x");
  panels.consoleScroll = 5;
  logToConsole(panels, logInformation, u"nueva");
  EXPECT_EQ(panels.consoleScroll, 6);
  panels.consoleScroll = 0;
  logToConsole(panels, logInformation, u"otra");
  EXPECT_EQ(panels.consoleScroll, 0);  // a reader at the newest line follows the new ones
}

TEST(ConsoleLog, ScrollNeverPassesTheOldestLine) {
  TextPanels panels;
  for (int index = 0; index < 17; ++index) logToConsole(panels, logInformation, u"x");
  panels.consoleScroll = 1;
  logToConsole(panels, logInformation, u"y\nz");
  EXPECT_EQ(panels.consoleScroll, 3);
  panels.consoleScroll = 3;
  // Following every new line would take the scroll to 3 + 320 = 323. It stops at 304, the 320 kept
  // entries less 16, just as 19 entries gave 3 above.
  for (int index = 0; index < 320; ++index) logToConsole(panels, logInformation, u"w");
  EXPECT_EQ(panels.consoleScroll, 304);
}

}  // namespace
