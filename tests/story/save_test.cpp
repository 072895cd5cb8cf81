// The save file: exact content written, every reading rule, and saving without a folder or with
// a folder that cannot take the file.

#include <gtest/gtest.h>

#include "../log/log_folder.h"
#include "shell/game.h"
#include "story/story.h"

namespace {

// The tests call saveProgress and loadProgress directly on the fixture's Game and compare the
// bytes on disk, with no window or update involved.
class SaveFile : public LogFolder {
 protected:
  void SetUp() override {
    LogFolder::SetUp();
    std::filesystem::create_directories(folder);  // as start-up leaves it
    game.savePath = folder / "partida-native.ini";
  }
  // Puts the given bytes on disk and reads them into the progress already held in game, so callers
  // that try several files reset game first.
  void load(const std::string& bytes) {
    write(game.savePath, bytes);
    loadProgress(game.progress, game.savePath);
  }

  Game game;
};

TEST_F(SaveFile, SavedProgressComesBackAfterARestart) {
  game.progress.money = 250;
  game.progress.openingSeen = game.progress.prologueDone = game.progress.prologueEndingSeen = true;
  game.progress.jobStage = 1;  // a delivery job under way after the prologue
  game.progress.chapterStep = 4;
  ASSERT_TRUE(saveProgress(game.progress, game.savePath, game.panels));
  // Prologo is 3 although jobStage is 1: once the prologue is done, the file records only that,
  // and the stage of a delivery job is left out. That is why the reload below gives stage 3.
  EXPECT_EQ(read(game.savePath),
            "[Partida]\r\nCartera=250\r\nApertura=1\r\nPrologo=3\r\nFinal=1\r\nHistoria06=4\r\n");

  // A second Game starts from defaults, so the values found in it can only have come from the
  // file.
  Game restarted;
  restarted.savePath = game.savePath;
  loadProgress(restarted.progress, restarted.savePath);
  EXPECT_EQ(restarted.progress.money, 250);
  EXPECT_EQ(restarted.progress.jobStage, 3);  // the job does not survive the restart
  EXPECT_TRUE(restarted.progress.prologueDone);
  EXPECT_TRUE(restarted.progress.openingSeen);
  EXPECT_TRUE(restarted.progress.prologueEndingSeen);
  EXPECT_EQ(restarted.progress.chapterStep, 4);
  EXPECT_TRUE(game.panels.consoleEntries.empty());
}

TEST_F(SaveFile, DuringThePrologueTheStageIsWritten) {
  game.progress.openingSeen = true;
  game.progress.jobStage = 2;
  ASSERT_TRUE(saveProgress(game.progress, game.savePath, game.panels));
  // While prologueDone is false, the stage itself is written, here 2.
  EXPECT_EQ(read(game.savePath),
            "[Partida]\r\nCartera=0\r\nApertura=1\r\nPrologo=2\r\nFinal=0\r\nHistoria06=0\r\n");
  Game restarted;
  restarted.savePath = game.savePath;
  loadProgress(restarted.progress, restarted.savePath);
  EXPECT_EQ(restarted.progress.jobStage, 2);
  EXPECT_FALSE(restarted.progress.prologueDone);
  // The file holds no position, so the place to resume has to follow from the loaded stage.
  returnToCheckpoint(restarted);
  EXPECT_FLOAT_EQ(restarted.player.playerPos.x, 125.2f);  // beside the service post
  EXPECT_FLOAT_EQ(restarted.player.playerPos.z, -60);
}

TEST_F(SaveFile, ReadingClampsAndReadsTheStoryOnlyAfterThePrologue) {
  // Numbers are clamped to their range: Prologo to 0..3, Cartera to 0..100,000,000 and Historia06
  // to 0..6. So Prologo=7 gives stage 3, Cartera=-40 gives 0 and Historia06=9 gives step 6.
  struct Case {
    // The last row shows that section and key names match in any case, and that spaces and quotes
    // around a value are dropped.
    const char* file;
    std::int32_t money, jobStage;
    // A stage above 0 implies that the opening was seen: Prologo=1 with Apertura=0 still gives
    // true. Flags accept other non-zero numbers, as Apertura=5 and Final=2 show.
    bool prologueDone, openingSeen, endingSeen;
    // Final and Historia06 count only once Prologo is 3: with Prologo=2, a step of 4 is read as 0.
    std::int32_t chapterStep;
  } cases[] = {
      {"[Partida]\nPrologo=7\n", 0, 3, true, true, false, 0},
      {"[Partida]\nPrologo=-2\n", 0, 0, false, false, false, 0},
      {"[Partida]\nPrologo=-2\nApertura=5\n", 0, 0, false, true, false, 0},
      {"[Partida]\nPrologo=1\nApertura=0\n", 0, 1, false, true, false, 0},
      {"[Partida]\nCartera=999999999\n", 100'000'000, 0, false, false, false, 0},
      {"[Partida]\nCartera=-40\n", 0, 0, false, false, false, 0},
      {"[Partida]\nCartera=77\nPrologo=2\nFinal=1\nHistoria06=4\n", 77, 2, false, true, false, 0},
      {"[Partida]\nPrologo=3\nFinal=2\nHistoria06=9\n", 0, 3, true, true, true, 6},
      {"[Partida]\nPrologo=3\nFinal=0\nHistoria06=-1\n", 0, 3, true, true, false, 0},
      {"[partida]\r\n cartera = 12 \r\nPROLOGO=\"3\"\r\n", 12, 3, true, true, false, 0},
  };
  for (const Case& c : cases) {
    // Without a fresh Game a value from the previous row could hide a key that was not read. The
    // reset also drops the save path, so it is set again.
    game = Game{};
    game.savePath = folder / "partida-native.ini";
    load(c.file);
    EXPECT_EQ(game.progress.money, c.money) << c.file;
    EXPECT_EQ(game.progress.jobStage, c.jobStage) << c.file;
    EXPECT_EQ(game.progress.prologueDone, c.prologueDone) << c.file;
    EXPECT_EQ(game.progress.openingSeen, c.openingSeen) << c.file;
    EXPECT_EQ(game.progress.prologueEndingSeen, c.endingSeen) << c.file;
    EXPECT_EQ(game.progress.chapterStep, c.chapterStep) << c.file;
  }
}

TEST_F(SaveFile, MissingOrMalformedFilesStartFresh) {
  // Each of these must give the same progress as having no save at all, with no partial result
  // such as money 50 from a key outside its section.
  const char* files[] = {
      "",
      "Cartera=50\nPrologo=3\n",                   // no section
      "[Otra]\nCartera=50\nPrologo=3\n",           // another section
      "[Partida\nCartera=abc\nPrologo=tres\n",     // unclosed header, words for numbers
      "\x01\xFF\xFE basura \x80\x81\n=\n[]\n",  // not text at all
  };
  for (const char* file : files) {
    game = Game{};
    game.savePath = folder / "partida-native.ini";
    load(file);
    EXPECT_EQ(game.progress.money, 0) << file;
    EXPECT_EQ(game.progress.jobStage, 0) << file;
    EXPECT_FALSE(game.progress.openingSeen) << file;
    EXPECT_FALSE(game.progress.prologueDone) << file;
  }
  // The path stays set while the file is gone, as on a first start.
  std::filesystem::remove(game.savePath);
  loadProgress(game.progress, game.savePath);
  EXPECT_EQ(game.progress.jobStage, 0);
  EXPECT_FALSE(game.progress.openingSeen);
}

TEST_F(SaveFile, SavingReplacesTheWholeSectionAndKeepsOthers) {
  // Truco is a key the game does not write: it must vanish with the old section, while the section
  // after it survives.
  write(game.savePath, "[Partida]\nCartera=5\nTruco=1\n\n[Ajustes]\nVolumen=8\n");
  game.progress.money = 6;
  ASSERT_TRUE(saveProgress(game.progress, game.savePath, game.panels));
  // Windows' private-profile functions drop the blank line between sections; the rest is the same.
  std::string text = read(game.savePath);
  // Erasing two characters removes one line break and leaves the other to end the line. Searching
  // again after each erase collapses longer runs of blank lines too.
  for (std::size_t blank; (blank = text.find("\r\n\r\n")) != std::string::npos;) text.erase(blank, 2);
  EXPECT_EQ(text,
            "[Partida]\r\nCartera=6\r\nApertura=0\r\nPrologo=0\r\nFinal=0\r\nHistoria06=0\r\n"
            "[Ajustes]\r\nVolumen=8\r\n");
}

TEST_F(SaveFile, WithoutAFolderNothingIsReadOrWrittenOrLogged) {
  // A readable save lies in the folder, so reading it despite the empty path would show up as
  // money 50.
  write(folder / "partida-native.ini", "[Partida]\nCartera=50\nPrologo=3\n");
  game.savePath.clear();
  loadProgress(game.progress, game.savePath);
  EXPECT_EQ(game.progress.money, 0);
  EXPECT_FALSE(game.progress.prologueDone);
  // An empty path makes the save return false silently, unlike the failed write in the next test,
  // which is logged.
  EXPECT_FALSE(saveProgress(game.progress, game.savePath, game.panels));
  EXPECT_TRUE(game.panels.consoleEntries.empty());
  EXPECT_FALSE(std::filesystem::exists(folder / "juego.log"));
}

TEST_F(SaveFile, AFailedWriteIsLoggedAsAnErrorAndTheGameGoesOn) {
  // The folder "falta" is not created here, and saving does not create it, so the write fails.
  game.savePath = folder / "falta" / "partida-native.ini";
  game.progress.money = 12;
  EXPECT_FALSE(saveProgress(game.progress, game.savePath, game.panels));
  ASSERT_EQ(game.panels.consoleEntries.size(), 1u);
  EXPECT_EQ(game.panels.consoleEntries[0].level, logError);
  EXPECT_EQ(game.panels.consoleEntries[0].text, u"No se pudo escribir el punto de guardado.");
  // The same message goes to the console and to the log file, where the line starts with the level
  // letter.
  const std::string log = read(folder / "juego.log");
  EXPECT_EQ(log.substr(0, 2), "E ");
  EXPECT_NE(log.find("No se pudo escribir el punto de guardado.\n"), std::string::npos);
  EXPECT_EQ(game.progress.money, 12);
}

}  // namespace
