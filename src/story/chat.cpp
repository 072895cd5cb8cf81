// The local chat line and its commands.

#include <algorithm>

#include "log/log.h"
#include "shell/shell.h"
#include "story/story.h"

namespace {

// Takes the typed line from the chat input to the chat list or to a command. sendChatLine trims
// and clears the input, records the line in the history, then either shows it or, after a leading
// slash, passes it to runCommand. Both lists drop their oldest entry at capacity, so neither grows
// without bound.
constexpr std::size_t chatLineCapacity = 64;
constexpr std::size_t historyCapacity = 32;

bool isBlank(char16_t unit) { return unit == u' ' || unit == u'\t' || unit == u'\r' || unit == u'\n'; }

std::u16string trimmed(std::u16string_view text) {
  std::size_t first = 0, last = text.size();
  while (first < last && isBlank(text[first])) ++first;
  while (last > first && isBlank(text[last - 1])) --last;
  return std::u16string(text.substr(first, last - first));
}

// Lower case one unit at a time, for the command words (ASCII and the Latin-1 letters).
std::u16string lowered(std::u16string text) {
  // Adding 0x20 turns 0xC0 into 0xE0; 0xD7 is left out because it is the multiplication sign, not
  // a letter.
  for (char16_t& unit : text)
    if ((unit >= u'A' && unit <= u'Z') || (unit >= 0xC0 && unit <= 0xDE && unit != 0xD7)) unit += 0x20;
  return text;
}

// Skips a line equal to the newest entry, yet still moves the index one past the end and drops the
// unsent line.
void remember(TextPanels& panels, const std::u16string& text) {
  if (panels.chatHistory.empty() || panels.chatHistory.back() != text) {
    if (panels.chatHistory.size() >= historyCapacity) panels.chatHistory.pop_front();
    panels.chatHistory.push_back(text);
  }
  panels.chatHistoryIndex = panels.chatHistory.size();
  panels.chatUnsentLine.clear();
}

void runCommand(TextPanels& panels, const std::u16string& line) {
  // Needs a line starting with a slash, as sendChatLine ensures. The whole remainder is compared:
  // "/ ADMIN" matches, "/admin x" does not.
  const std::u16string word = lowered(trimmed(std::u16string_view(line).substr(1)));
  if (word == u"admin") {
    panels.panelMode = PanelMode::administration;
    panels.adminSelection = 0;
    logToConsole(panels, logInformation, u"Menú de administración abierto.");
  } else if (word == u"ayuda" || word == u"help") {
    addChatLine(panels, u"/admin abre las herramientas. F8 muestra los diagnósticos del juego.", true);
  } else {
    addChatLine(panels, u"Comando desconocido. Escribe /ayuda para ver los comandos.", true);
    logToConsole(panels, logWarning, u"Comando de chat desconocido: " + line);
  }
}

}  // namespace

void addChatLine(TextPanels& panels, std::u16string text, bool isSystem) {
  if (panels.chatLines.size() >= chatLineCapacity) panels.chatLines.pop_front();
  panels.chatLines.push_back({isSystem, std::move(text)});
}

void sendChatLine(TextPanels& panels) {
  // Copied before the input is cleared; a blank line therefore still empties the input.
  const std::u16string line = trimmed(panels.chatInput);
  panels.chatInput.clear();
  panels.chatCaret = 0;
  if (line.empty()) return;
  remember(panels, line);
  if (line.front() != u'/') {
    addChatLine(panels, line, false);
    return;
  }
  runCommand(panels, line);
}
