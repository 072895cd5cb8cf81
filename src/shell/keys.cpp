// Input: keyboard and mouse buttons, the wheel, focus and the pad from window events to the key
// tables, and the camera's share of them.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "audio/audio.h"
#include "log/log.h"
#include "shell/game.h"
#include "shell/shell.h"
#include "sim/sim.h"
#include "text/utf.h"

// ----------------------------------------------------------------------------------------------
// Keyboard and mouse buttons, the wheel, focus and the pad: from window events to the key tables.

namespace {

// Turns window events into the state the frame update reads. onKey gives a key to the console or
// chat switch first, then to the open panel, and only then to the key tables. Presses collect in a
// pending table until beginFrameInput hands them over, so that function must run once per frame,
// ahead of any code that reads keyPressed. Opening a panel by key and losing focus both wipe the
// tables, because the matching releases may not reach them.
constexpr std::size_t chatInputLimit = 180;  // code units
constexpr int wheelNotch = 120;

void clearHeldInput(InputState& raw) {
  raw.keyDown.fill(0);
  raw.keyPressedPending.fill(0);
  raw.mouseDeltaX = 0;
  raw.mouseDeltaY = 0;
}

// After F8 or T, or when the focus goes, nothing of the game's input may stay held.
void resetGameInput(Game& game) {
  releaseWeaponControls(game.combat);
  clearHeldInput(game.input);
  releaseMouseCapture(game.shell);
}

// The diagnostics line that F8 adds on opening the console.
void logDiagnostics(Game& game) {
  logToConsole(game.panels, logInformation,
               decimalText(game.renderer.width) + u" × " + decimalText(game.renderer.height) + u" · " +
                   decimalText(static_cast<long long>(game.shell.fps + 0.5f)) + u" FPS · tramo " +
                   decimalText(game.progress.jobStage));
}

}  // namespace

void onKey(Game& game, int virtualKey, bool down, bool repeat) {
  const bool freshPress = down && !repeat;
  if (virtualKey == vk::f8 && freshPress) {
    if (toggleConsole(game.panels)) logDiagnostics(game);
    resetGameInput(game);
    return;
  }
  if (virtualKey == 'T' && freshPress && game.panels.panelMode == PanelMode::none) {
    openChat(game.panels, true);
    resetGameInput(game);
    return;
  }
  if (game.panels.panelMode != PanelMode::none) {
    if (down) panelKey(game.panels, virtualKey, repeat);
    return;
  }
  if (virtualKey < 0 || virtualKey >= 256) return;
  game.input.keyDown[virtualKey] = down ? 1 : 0;
  if (freshPress) game.input.keyPressedPending[virtualKey] = 1;
}

bool toggleConsole(TextPanels& panels) {
  if (panels.panelMode == PanelMode::console) {
    panels.panelMode = panels.panelModeBeforeConsole;
    panels.panelModeBeforeConsole = PanelMode::none;
    return false;
  }
  panels.panelModeBeforeConsole = panels.panelMode;
  panels.consoleScroll = 0;
  panels.consoleColumn = 0;
  panels.panelMode = PanelMode::console;
  return true;
}

void openChat(TextPanels& panels, bool swallowNextT) {
  panels.swallowChatKeyChar = swallowNextT;
  panels.chatInput.clear();
  panels.chatUnsentLine.clear();
  panels.panelMode = PanelMode::chat;
  panels.panelModeBeforeConsole = PanelMode::none;
  panels.chatHistoryIndex = panels.chatHistory.size();
  panels.chatCaret = 0;
}

void chatCharacter(TextPanels& panels, char16_t unit) {
  if (panels.panelMode != PanelMode::chat) return;
  const bool swallow = panels.swallowChatKeyChar;
  panels.swallowChatKeyChar = false;
  // The "t" of the key that opened the chat is not part of the line.
  if (swallow && (unit == u'T' || unit == u't')) return;
  if (unit < 32 || unit == 127 || panels.chatInput.size() >= chatInputLimit) return;
  panels.chatInput.insert(panels.chatCaret, 1, unit);
  panels.chatCaret += 1;
}

void mouseWheel(Game& game, int delta) {
  if (game.panels.panelMode == PanelMode::console) {
    game.panels.consoleScroll = std::clamp(delta / wheelNotch + game.panels.consoleScroll, 0, consoleScrollLimit(game.panels));
  } else if (game.combat.weaponWheelOpen) {
    const int total = delta + game.input.wheelRemainder;
    game.input.wheelNotches += total / wheelNotch;
    game.input.wheelRemainder = total % wheelNotch;
  }
}

void focusLost(Game& game) {
  resetGameInput(game);
  game.ui.paused = true;
  setPaused(game.audio, true);
}

FrameInput beginFrameInput(InputState& raw, const ShellWindow& shell) {
  FrameInput input;
  input.focused = shell.window != nullptr && windowHasFocus(shell.window) && !windowIsMinimised(shell.window);
  raw.keyPressed = raw.keyPressedPending;
  raw.keyPressedPending.fill(0);
  // In the background the pad reads as released, so no edge fires there.
  if (input.focused) padRead(input.pad);
  input.padPressed = input.pad.buttons & ~raw.padButtonsPrev;
  raw.padButtonsPrev = input.pad.buttons;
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

// ----------------------------------------------------------------------------------------------
// The camera's share of the input: the mouse and the right stick turn it.

void applyCameraInput(Camera& camera, InputState& raw, const FrameInput& input, float dt) {
  const int mouseX = raw.mouseDeltaX, mouseY = raw.mouseDeltaY;
  raw.mouseDeltaX = 0;
  raw.mouseDeltaY = 0;
  const float yawInput = applyDeadZone(stickAxis(input.pad.rightX)) * dt * 2.4f + mouseX * 0.0027f;
  camera.cameraYaw = std::remainder(camera.cameraYaw - yawInput, 2 * std::numbers::pi_v<float>);
  const float pitchInput = mouseY * 0.0025f - applyDeadZone(stickAxis(input.pad.rightY)) * dt;
  camera.cameraPitch = std::clamp(camera.cameraPitch + pitchInput * 1.2f, -0.36f, 0.82f);
  // The camera only swings behind the moving car after the player left it alone for a while.
  if (std::fabs(yawInput) > 0.002f) camera.cameraRecentreDelay = 1.9f;
  camera.cameraRecentreDelay = std::max(0.0f, camera.cameraRecentreDelay - dt);
}
