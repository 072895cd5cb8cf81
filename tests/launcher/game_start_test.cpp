// Start and watch with a stand-in game: a small script that records its folder and switches and
// ends with a chosen code.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include <unistd.h>

#include "launcher/launcher.h"
#include "temp_folder.h"

namespace {

// What the launcher asked of its host, counted so that a test can also prove a call did not
// happen. The field timerWorks runs the other way: it is the answer startTimer gives, and a test
// sets it to false to play a system that refuses the timer.
struct Recorder {
  int repaints = 0, timerStarts = 0, timerStops = 0;
  std::uint32_t period = 0;
  bool timerWorks = true;
};

// The callbacks hold the recorder by reference, so it has to outlive the returned state. The tests
// declare the recorder first, which destroys it last. Ticks do not arrive by themselves here,
// because startTimer only records the request, so a test has to call pollGame itself.
LauncherState launcherIn(const std::filesystem::path& folder, Recorder& recorder) {
  LauncherState state;
  state.launcherFolder = folder;
  state.host.repaint = [&recorder] { ++recorder.repaints; };
  state.host.startTimer = [&recorder](std::uint32_t period) {
    ++recorder.timerStarts;
    recorder.period = period;
    return recorder.timerWorks;
  };
  state.host.stopTimer = [&recorder] { ++recorder.timerStops; };
  return state;
}

// The script writes started.txt by a relative name, so finding that file in the test folder also
// proves which working directory the game was given. The shell's printf repeats its format for
// every argument, which puts the folder on the first line and each switch on a line of its own.
void writeGame(const std::filesystem::path& folder, int exitCode) {
  const auto program = folder / std::filesystem::path(gameProgramName());
  // The temporary stream closes the file at the end of this statement. Linux refuses to execute a
  // file that is still open for writing, so it must be closed before the launcher starts it.
  std::ofstream(program) << "#!/bin/sh\nprintf '%s\\n' \"$PWD\" \"$@\" > started.txt\nexit " << exitCode << "\n";
  std::filesystem::permissions(program, std::filesystem::perms::owner_all);
}

void writePack(const std::filesystem::path& folder) { std::ofstream(folder / "Marvessa Quentos.pak") << "pack"; }

std::string fileText(const std::filesystem::path& file) {
  std::ifstream stream(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

// The processes, ended ones not yet reaped included, whose parent is this test.
int childProcesses() {
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    // The program name stands in parentheses and may itself hold spaces or a ')', so the fields
    // are counted from the last one. From "12 (a) b) Z 7" this leaves "Z 7": the state, then the
    // parent. Entries without a readable stat file, such as a process that has just ended, are
    // skipped.
    if (!std::getline(stat, line) || line.rfind(')') == std::string::npos) continue;
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string state;
    long parent = 0;
    fields >> state >> parent;
    if (parent == long(getpid())) ++count;
  }
  return count;
}

// Timer ticks until the launcher sees the end (at most 10 s).
void pollUntilEnded(LauncherState& state) {
  for (int tick = 0; tick < 1000 && state.gameProcess; ++tick) {
    pollGame(state);
    if (state.gameProcess) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

// Runs the whole path from the play button to the final status, once per exit code, each time in a
// new folder so that started.txt can only come from that run.
TEST(LauncherGameStart, ExitCodesAreReported) {
  struct Case {
    int exitCode;
    std::u16string status;
    bool isError;
  };
  const Case cases[] = {
      {0, u"Todo listo para jugar", false},
      {1, u"El juego se cerró con un error (1). Revisa el cuadro de error del juego.", true},
      {3, u"El juego se cerró con un error (3). Revisa el cuadro de error del juego.", true},
  };
  for (const Case& c : cases) {
    TempFolder temp;
    writeGame(temp.path, c.exitCode);
    writePack(temp.path);
    Recorder recorder;
    LauncherState state = launcherIn(temp.path, recorder);
    state.quality = 2;
    state.fullscreen = true;
    activate(state, controlPlay);
    ASSERT_TRUE(state.gameProcess.has_value()) << state.statusText.size();
    EXPECT_EQ(state.statusText, u"Marvessa Quentos está en ejecución");
    EXPECT_EQ(recorder.period, 350u);
    activate(state, controlPlay);  // a second start while it runs does nothing
    // Still one timer start after two activations, so the second one did not launch another game.
    EXPECT_EQ(recorder.timerStarts, 1);

    pollUntilEnded(state);
    ASSERT_FALSE(state.gameProcess.has_value());
    EXPECT_EQ(recorder.timerStops, 1);
    EXPECT_EQ(state.statusText, c.status);
    EXPECT_EQ(state.statusIsError, c.isError);
    // Quality 2 becomes the "high" switch, and the switches follow the folder in the order they
    // were passed.
    EXPECT_EQ(fileText(temp.path / "started.txt"), temp.path.string() + "\n--quality=high\n--fullscreen\n");
  }
}

TEST(LauncherGameStart, CodesBeyondTheSignedRangeStayUnsigned) {
  // 0xC0000005 is 3221225477 unsigned, but would read -1073741819 if it passed through a signed
  // 32-bit integer.
  EXPECT_EQ(gameEndText(0xC0000005u),
            u"El juego se cerró con un error (3221225477). Revisa el cuadro de error del juego.");
}

TEST(LauncherGameStart, MissingFilesAreReportedAndNothingStarts) {
  const std::u16string missingGame =
      u"Falta " + gameProgramName() + u" en la carpeta del lanzador. Reinstala el juego.";
  const std::u16string missingPack = u"Falta Marvessa Quentos.pak. Conserva el paquete junto al juego.";
  struct Case {
    bool game, pack, packIsFolder;
    std::u16string status;
  };
  // In the third case the pack's name exists but belongs to a folder, which has to count as
  // missing: a plain existence check would let it through.
  const Case cases[] = {
      {false, true, false, missingGame},
      {true, false, false, missingPack},
      {true, false, true, missingPack},
  };
  for (const Case& c : cases) {
    TempFolder temp;
    if (c.game) writeGame(temp.path, 0);
    if (c.pack) writePack(temp.path);
    if (c.packIsFolder) std::filesystem::create_directory(temp.path / "Marvessa Quentos.pak");
    Recorder recorder;
    LauncherState state = launcherIn(temp.path, recorder);
    startGame(state);
    EXPECT_EQ(state.statusText, c.status);
    EXPECT_TRUE(state.statusIsError);
    EXPECT_GE(recorder.repaints, 1);
    EXPECT_FALSE(state.gameProcess.has_value());
    EXPECT_EQ(recorder.timerStarts, 0);
    EXPECT_FALSE(std::filesystem::exists(temp.path / "started.txt"));
  }
}

TEST(LauncherGameStart, AGameThatCannotRunShowsTheSystemError) {
  TempFolder temp;
  // Both files are present, so the missing-file checks pass and the error has to come from the
  // attempt to start the program.
  std::ofstream(temp.path / std::filesystem::path(gameProgramName())) << "not a program";  // not executable
  writePack(temp.path);
  Recorder recorder;
  LauncherState state = launcherIn(temp.path, recorder);
  startGame(state);
  EXPECT_TRUE(state.statusIsError);
  EXPECT_EQ(state.statusText, u"No se pudo abrir el juego. Error del sistema 13. Revisa la instalación.");  // EACCES
  EXPECT_FALSE(state.gameProcess.has_value());
}

TEST(LauncherGameStart, WithoutATimerTheGameRunsUnwatched) {
  TempFolder temp;
  writeGame(temp.path, 0);
  writePack(temp.path);
  Recorder recorder;
  // With no ticks nothing would ever call pollGame, so the launcher is expected to drop the handle
  // and not to claim that the game is still running.
  recorder.timerWorks = false;
  LauncherState state = launcherIn(temp.path, recorder);
  startGame(state);
  EXPECT_EQ(state.statusText, u"Juego iniciado");
  EXPECT_FALSE(state.statusIsError);
  EXPECT_FALSE(state.gameProcess.has_value());
  // Unwatched, it is still reaped once it ends: no zombie is left behind (at most 10 s).
  int children = -1;
  // The count starts at -1 so that the first pass always looks. It covers all children of the test
  // process, so a test that runs earlier must not leave one behind.
  for (int tick = 0; tick < 1000 && children != 0; ++tick) {
    children = childProcesses();
    if (children != 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(children, 0);
}

TEST(LauncherGameStart, SettingsChangesWhileRunningKeepTheStatus) {
  TempFolder temp;
  writeGame(temp.path, 0);
  writePack(temp.path);
  Recorder recorder;
  LauncherState state = launcherIn(temp.path, recorder);
  startGame(state);
  ASSERT_TRUE(state.gameProcess.has_value());
  // Starting the game repaints too, so only the difference from here on is checked.
  const int repaints = recorder.repaints;
  activate(state, 1);
  EXPECT_EQ(state.quality, 0);
  EXPECT_EQ(state.statusText, u"Marvessa Quentos está en ejecución");
  EXPECT_EQ(recorder.repaints, repaints + 1);
  pollUntilEnded(state);
  // Idle again: the option already selected still saves and says so.
  activate(state, 1);
  EXPECT_EQ(state.statusText, u"Ajustes guardados");
}

}  // namespace
