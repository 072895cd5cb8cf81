// The chat line and its commands: the input as UTF-16LE units, each U+0000 ending one typed line
// that is sent as Enter sends it.

#include <stdlib.h>

#include <string>

#include "fuzz.h"
#include "shell/shell.h"
#include "story/story.h"

namespace {

// After each line sent.
void requireSent(const TextPanels& panels) {
  require(panels.chatLines.size() <= 64 && panels.chatHistory.size() <= 32, "chat and history keep their capacity");
  require(panels.chatHistoryIndex == panels.chatHistory.size() && panels.chatInput.empty() && panels.chatCaret == 0,
          "sending leaves an empty line at the end of the history");
  require(panels.consoleEntries.size() <= consoleCapacity, "the console keeps its capacity");
}

// After all lines of an input (the whole lists are long to walk after every line).
void requireLists(const TextPanels& panels) {
  for (std::size_t i = 1; i < panels.chatHistory.size(); ++i)
    require(panels.chatHistory[i] != panels.chatHistory[i - 1], "the history never holds one line twice in a row");
  for (const ConsoleEntry& entry : panels.consoleEntries) require(entry.text.size() <= 380, "console entries are short");
  for (const ChatLine& line : panels.chatLines)
    require(line.isSystem || (!line.text.empty() && line.text.front() != u' ' && line.text.back() != u' '),
            "the player's lines are trimmed and not empty");
}

}  // namespace

// A fixed time zone spares the C library a look at /etc/localtime for every console line.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("TZ", "UTC0", 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static TextPanels panels;
  panels.chatLines.clear();
  panels.chatHistory.clear();
  panels.consoleEntries.clear();
  panels.chatHistoryIndex = 0;
  panels.panelMode = PanelMode::chat;
  std::u16string typed;
  for (std::size_t i = 0; i + 1 < size; i += 2) {
    const char16_t unit = char16_t(data[i] | data[i + 1] << 8);
    if (unit != 0) {
      typed.push_back(unit);
      continue;
    }
    panels.chatInput = typed;
    panels.chatCaret = typed.size();
    sendChatLine(panels);
    requireSent(panels);
    typed.clear();
  }
  requireLists(panels);
  return 0;
}
