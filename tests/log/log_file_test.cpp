/*
 * Checks what logToFile puts in juego.log, comparing the bytes on disk. Each call appends one line
 * to the file in the folder set with logSetFolder, and first moves a file that has grown too large
 * to juego-anterior.log. The fixture sets that folder before each test. A missing or blocked
 * folder has to lose the line without any error.
 */
#include <regex>
#include <string>
#include <vector>

#include "log/log.h"
#include "log_folder.h"

namespace {

using LogFile = LogFolder;

TEST_F(LogFile, LinesHaveLevelLetterTimeAndUtf8TextWithLineBreaksFlattened) {
  logToFile(logInformation, u"Marvessa Quentos 0.6 · arranque");
  logToFile(logWarning, u"uno\r\ndos");
  logToFile(logError, u"fallo");
  // A level that is not one of the known ones is written with the letter for information.
  logToFile(7, u"otro nivel");
  const std::string text = read(folder / "juego.log");
  const std::regex expected(
      "I \\d\\d:\\d\\d:\\d\\d Marvessa Quentos 0\\.6 \xC2\xB7 arranque\n"
      "W \\d\\d:\\d\\d:\\d\\d uno  dos\n"
      "E \\d\\d:\\d\\d:\\d\\d fallo\n"
      "I \\d\\d:\\d\\d:\\d\\d otro nivel\n");
  // regex_match has to cover the whole text, so an extra line would fail too. "\r\n" turns into
  // two spaces, one for each character.
  EXPECT_TRUE(std::regex_match(text, expected)) << text;
}

TEST_F(LogFile, EmptyTextWritesNothing) {
  logToFile(logInformation, u"");
  EXPECT_FALSE(std::filesystem::exists(folder / "juego.log"));
}

TEST_F(LogFile, TextIsCutAt1500UnitsBeforeConversion) {
  // That is 1501 units, so the cut at 1500 keeps one ñ. Counted in bytes after conversion, the
  // limit would fall elsewhere.
  logToFile(logInformation, std::u16string(1499, u'a') + u"ññ");
  const std::string text = read(folder / "juego.log");
  EXPECT_EQ(text.size(), 11 + 1499 + 2 + 1);  // prefix, the a's, one two-byte ñ, line feed
}

TEST_F(LogFile, LargeFileBecomesThePreviousOneBeforeTheNextLine) {
  write(folder / "juego.log", std::string(300000, 'x'));
  write(folder / "juego-anterior.log", "viejo");
  logToFile(logInformation, u"nuevo");
  EXPECT_EQ(std::filesystem::file_size(folder / "juego-anterior.log"), 300000u);
  // The first 11 characters are the level letter, a space, the eight of the time and another
  // space.
  EXPECT_EQ(read(folder / "juego.log").substr(11), "nuevo\n");
}

// The file is moved only when it is larger than 262144 bytes, not at exactly that size. The new
// line adds 11 + 5 + 1 = 17 bytes.
TEST_F(LogFile, FileAtTheLimitIsKept) {
  write(folder / "juego.log", std::string(262144, 'x'));
  logToFile(logInformation, u"sigue");
  EXPECT_FALSE(std::filesystem::exists(folder / "juego-anterior.log"));
  EXPECT_EQ(std::filesystem::file_size(folder / "juego.log"), 262144u + 17);
}

TEST_F(LogFile, NoDataFolderMeansNoPathAndNothingWritten) {
  // The system names no local data folder, so the game has none.
  logSetFolder(gameDataFolder(std::nullopt));
  EXPECT_TRUE(logPath().empty());
  logToFile(logInformation, u"nada");  // must not fail
  logSetFolder(gameDataFolder(root));
  EXPECT_EQ(logPath(), folder / "juego.log");
  // Setting the folder only fixes the path; no folder is made for it until there is a line to
  // write.
  EXPECT_FALSE(std::filesystem::exists(root / "Tornavel"));
}

TEST_F(LogFile, UnwritableFolderDropsTheLineSilently) {
  write(root / "Tornavel", "a file where the folder should be");
  logToFile(logInformation, u"perdida");
  EXPECT_EQ(read(root / "Tornavel"), "a file where the folder should be");
}

}  // namespace
