// The console's list of recent entries.

#include <algorithm>
#include <cstdio>

#include "log/log.h"
#include "log/log_time.h"
#include "shell/game.h"

namespace {

constexpr std::size_t entryUnits = 380;

std::u16string consoleTimeText() {
  const auto time = localClockTime();
  if (!time) return u"--:--:--";
  char text[16];
  std::snprintf(text, sizeof text, "%02u:%02u:%02u", time->hours, time->minutes, time->seconds);
  return std::u16string(text, text + 8);
}

void appendEntry(Game& game, std::int32_t level, std::u16string_view piece) {
  if (game.panels.consoleEntries.size() >= consoleCapacity) game.panels.consoleEntries.pop_front();
  game.panels.consoleEntries.push_back({level, consoleTimeText(), std::u16string(piece.substr(0, entryUnits))});
  // A reader who scrolled back keeps seeing the same lines while new ones arrive.
  if (game.panels.consoleScroll != 0) game.panels.consoleScroll = std::min(game.panels.consoleScroll + 1, consoleScrollLimit(game));
}

}  // namespace

int consoleScrollLimit(const Game& game) {
  return std::max(0, static_cast<int>(game.panels.consoleEntries.size()) - consoleVisibleRows);
}

void logToConsole(Game& game, std::int32_t level, std::u16string_view text) {
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find_first_of(u"\r\n", start);
    if (end == std::u16string_view::npos) end = text.size();
    if (end > start) appendEntry(game, level, text.substr(start, end - start));
    start = end + 1;
  }
}
