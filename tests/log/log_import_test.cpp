/*
 * Checks how importPreviousLog turns the log file of an earlier run into marked console entries.
 * Tests put bytes into juego.log in the fixture's folder, import them into a fresh TextPanels and
 * compare texts and levels. The last test lets logEvent write the file instead, which ties the
 * written format to the reader.
 */
#include "log/log.h"
#include "log_folder.h"
#include "shell/shell.h"

namespace {

using PreviousLog = LogFolder;

TEST_F(PreviousLog, KeepsTheLast35ValidLinesWithTheirLevelsAndOldTimes) {
  std::string file;
  for (int index = 0; index < 60; ++index) file += "short\n";
  // With the error line below there are 40 valid lines, so keeping 35 drops seconds 00 to 04 and
  // starts at 10:00:05. The padding keeps every time eight characters wide.
  for (int index = 0; index < 39; ++index) file += "I 10:00:" + std::string(index < 10 ? "0" : "") + std::to_string(index) + " línea\n";
  file += "E 10:01:00 Malla 3D (-5)\n";
  write(folder / "juego.log", file);
  TextPanels panels;
  importPreviousLog(panels);
  ASSERT_EQ(panels.consoleEntries.size(), 35u);
  EXPECT_EQ(panels.consoleEntries.front().text, u"[Anterior] 10:00:05 línea");
  EXPECT_EQ(panels.consoleEntries.front().level, logInformation);
  EXPECT_EQ(panels.consoleEntries.back().text, u"[Anterior] 10:01:00 Malla 3D (-5)");
  EXPECT_EQ(panels.consoleEntries.back().level, logError);
}

TEST_F(PreviousLog, WarningsAndOldCodePageTextAreRead) {
  write(folder / "juego.log", "W 09:30:00 ca\xF1" "on viejo\n");  // Latin-1, not UTF-8
  TextPanels panels;
  importPreviousLog(panels);
  ASSERT_EQ(panels.consoleEntries.size(), 1u);
  EXPECT_EQ(panels.consoleEntries[0].level, logWarning);
  EXPECT_EQ(panels.consoleEntries[0].text, u"[Anterior] 09:30:00 cañon viejo");
}

TEST_F(PreviousLog, LargeFileIsReadFromItsLast32KiBWithoutThePartialLine) {
  // The file is 40001 + 5 * 19 = 40096 bytes long, so its last 32768 start at byte 7328, inside
  // the run of x. That cut line must give no entry.
  std::string file = std::string(40000, 'x') + "\n";
  for (int index = 0; index < 5; ++index) file += "I 11:00:00 final " + std::to_string(index) + "\n";
  write(folder / "juego.log", file);
  TextPanels panels;
  importPreviousLog(panels);
  ASSERT_EQ(panels.consoleEntries.size(), 5u);
  EXPECT_EQ(panels.consoleEntries[0].text, u"[Anterior] 11:00:00 final 0");
}

TEST_F(PreviousLog, ImportedLinesAreNotWrittenToTheFileAgainAndMissingFilesAreFine) {
  TextPanels panels;
  importPreviousLog(panels);
  EXPECT_TRUE(panels.consoleEntries.empty());
  write(folder / "juego.log", "I 08:00:00 una sola línea\n");
  importPreviousLog(panels);
  // An import that also logged its lines would make the file grow at every start, so the bytes
  // must stay as written.
  EXPECT_EQ(read(folder / "juego.log"), "I 08:00:00 una sola línea\n");
}

TEST_F(PreviousLog, WrittenLinesComeBackOnTheNextRun) {
  TextPanels firstRun;
  logEvent(firstRun, logInformation, u"Marvessa Quentos 0.6 · arranque");
  TextPanels secondRun;
  importPreviousLog(secondRun);
  ASSERT_EQ(secondRun.consoleEntries.size(), 1u);
  const std::u16string& text = secondRun.consoleEntries[0].text;
  EXPECT_EQ(text.substr(0, 11), u"[Anterior] ");
  // The text starts at 20, after 11 units of mark and 9 of time and space; the time is skipped
  // because it depends on the clock.
  EXPECT_EQ(text.substr(20), u"Marvessa Quentos 0.6 · arranque");
}

}  // namespace
