/*
 * Checks how quality and fullscreen travel between a LauncherState and Launcher.ini. loadSettings
 * fills the state and remembers the file's path, and activate changes a value and saves it, so
 * nothing reaches the disk unless loadSettings found a usable folder first. Results are compared
 * as raw bytes, or through the ini reader where the layout may differ between systems. The last
 * test needs no file: it turns a state straight into the game's switches.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "launcher/launcher.h"
#include "platform/ini.h"
#include "temp_folder.h"

namespace {

// Binary mode keeps "\r\n" as it is on disk, so the line endings are part of each comparison.
std::string fileText(const std::filesystem::path& file) {
  std::ifstream stream(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

void writeFile(const std::filesystem::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
}

TEST(LauncherSettings, SavedSettingsComeBackInANewLauncher) {
  TempFolder temp;
  const auto data = temp.path / "Tornavel" / "Marvessa Quentos";
  LauncherState first;
  loadSettings(first, data);  // makes the missing folders
  ASSERT_EQ(first.settingsPath, data / "Launcher.ini");
  // Controls 1 to 3 are the quality options and stand for quality 0 to 2, so control 3 saves
  // "high".
  activate(first, 3);
  activate(first, controlFullscreen);
  EXPECT_EQ(fileText(first.settingsPath), "[Video]\r\nQuality=high\r\nFullscreen=1\r\n");

  LauncherState second;
  loadSettings(second, data);
  EXPECT_EQ(second.quality, 2);
  EXPECT_TRUE(second.fullscreen);
}

struct FileCase {
  const char* text;
  std::int32_t quality;
  bool fullscreen;
};

// Anything not recognised leaves the defaults, medium (1) and windowed: an unknown word, a wrong
// section or an empty file. Quality words are compared with their case, while any non-zero
// Fullscreen, such as 7, counts as on.
TEST(LauncherSettings, ValuesAreReadExactlyWithDefaults) {
  const FileCase cases[] = {
      {"[Video]\r\nQuality=low\r\nFullscreen=0\r\n", 0, false},
      {"[Video]\r\nQuality=HIGH\r\nFullscreen=7\r\n", 1, true},  // capitals keep medium
      {"[Video]\r\nQuality=ultra\r\n", 1, false},
      {"[Other]\r\nQuality=high\r\nFullscreen=1\r\n", 1, false},
      {"", 1, false},
  };
  for (const FileCase& c : cases) {
    TempFolder temp;
    writeFile(temp.path / "Launcher.ini", c.text);
    LauncherState state;
    loadSettings(state, temp.path);
    EXPECT_EQ(state.quality, c.quality) << c.text;
    EXPECT_EQ(state.fullscreen, c.fullscreen) << c.text;
  }
}

TEST(LauncherSettings, FullscreenSevenIsRewrittenAsOne) {
  TempFolder temp;
  writeFile(temp.path / "Launcher.ini", "[Video]\r\nQuality=low\r\nFullscreen=7\r\n");
  LauncherState state;
  loadSettings(state, temp.path);
  // Low is already selected, yet activating it saves both keys, and the 7 that was read as "on"
  // goes back as 1.
  activate(state, 1);
  EXPECT_EQ(fileText(state.settingsPath), "[Video]\r\nQuality=low\r\nFullscreen=1\r\n");
}

// Each of the two keys is written on its own: other keys of "Video" and other sections stay.
TEST(LauncherSettings, SavingKeepsTheOtherKeysOfVideo) {
  TempFolder temp;
  // The key is spelt "quality" here and only fullscreen is changed below. Finding "low" afterwards
  // shows that the key was matched without regard to case, since a missed key would have been
  // saved as medium.
  writeFile(temp.path / "Launcher.ini",
            "; mis ajustes\r\n[Video]\r\nMonitor=2\r\nquality=low\r\n\r\n[Audio]\r\nVolumen=80\r\n");
  LauncherState state;
  loadSettings(state, temp.path);
  activate(state, controlFullscreen);
  // Read back through the platform's own reader: each system lays the lines out its own way.
  EXPECT_EQ(iniReadInt(state.settingsPath, u"Video", u"Monitor", 0), 2);
  EXPECT_EQ(iniReadText(state.settingsPath, u"Video", u"Quality", u""), u"low");
  EXPECT_EQ(iniReadInt(state.settingsPath, u"Video", u"Fullscreen", 0), 1);
  EXPECT_EQ(iniReadInt(state.settingsPath, u"Audio", u"Volumen", 0), 80);
  // rfind with position 0 can match only at the start, so this asks whether the comment is still
  // the first line.
  EXPECT_EQ(fileText(state.settingsPath).rfind("; mis ajustes\r\n", 0), 0u);
}

TEST(LauncherSettings, WithoutAFolderSettingsLiveOnlyInMemory) {
  TempFolder temp;
  writeFile(temp.path / "blocker", "x");  // a file where the folder should be
  // Two ways to have no folder: none is given, or it cannot be created because a plain file stands
  // in its path. Both must leave settingsPath empty and the controls working as usual.
  for (const auto& folder : {std::optional<std::filesystem::path>(), std::optional(temp.path / "blocker" / "sub")}) {
    LauncherState state;
    loadSettings(state, folder);
    EXPECT_TRUE(state.settingsPath.empty());
    activate(state, 1);
    EXPECT_EQ(state.quality, 0);
    EXPECT_EQ(state.statusText, u"Ajustes guardados");
  }
}

TEST(LauncherSettings, SwitchesFollowTheSettings) {
  LauncherState state;
  state.quality = 1;
  state.fullscreen = true;
  EXPECT_EQ(gameArguments(state), (std::vector<std::u16string>{u"--quality=medium", u"--fullscreen"}));
  state.quality = 0;
  state.fullscreen = false;
  EXPECT_EQ(gameArguments(state), (std::vector<std::u16string>{u"--quality=low"}));
  state.quality = 2;
  EXPECT_EQ(gameArguments(state), (std::vector<std::u16string>{u"--quality=high"}));
}

}  // namespace
