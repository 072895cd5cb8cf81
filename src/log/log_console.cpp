// The console's list of recent entries.

#include <algorithm>
#include <cstdio>

#include "log/log.h"
#include "log/log_time.h"
#include "shell/shell.h"

namespace {

// Splits text at line breaks and keeps each piece as a timed entry in a bounded list, where a full
// list drops its oldest entry first.
constexpr std::size_t entryUnits = 380;

std::u16string consoleTimeText() {
  const auto time = localClockTime();
  if (!time) return u"--:--:--";
  char text[16];
  std::snprintf(text, sizeof text, "%02u:%02u:%02u", time->hours, time->minutes, time->seconds);
  return std::u16string(text, text + 8);
}

void appendEntry(TextPanels& panels, std::int32_t level, std::u16string_view piece) {
  if (panels.consoleEntries.size() >= consoleCapacity) panels.consoleEntries.pop_front();
  panels.consoleEntries.push_back({level, consoleTimeText(), std::u16string(piece.substr(0, entryUnits))});
  // A reader who scrolled back keeps seeing the same lines while new ones arrive.
  if (panels.consoleScroll != 0) panels.consoleScroll = std::min(panels.consoleScroll + 1, consoleScrollLimit(panels));
}

}  // namespace

int consoleScrollLimit(const TextPanels& panels) {
  // Counted in signed ints, since a short list would wrap in unsigned arithmetic: 10 entries give
  // -6, raised to 0, while 20 give 4.
  return std::max(0, static_cast<int>(panels.consoleEntries.size()) - consoleVisibleRows);
}

void logToConsole(TextPanels& panels, std::int32_t level, std::u16string_view text) {
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find_first_of(u"\r\n", start);
    if (end == std::u16string_view::npos) end = text.size();
    // Empty pieces are skipped, so a carriage return followed by a line feed adds no blank entry.
    if (end > start) appendEntry(panels, level, text.substr(start, end - start));
    start = end + 1;
  }
}
