// The INI format and the Linux reader/writer: what the private-profile functions would read back
// from the same file, and a write that fails keeping the old file.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>

#include "platform/ini.h"

namespace {

using testing::ElementsAre;

const std::u16string_view partida = u"Partida";

TEST(IniFormat, LineEndsAndEncodings) {
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"CR LF", "[A]\r\nk=1\r\n"},
      {"LF", "[A]\nk=1\n"},
      {"CR", "[A]\rk=1"},
      {"UTF-8 mark", "\xEF\xBB\xBF[A]\r\nk=1"},
      {"UTF-16LE mark", std::string("\xFF\xFE[\0A\0]\0\r\0\n\0k\0=\0001\0", 18)},
  };
  for (const auto& c : cases) EXPECT_THAT(iniParse(c.bytes), ElementsAre(u"[A]", u"k=1")) << c.name;
  EXPECT_THAT(iniParse("a\r\n\r\nb"), ElementsAre(u"a", u"", u"b"));
  EXPECT_THAT(iniParse("k=caf\xE9"), ElementsAre(u"k=café"));  // not UTF-8: the system code page
  EXPECT_THAT(iniParse("k=caf\xC3\xA9"), ElementsAre(u"k=café"));
  EXPECT_EQ(iniSerialise({u"[A]", u"k=é"}), "[A]\r\nk=\xC3\xA9\r\n");
}

TEST(IniFormat, LookupFollowsTheProfileRules) {
  const IniLines lines = iniParse(
      "Cartera=1\r\n"          // before any section: not part of one
      "[Otra]\r\nCartera=2\r\n"
      "[ partida ]\r\n"
      "  CARTERA =  3 \r\n"
      "Cartera=4\r\n"          // a second key of the same name is never reached
      "sin igual\r\n"
      "Final=\"7\"\r\n"
      "Vacio=\r\n"
      "[Partida]\r\nHistoria06=5\r\n");  // a later section of the same name is never reached
  EXPECT_EQ(iniFind(lines, partida, u"Cartera"), u"3");
  EXPECT_EQ(iniFind(lines, u"OTRA", u"cartera"), u"2");
  EXPECT_EQ(iniFind(lines, partida, u"Final"), u"7");
  EXPECT_EQ(iniFind(lines, partida, u"Vacio"), u"");
  EXPECT_EQ(iniFind(lines, partida, u"sin igual"), std::nullopt);
  EXPECT_EQ(iniFind(lines, partida, u"Historia06"), std::nullopt);
  EXPECT_EQ(iniFind(lines, u"Nada", u"Cartera"), std::nullopt);
}

TEST(IniFormat, IntegersAreSignedDecimalsHeldToTheInt32Range) {
  constexpr std::int32_t most = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t least = std::numeric_limits<std::int32_t>::min();
  const struct {
    std::u16string_view text;
    std::int32_t value;
  } cases[] = {
      {u"12", 12},         {u" -2", -2},        {u"+7", 7},        {u"12abc", 12},
      {u"abc", 0},         {u"", 0},            {u"-", 0},         {u"999999999", 999999999},
      {u"2147483647", most}, {u"2147483648", most}, {u"99999999999999999999", most},
      {u"-2147483648", least}, {u"-99999999999", least}, {u"1 2", 1},
  };
  for (const auto& c : cases) EXPECT_EQ(iniInteger(c.text), c.value) << std::string(c.text.begin(), c.text.end());
}

TEST(IniFormat, SectionReplacementKeepsTheRestOfTheFile) {
  const IniLines entries = iniEntries(std::u16string_view(u"Cartera=5\0Final=1\0\0Ignorado=2\0", 29));
  EXPECT_THAT(entries, ElementsAre(u"Cartera=5", u"Final=1"));

  EXPECT_THAT(iniReplaceSection({}, partida, entries), ElementsAre(u"[Partida]", u"Cartera=5", u"Final=1"));
  EXPECT_THAT(iniReplaceSection({u"; nota", u"[Otra]", u"x=1"}, partida, entries),
              ElementsAre(u"; nota", u"[Otra]", u"x=1", u"", u"[Partida]", u"Cartera=5", u"Final=1"));
  EXPECT_THAT(iniReplaceSection({u"[partida]", u"Viejo=9", u"Cartera=1", u"", u"[Otra]", u"x=1", u"[Partida]", u"y=2"},
                                partida, entries),
              ElementsAre(u"[partida]", u"Cartera=5", u"Final=1", u"", u"[Otra]", u"x=1", u"[Partida]", u"y=2"));
}

TEST(IniFormat, SettingOneKeyKeepsEverythingElse) {
  EXPECT_THAT(iniSetKey({}, u"Video", u"Quality", u"high"), ElementsAre(u"[Video]", u"Quality=high"));
  EXPECT_THAT(iniSetKey({u"[Video]", u"Monitor=2", u" QUALITY = low", u"Quality=medium", u"", u"[Otra]"}, u"video",
                        u"Quality", u"high"),
              ElementsAre(u"[Video]", u"Monitor=2", u"Quality=high", u"Quality=medium", u"", u"[Otra]"));
  EXPECT_THAT(iniSetKey({u"[Video]", u"Monitor=2", u"", u"[Otra]", u"Fullscreen=0"}, u"Video", u"Fullscreen", u"1"),
              ElementsAre(u"[Video]", u"Monitor=2", u"Fullscreen=1", u"", u"[Otra]", u"Fullscreen=0"));
  EXPECT_THAT(iniSetKey({u"[Otra]", u"x=1"}, u"Video", u"Fullscreen", u"1"),
              ElementsAre(u"[Otra]", u"x=1", u"", u"[Video]", u"Fullscreen=1"));
}

// A private folder per test.
class IniFile : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "mq-ini-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    file = folder / "partida-native.ini";
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  std::string read() const {
    std::ifstream stream(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
  }
  void write(const std::string& bytes) const { std::ofstream(file, std::ios::binary) << bytes; }

  std::filesystem::path folder, file;
};

TEST_F(IniFile, MissingFilesKeysAndEmptyValuesGiveTheFallback) {
  EXPECT_EQ(iniReadInt(file, partida, u"Cartera", 7), 7);
  write("[Partida]\r\nCartera=\r\nFinal=x\r\nPrologo=2\r\n");
  EXPECT_EQ(iniReadInt(file, partida, u"Cartera", 7), 7);
  EXPECT_EQ(iniReadInt(file, partida, u"Apertura", 7), 7);
  EXPECT_EQ(iniReadInt(file, partida, u"Final", 7), 0);
  EXPECT_EQ(iniReadInt(file, partida, u"Prologo", 7), 2);
  EXPECT_EQ(iniReadInt(folder, partida, u"Prologo", 7), 7);  // a folder is no file
}

TEST_F(IniFile, WritingReplacesOneSectionAndReadsBack) {
  write("[Otra]\nclave=texto\n[Partida]\nViejo=1\nCartera=9\n");
  ASSERT_TRUE(iniWriteSection(file, partida, std::u16string_view(u"Cartera=12\0Final=1\0\0", 21)));
  EXPECT_EQ(read(), "[Otra]\r\nclave=texto\r\n[Partida]\r\nCartera=12\r\nFinal=1\r\n");
  EXPECT_EQ(iniReadInt(file, partida, u"Cartera", 0), 12);
  EXPECT_EQ(iniReadInt(file, partida, u"Viejo", -1), -1);

  std::filesystem::remove(file);
  ASSERT_TRUE(iniWriteSection(file, partida, std::u16string_view(u"Cartera=3\0\0", 11)));
  EXPECT_EQ(read(), "[Partida]\r\nCartera=3\r\n");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);  // no temporary left
}

// The temporary file beside the INI is always a new file, under either of the names it may have
// (a fixed one for a file that gets its name only at the end, one with the process number where
// the file system has no such files): a link planted there is not written through, and a
// temporary an ended run left behind does not stop the save.
TEST_F(IniFile, TheTemporaryFileIsNeverOneThatWasThere) {
  const std::filesystem::path temporaries[] = {
      folder / "partida-native.ini.tmp", folder / ("partida-native.ini." + std::to_string(getpid()) + ".tmp")};
  const std::filesystem::path victim = folder / "ajeno.txt";
  std::ofstream(victim) << "ajeno";
  for (const auto& temporary : temporaries) std::filesystem::create_symlink(victim, temporary);
  ASSERT_TRUE(iniWriteSection(file, partida, std::u16string_view(u"Cartera=3\0\0", 11)));
  EXPECT_EQ(read(), "[Partida]\r\nCartera=3\r\n");
  EXPECT_FALSE(std::filesystem::is_symlink(file));
  std::ifstream victimStream(victim);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(victimStream), {}), "ajeno");

  for (const auto& temporary : temporaries) {
    std::filesystem::remove(temporary);
    std::ofstream(temporary) << "resto de una partida anterior";
  }
  ASSERT_TRUE(iniWriteSection(file, partida, std::u16string_view(u"Cartera=4\0\0", 11)));
  EXPECT_EQ(read(), "[Partida]\r\nCartera=4\r\n");
}

TEST_F(IniFile, AFailedWriteKeepsTheOldFile) {
  const std::string old = "[Partida]\r\nCartera=12\r\nPrologo=3\r\n";
  write(old);
  // A file-size limit below the new content makes the write itself fail half-way.
  const auto previousHandler = signal(SIGXFSZ, SIG_IGN);
  rlimit previous{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
  rlimit small = previous;
  small.rlim_cur = 16;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const bool written = iniWriteSection(file, partida, std::u16string_view(u"Cartera=99\0Prologo=1\0\0", 22));
  setrlimit(RLIMIT_FSIZE, &previous);
  signal(SIGXFSZ, previousHandler);

  EXPECT_FALSE(written);
  EXPECT_EQ(read(), old);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);  // temporary removed
  EXPECT_FALSE(iniWriteSection(folder / "falta" / "partida.ini", partida, std::u16string_view(u"a=1\0\0", 5)));
}

}  // namespace
