// The private-profile INI functions behind the save and the launcher settings, and the atomic
// replacement of the file.

#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "platform/ini.h"
#include "../launcher/temp_folder.h"

namespace {

constexpr std::u16string_view partida = u"Partida";

class IniFile : public testing::Test {
 protected:
  // Binary mode keeps each \r\n as it is, so a comparison covers the exact bytes.
  std::string read() const {
    std::ifstream stream(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
  }
  // The stream is a temporary that closes at the end of the statement, so the bytes are in the
  // file before an INI function opens it.
  void write(const std::string& bytes) const { std::ofstream(file, std::ios::binary) << bytes; }
  // Counts what lies in the folder; a temporary left beside the INI file would make it 2.
  std::ptrdiff_t entries() const { return std::distance(std::filesystem::directory_iterator(folder.path), {}); }

  TempFolder folder;
  // Initialised from folder.path, so folder has to be declared before it.
  std::filesystem::path file = folder.path / "partida-native.ini";
};

TEST_F(IniFile, ReadsIntegersAndTextsWithTheProfileRules) {
  EXPECT_EQ(iniReadInt(file, partida, u"Cartera", 7), 7);  // no file
  write("[Otra]\r\nCartera=1\r\n[partida]\r\ncartera=42\r\nPrologo=-2\r\nFinal=x\r\n[Video]\r\nQuality=high\r\n");
  EXPECT_EQ(iniReadInt(file, partida, u"Cartera", 7), 42);  // names without regard to case
  EXPECT_EQ(iniReadInt(file, partida, u"Prologo", 7), -2);
  // The key exists, so its unreadable text gives 0 and not the default 7, which is for missing
  // keys.
  EXPECT_EQ(iniReadInt(file, partida, u"Final", 7), 0);  // not a number
  EXPECT_EQ(iniReadInt(file, partida, u"Apertura", 7), 7);
  EXPECT_EQ(iniReadText(file, u"Video", u"Quality", u"medium"), u"high");
  EXPECT_EQ(iniReadText(file, u"Video", u"Fullscreen", u"0"), u"0");
}

TEST_F(IniFile, WritingReplacesOneSectionKeepsTheOthersAndLeavesNoTemporary) {
  write("[Otra]\r\nclave=texto\r\n[Partida]\r\nViejo=1\r\nCartera=9\r\n");
  // Each entry ends with a null and one more null ends the list. The length is given because a
  // view made from the pointer alone would stop at the first null and lose Final=1.
  ASSERT_TRUE(iniWriteSection(file, partida, std::u16string_view(u"Cartera=12\0Final=1\0\0", 21)));
  EXPECT_EQ(iniReadInt(file, partida, u"Cartera", 0), 12);
  EXPECT_EQ(iniReadInt(file, partida, u"Final", 0), 1);
  EXPECT_EQ(iniReadInt(file, partida, u"Viejo", -1), -1);  // the whole section was replaced
  EXPECT_EQ(iniReadText(file, u"Otra", u"clave", u""), u"texto");
  EXPECT_EQ(entries(), 1);

  // The second write starts without a file and must create it.
  std::filesystem::remove(file);
  ASSERT_TRUE(iniWriteSection(file, partida, std::u16string_view(u"Cartera=3\0\0", 11)));
  EXPECT_EQ(iniReadInt(file, partida, u"Cartera", 0), 3);
  EXPECT_EQ(entries(), 1);
}

TEST_F(IniFile, AFailedWriteKeepsTheOldFileWhole) {
  const std::string old = "[Partida]\r\nCartera=12\r\nPrologo=3\r\n";
  write(old);
  // Another program holds the file without sharing it: the copy cannot be made, nothing changes.
  const HANDLE held = CreateFileW(file.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  const bool written = iniWriteSection(file, partida, std::u16string_view(u"Cartera=99\0Prologo=1\0\0", 22));
  // Closed before the checks, since read() could not open the file otherwise.
  CloseHandle(held);
  EXPECT_FALSE(written);
  EXPECT_EQ(read(), old);
  EXPECT_EQ(entries(), 1);  // the temporary is gone

  // The parent folder does not exist, and the write must fail without creating it; the count below
  // would show it.
  EXPECT_FALSE(iniWriteSection(folder.path / "falta" / "partida.ini", partida, std::u16string_view(u"a=1\0\0", 5)));
  EXPECT_FALSE(iniWriteSection(folder.path, partida, std::u16string_view(u"a=1\0\0", 5)));  // a folder
  EXPECT_EQ(entries(), 1);
}

}  // namespace
