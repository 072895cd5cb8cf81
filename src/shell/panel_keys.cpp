// Keys while a text panel is open: chat editing and history, administration, console scrolling.

#include <algorithm>

#include "log/log.h"
#include "shell/shell.h"
#include "story/story.h"

namespace {

constexpr std::size_t adminQueueLimit = 16;
constexpr int consoleColumnLimit = 340;

bool isHigh(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLow(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// Code units of the character that ends just before / starts at the index (a pair counts as one).
std::size_t unitsBefore(const std::u16string& text, std::size_t index) {
  // The answer is 1 even at index 0, so callers check that something precedes the caret first.
  return index >= 2 && isHigh(text[index - 2]) && isLow(text[index - 1]) ? 2 : 1;
}
std::size_t unitsAt(const std::u16string& text, std::size_t index) {
  return index + 1 < text.size() && isHigh(text[index]) && isLow(text[index + 1]) ? 2 : 1;
}

// An index equal to the history's size stands for the line being typed. With three entries, Up
// goes 3, 2, 1, 0 and stays there; with none, only the caret moves, to the end.
void historyBack(TextPanels& panels) {
  if (panels.chatHistoryIndex > 0) {
    // Saved only when leaving the typed line; on later steps the input holds a recalled entry,
    // which would overwrite it.
    if (panels.chatHistoryIndex == panels.chatHistory.size()) panels.chatUnsentLine = panels.chatInput;
    panels.chatHistoryIndex -= 1;
    panels.chatInput = panels.chatHistory[panels.chatHistoryIndex];
  }
  panels.chatCaret = panels.chatInput.size();
}

// The step past the newest entry brings back the unsent line. Changes made to a recalled entry are
// lost on moving, since only the typed line is saved.
void historyForward(TextPanels& panels) {
  if (panels.chatHistoryIndex < panels.chatHistory.size()) {
    panels.chatHistoryIndex += 1;
    panels.chatInput = panels.chatHistoryIndex == panels.chatHistory.size() ? panels.chatUnsentLine
                                                                       : panels.chatHistory[panels.chatHistoryIndex];
  }
  panels.chatCaret = panels.chatInput.size();
}

// The caret counts code units, and steps and deletions treat a surrogate pair as one character.
// Editing keys act on auto-repeat too, but Enter does not, so holding it sends one line.
void chatKey(TextPanels& panels, int key, bool repeat) {
  std::u16string& text = panels.chatInput;
  std::size_t& caret = panels.chatCaret;
  switch (key) {
    case vk::backspace:
      if (caret > 0) {
        const std::size_t units = unitsBefore(text, caret);
        text.erase(caret - units, units);
        caret -= units;
      }
      break;
    case vk::del:
      if (caret < text.size()) text.erase(caret, unitsAt(text, caret));
      break;
    case vk::left:
      if (caret > 0) caret -= unitsBefore(text, caret);
      break;
    case vk::right:
      if (caret < text.size()) caret = std::min(text.size(), caret + unitsAt(text, caret));
      break;
    case vk::home: caret = 0; break;
    case vk::end: caret = text.size(); break;
    case vk::up: historyBack(panels); break;
    case vk::down: historyForward(panels); break;
    case vk::enter:
      if (!repeat) sendChatLine(panels);
      break;
    default: break;
  }
}

void queueAdminAction(TextPanels& panels, std::int32_t action) {
  // With 16 actions waiting, a new one is dropped without notice.
  if (panels.pendingAdminActions.size() < adminQueueLimit) panels.pendingAdminActions.push_back(action);
}

void adminKey(TextPanels& panels, int key, bool repeat) {
  if (key == vk::up) {
    // Adding 5 is one step up modulo 6 without a negative remainder: from 0 it gives 5.
    panels.adminSelection = (panels.adminSelection + 5) % 6;
  } else if (key == vk::down) {
    panels.adminSelection = (panels.adminSelection + 1) % 6;
  } else if (key >= '1' && key <= '6' && !repeat) {
    panels.adminSelection = key - '1';
    queueAdminAction(panels, panels.adminSelection);
  } else if (key == vk::enter && !repeat) {
    queueAdminAction(panels, panels.adminSelection);
  }
}

// Scroll counts upwards from the end of the log, so End is 0 and Home is the limit. The limit is
// fetched anew on each key, and the clamps keep the position within it.
void consoleKey(TextPanels& panels, int key) {
  const int limit = consoleScrollLimit(panels);
  int& scroll = panels.consoleScroll;
  switch (key) {
    case vk::pageUp: scroll = std::clamp(scroll + 15, 0, limit); break;
    case vk::pageDown: scroll = std::clamp(scroll - 15, 0, limit); break;
    case vk::up: scroll = std::clamp(scroll + 1, 0, limit); break;
    case vk::down: scroll = std::clamp(scroll - 1, 0, limit); break;
    case vk::end: scroll = 0; break;
    case vk::home: scroll = limit; break;
    case vk::left: panels.consoleColumn = std::max(0, panels.consoleColumn - 12); break;
    // The last step is cut short: 336 goes to 340, not 348.
    case vk::right: panels.consoleColumn = std::min(consoleColumnLimit, panels.consoleColumn + 12); break;
    default: break;
  }
}

// The console returns to whatever panel it covered, administration goes back to an empty chat, and
// chat closes to the game.
void closePanel(TextPanels& panels) {
  if (panels.panelMode == PanelMode::console) {
    toggleConsole(panels);
  } else if (panels.panelMode == PanelMode::administration) {
    // No T key opened this chat, so no typed character must be swallowed.
    openChat(panels, false);
  } else {
    panels.panelMode = PanelMode::none;
    panels.panelModeBeforeConsole = PanelMode::none;
    panels.swallowChatKeyChar = false;
  }
}

}  // namespace

// True means the panel took the key, even if it had no use for it.
bool panelKey(TextPanels& panels, int virtualKey, bool repeat) {
  if (panels.panelMode == PanelMode::none) return false;
  if (virtualKey == vk::escape) {
    // Repeats are ignored, or holding Escape in administration would close the chat behind it as
    // well.
    if (!repeat) closePanel(panels);
    return true;
  }
  if (panels.panelMode == PanelMode::chat) chatKey(panels, virtualKey, repeat);
  else if (panels.panelMode == PanelMode::administration) adminKey(panels, virtualKey, repeat);
  else consoleKey(panels, virtualKey);
  return true;
}
