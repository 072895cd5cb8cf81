#pragma once
// The diagnostics log: one line per event in "juego.log" and the console's list of recent entries.
// Logging never fails visibly: whatever goes wrong drops the line.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

struct TextPanels;

enum LogLevel : std::int32_t { logInformation = 0, logWarning = 1, logError = 2 };

// One line of the diagnostics console, oldest first in TextPanels::consoleEntries.
struct ConsoleEntry {
  std::int32_t level = logInformation;
  std::u16string timeText;  // "HH:MM:SS", or "--:--:--" when the local time is unknown
  std::u16string text;      // at most 380 code units
};

constexpr std::size_t consoleCapacity = 320;
constexpr int consoleVisibleRows = 16;

// The game's own folder for log, save and launcher files: "Tornavel/Marvessa Quentos" under the
// local application-data folder (the platform's folderLocalData), or nothing without one.
std::optional<std::filesystem::path> gameDataFolder(const std::optional<std::filesystem::path>& localData);
// Names the folder that "juego.log" is written in: set once at start-up by each program (its
// game data folder) and by tests; until then, or when it is nothing, file lines are dropped.
void logSetFolder(std::optional<std::filesystem::path> folder);
// Full path of "juego.log", or empty.
std::filesystem::path logPath();
// Appends one line to the file (rotating it first when it grew past 256 KiB).
void logToFile(std::int32_t level, std::u16string_view text);
// Adds one console entry per non-empty line of the text.
void logToConsole(TextPanels& panels, std::int32_t level, std::u16string_view text);
// The usual call: file and console with the same level and text.
void logEvent(TextPanels& panels, std::int32_t level, std::u16string_view text);
// Shows the tail of the previous run's file in the console, each line marked "[Anterior] ".
void importPreviousLog(TextPanels& panels);
// Largest console scroll offset for the current number of entries.
int consoleScrollLimit(const TextPanels& panels);
