// Keys while a text panel is open: chat editing and history, administration, console scrolling.

#include <algorithm>

#include "log/log.h"
#include "shell/game.h"
#include "shell/shell.h"
#include "shell/virtual_keys.h"
#include "story/story.h"

namespace {

constexpr std::size_t adminQueueLimit = 16;
constexpr int consoleColumnLimit = 340;

bool isHigh(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLow(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// Code units of the character that ends just before / starts at the index (a pair counts as one).
std::size_t unitsBefore(const std::u16string& text, std::size_t index) {
  return index >= 2 && isHigh(text[index - 2]) && isLow(text[index - 1]) ? 2 : 1;
}
std::size_t unitsAt(const std::u16string& text, std::size_t index) {
  return index + 1 < text.size() && isHigh(text[index]) && isLow(text[index + 1]) ? 2 : 1;
}

void historyBack(Game& game) {
  if (game.panels.chatHistoryIndex > 0) {
    if (game.panels.chatHistoryIndex == game.panels.chatHistory.size()) game.panels.chatUnsentLine = game.panels.chatInput;
    game.panels.chatHistoryIndex -= 1;
    game.panels.chatInput = game.panels.chatHistory[game.panels.chatHistoryIndex];
  }
  game.panels.chatCaret = game.panels.chatInput.size();
}

void historyForward(Game& game) {
  if (game.panels.chatHistoryIndex < game.panels.chatHistory.size()) {
    game.panels.chatHistoryIndex += 1;
    game.panels.chatInput = game.panels.chatHistoryIndex == game.panels.chatHistory.size() ? game.panels.chatUnsentLine
                                                                       : game.panels.chatHistory[game.panels.chatHistoryIndex];
  }
  game.panels.chatCaret = game.panels.chatInput.size();
}

void chatKey(Game& game, int key, bool repeat) {
  std::u16string& text = game.panels.chatInput;
  std::size_t& caret = game.panels.chatCaret;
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
    case vk::up: historyBack(game); break;
    case vk::down: historyForward(game); break;
    case vk::enter:
      if (!repeat) sendChatLine(game);
      break;
    default: break;
  }
}

void queueAdminAction(Game& game, std::int32_t action) {
  if (game.panels.pendingAdminActions.size() < adminQueueLimit) game.panels.pendingAdminActions.push_back(action);
}

void adminKey(Game& game, int key, bool repeat) {
  if (key == vk::up) {
    game.panels.adminSelection = (game.panels.adminSelection + 5) % 6;
  } else if (key == vk::down) {
    game.panels.adminSelection = (game.panels.adminSelection + 1) % 6;
  } else if (key >= '1' && key <= '6' && !repeat) {
    game.panels.adminSelection = key - '1';
    queueAdminAction(game, game.panels.adminSelection);
  } else if (key == vk::enter && !repeat) {
    queueAdminAction(game, game.panels.adminSelection);
  }
}

void consoleKey(Game& game, int key) {
  const int limit = consoleScrollLimit(game);
  int& scroll = game.panels.consoleScroll;
  switch (key) {
    case vk::pageUp: scroll = std::clamp(scroll + 15, 0, limit); break;
    case vk::pageDown: scroll = std::clamp(scroll - 15, 0, limit); break;
    case vk::up: scroll = std::clamp(scroll + 1, 0, limit); break;
    case vk::down: scroll = std::clamp(scroll - 1, 0, limit); break;
    case vk::end: scroll = 0; break;
    case vk::home: scroll = limit; break;
    case vk::left: game.panels.consoleColumn = std::max(0, game.panels.consoleColumn - 12); break;
    case vk::right: game.panels.consoleColumn = std::min(consoleColumnLimit, game.panels.consoleColumn + 12); break;
    default: break;
  }
}

void closePanel(Game& game) {
  if (game.panels.panelMode == PanelMode::console) {
    toggleConsole(game, false);
  } else if (game.panels.panelMode == PanelMode::administration) {
    openChat(game, false);
  } else {
    game.panels.panelMode = PanelMode::none;
    game.panels.panelModeBeforeConsole = PanelMode::none;
    game.panels.swallowChatKeyChar = false;
  }
}

}  // namespace

bool panelKey(Game& game, int virtualKey, bool repeat) {
  if (game.panels.panelMode == PanelMode::none) return false;
  if (virtualKey == vk::escape) {
    if (!repeat) closePanel(game);
    return true;
  }
  if (game.panels.panelMode == PanelMode::chat) chatKey(game, virtualKey, repeat);
  else if (game.panels.panelMode == PanelMode::administration) adminKey(game, virtualKey, repeat);
  else consoleKey(game, virtualKey);
  return true;
}
