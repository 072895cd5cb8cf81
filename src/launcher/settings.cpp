/*
 * Keeps the launcher's quality and full-screen choices in an INI file and turns the same choices
 * into the game's command line. loadSettings decides the path; while it is empty, saveSettings
 * does nothing. The quality is an index into one name table used for reading, writing and
 * arguments, so it must stay between 0 and 2.
 */
#include <system_error>

#include "launcher/launcher.h"
#include "platform/ini.h"

namespace {

// These names are stored in players' files, so renaming one makes the old value unrecognised.
constexpr std::array<std::u16string_view, 3> qualityNames = {u"low", u"medium", u"high"};

}  // namespace

void loadSettings(LauncherState& state, const std::optional<std::filesystem::path>& dataFolder) {
  state.settingsPath.clear();
  if (!dataFolder) return;
  std::error_code error;
  // A folder that already exists is no error here.
  std::filesystem::create_directories(*dataFolder, error);
  if (error || !std::filesystem::is_directory(*dataFolder, error)) return;
  state.settingsPath = *dataFolder / "Launcher.ini";
  // The value is compared exactly, so "HIGH" keeps the default.
  const std::u16string quality = iniReadText(state.settingsPath, u"Video", u"Quality", u"medium");
  for (std::size_t index = 0; index < qualityNames.size(); ++index) {
    if (quality == qualityNames[index]) {
      state.quality = std::int32_t(index);
      break;
    }
  }
  state.fullscreen = iniReadInt(state.settingsPath, u"Video", u"Fullscreen", 0) != 0;
}

// Key by key, so that any other key a player or a tool keeps in "Video" stays.
void saveSettings(const LauncherState& state) {
  if (state.settingsPath.empty()) return;
  iniWriteText(state.settingsPath, u"Video", u"Quality", qualityNames[std::size_t(state.quality)]);
  iniWriteText(state.settingsPath, u"Video", u"Fullscreen", state.fullscreen ? u"1" : u"0");
}

// Quality 2 with full screen gives "--quality=high" and "--fullscreen"; without full screen the
// second argument is absent.
std::vector<std::u16string> gameArguments(const LauncherState& state) {
  std::vector<std::u16string> arguments{u"--quality=" + std::u16string(qualityNames[std::size_t(state.quality)])};
  if (state.fullscreen) arguments.emplace_back(u"--fullscreen");
  return arguments;
}
