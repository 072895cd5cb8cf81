// "juego.log": append one line per event with its time, keep one older generation.

#include <cstdio>
#include <ctime>
#include <fstream>
#include <system_error>
#include <utility>

#include "log/log.h"
#include "log/log_time.h"
#include "text/utf.h"

// ----------------------------------------------------------------------------------------------
// "juego.log": append one line per event, keep one older generation.

namespace {

// Appends events to a log file that is opened anew for each line, and supplies the local time the
// log uses. The target folder comes from logSetFolder; while none is set, logPath is empty and
// logToFile returns at once. Otherwise it makes the folder, rotates a large file, flattens and
// converts the text, then writes it behind a level and time prefix.
constexpr std::uintmax_t rotationBytes = 262144;
constexpr std::size_t fileLineUnits = 1500;

void rotateIfLarge(const std::filesystem::path& path) {
  std::error_code error;
  // A missing file sets the error, so a first run has nothing to rotate; a file of exactly 262144
  // bytes still stays.
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error || size <= rotationBytes) return;
  // Replaces an earlier file of that name; if the rename fails, the current file stays and keeps
  // growing.
  std::filesystem::rename(path, path.parent_path() / "juego-anterior.log", error);
}

// The one piece of state the log keeps for the whole process: where its file goes.
std::optional<std::filesystem::path>& logFolder() {
  static std::optional<std::filesystem::path> folder;
  return folder;
}

char levelLetter(std::int32_t level) {
  if (level == logError) return 'E';
  if (level == logWarning) return 'W';
  return 'I';
}

}  // namespace

std::optional<std::filesystem::path> gameDataFolder(const std::optional<std::filesystem::path>& localData) {
  if (!localData) return std::nullopt;
  return *localData / "Tornavel" / "Marvessa Quentos";
}

void logSetFolder(std::optional<std::filesystem::path> folder) { logFolder() = std::move(folder); }

std::filesystem::path logPath() {
  const auto& folder = logFolder();
  return folder ? *folder / "juego.log" : std::filesystem::path();
}

void logToFile(std::int32_t level, std::u16string_view text) {
  const std::filesystem::path path = logPath();
  if (path.empty()) return;
  std::error_code error;
  std::filesystem::create_directories(path.parent_path(), error);
  if (error) return;
  rotateIfLarge(path);

  std::u16string line(text.substr(0, fileLineUnits));
  // An event must stay on one line, because lastLines splits the file at line feeds.
  for (char16_t& unit : line)
    if (unit == u'\r' || unit == u'\n') unit = u' ';
  const std::string utf8 = utf8FromUtf16(line);
  if (utf8.empty()) return;

  // An unknown time is written as 00:00:00, which keeps the prefix at its fixed width.
  const LocalClockTime time = localClockTime().value_or(LocalClockTime{});
  char prefix[32];
  // importPreviousLog relies on this layout: the level letter first, then one space, as in "E
  // 14:05:09 ".
  std::snprintf(prefix, sizeof prefix, "%c %02u:%02u:%02u ", levelLetter(level), time.hours, time.minutes,
                time.seconds);
  std::ofstream file(path, std::ios::binary | std::ios::app);
  if (!file) return;
  file << prefix << utf8 << '\n';
}

void logEvent(TextPanels& panels, std::int32_t level, std::u16string_view text) {
  logToConsole(panels, level, text);
  logToFile(level, text);
}

// ----------------------------------------------------------------------------------------------
// The local time of day each line starts with.

std::optional<LocalClockTime> localClockTime() {
  const std::time_t now = std::time(nullptr);
  const std::tm* local = std::localtime(&now);
  if (now == static_cast<std::time_t>(-1) || local == nullptr) return std::nullopt;
  return LocalClockTime{static_cast<unsigned>(local->tm_hour), static_cast<unsigned>(local->tm_min),
                        static_cast<unsigned>(local->tm_sec)};
}
