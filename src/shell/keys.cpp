// Keyboard and mouse buttons, the wheel, focus and the pad: from window events to the key tables.

#include <algorithm>
#include <cmath>

#include "audio/audio.h"
#include "log/log.h"
#include "shell/game.h"
#include "shell/shell.h"
#include "shell/virtual_keys.h"
#include "text/utf.h"

namespace {

// Turns window events into the state the frame update reads. onKey gives a key to the console or
// chat switch first, then to the open panel, and only then to the key tables. Presses collect in a
// pending table until beginFrameInput hands them over, so that function must run once per frame,
// ahead of any code that reads keyPressed. Opening a panel by key and losing focus both wipe the
// tables, because the matching releases may not reach them.
constexpr std::size_t chatInputLimit = 180;  // code units
constexpr int wheelNotch = 120;

// After F8 or T nothing of the game's input may stay held behind the panel.
void resetGameInput(Game& game) {
  game.weaponWheelOpen = false;
  game.aiming = false;
  game.keyDown.fill(0);
  game.keyPressedPending.fill(0);
  game.mouseDeltaX = 0;
  game.mouseDeltaY = 0;
  releaseMouseCapture(game);
}

}  // namespace

void onKey(Game& game, int virtualKey, bool down, bool repeat) {
  const bool freshPress = down && !repeat;
  if (virtualKey == vk::f8 && freshPress) {
    toggleConsole(game, true);
    // Runs on closing as well: the game resumes with no key held until a new key event arrives.
    resetGameInput(game);
    return;
  }
  if (virtualKey == 'T' && freshPress && game.panelMode == PanelMode::none) {
    openChat(game, true);
    resetGameInput(game);
    return;
  }
  if (game.panelMode != PanelMode::none) {
    // Releases are dropped here. After F8 or T that leaves no key stuck, because the tables were
    // zeroed when the panel opened.
    if (down) panelKey(game, virtualKey, repeat);
    return;
  }
  if (virtualKey < 0 || virtualKey >= 256) return;
  game.keyDown[virtualKey] = down ? 1 : 0;
  // Kept apart from keyDown so that a tap pressed and released between two frames still counts.
  // Auto-repeat does not mark a new press.
  if (freshPress) game.keyPressedPending[virtualKey] = 1;
}

void toggleConsole(Game& game, bool fromKeyboard) {
  if (game.panelMode == PanelMode::console) {
    // Back to the panel that was underneath: chat, F8, F8 ends in chat with its unfinished line
    // intact.
    game.panelMode = game.panelModeBeforeConsole;
    game.panelModeBeforeConsole = PanelMode::none;
    return;
  }
  game.panelModeBeforeConsole = game.panelMode;
  game.consoleScroll = 0;
  game.consoleColumn = 0;
  game.panelMode = PanelMode::console;
  if (!fromKeyboard) return;
  // Adding 0.5 before the cast rounds to the nearest whole number: 59.6 shows as 60.
  logToConsole(game, logInformation,
               decimalText(game.renderer.width) + u" × " + decimalText(game.renderer.height) + u" · " +
                   decimalText(static_cast<long long>(game.fps + 0.5f)) + u" FPS · tramo " +
                   decimalText(game.jobStage));
}

void openChat(Game& game, bool swallowNextT) {
  game.swallowChatKeyChar = swallowNextT;
  game.chatInput.clear();
  game.chatUnsentLine.clear();
  game.panelMode = PanelMode::chat;
  game.panelModeBeforeConsole = PanelMode::none;
  // An index equal to the history's size means the line being typed, not a stored one.
  game.chatHistoryIndex = game.chatHistory.size();
  game.chatCaret = 0;
}

void chatCharacter(Game& game, char16_t unit) {
  if (game.panelMode != PanelMode::chat) return;
  const bool swallow = game.swallowChatKeyChar;
  // Cleared by the first character whatever it is, so a later "t" is typed normally.
  game.swallowChatKeyChar = false;
  // The "t" of the key that opened the chat is not part of the line.
  if (swallow && (unit == u'T' || unit == u't')) return;
  // Control codes are not text; chatKey does the editing keys. The limit counts UTF-16 units, so a
  // surrogate pair uses two.
  if (unit < 32 || unit == 127 || game.chatInput.size() >= chatInputLimit) return;
  game.chatInput.insert(game.chatCaret, 1, unit);
  game.chatCaret += 1;
}

void mouseWheel(Game& game, int delta) {
  if (game.panelMode == PanelMode::console) {
    game.consoleScroll = std::clamp(delta / wheelNotch + game.consoleScroll, 0, consoleScrollLimit(game));
  } else if (game.weaponWheelOpen) {
    // Small deltas add up: three of 50 give totals 50, 100 and 150, hence one notch with 30 left
    // over. Division truncates toward zero, so negative remainders keep their sign.
    const int total = delta + game.wheelRemainder;
    game.wheelNotches += total / wheelNotch;
    game.wheelRemainder = total % wheelNotch;
  }
}

void focusLost(Game& game) {
  if (game.mouseCaptured) {
    game.mouseCaptured = false;
    windowShowCursor(game.window, true);
    windowConfineCursor(game.window, nullptr);
  }
  game.paused = true;
  game.mouseDeltaX = 0;
  game.mouseDeltaY = 0;
  game.weaponWheelOpen = false;
  game.aiming = false;
  setPaused(game.audio, true);
  game.keyDown.fill(0);
  game.keyPressedPending.fill(0);
}

FrameInput beginFrameInput(Game& game) {
  FrameInput input;
  input.focused = game.window != nullptr && windowHasFocus(game.window) && !windowIsMinimised(game.window);
  game.keyPressed = game.keyPressedPending;
  game.keyPressedPending.fill(0);
  // In the background the pad reads as released, so no edge fires there.
  if (input.focused) padRead(input.pad);
  // Bits down now but not in the last frame: 0110 after 0010 gives 0100.
  input.padPressed = input.pad.buttons & ~game.padButtonsPrev;
  game.padButtonsPrev = input.pad.buttons;
  return input;
}

// The clamp matters at one end: -32768 / 32767 falls just below -1.
float stickAxis(int raw) { return std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f); }

// Values within 0.18 of the centre give 0 and the rest is stretched back to the full range, so
// there is no jump at the edge: 0.59 gives 0.5, and 1 still gives 1.
float applyDeadZone(float value) {
  const float magnitude = std::max(0.0f, (std::fabs(value) - 0.18f) / 0.82f);
  return value < 0 ? -magnitude : magnitude;
}
