// The game window: its events applied to the running game, full screen and the captured mouse,
// and the frame clock.

#include <algorithm>

#include "log/log.h"
#include "render/renderer.h"
#include "shell/game.h"
#include "shell/shell.h"

// ----------------------------------------------------------------------------------------------
// The window procedure: platform events applied to the running game.

bool handleWindowEvent(Game* game, const WindowEvent& event) {
  if (event.kind == WindowEventKind::close) return true;
  if (game == nullptr) return false;
  switch (event.kind) {
    case WindowEventKind::focusLost: focusLost(*game); break;
    case WindowEventKind::key: onKey(*game, event.key, event.down, event.repeat); break;
    case WindowEventKind::character: chatCharacter(game->panels, event.unit); break;
    case WindowEventKind::wheel: mouseWheel(*game, event.wheelDelta); break;
    case WindowEventKind::rawMotion:
      if (game->shell.mouseCaptured) {
        game->input.mouseDeltaX += event.motionX;
        game->input.mouseDeltaY += event.motionY;
      }
      break;
    case WindowEventKind::resized:
      resizeToDrawable(game->renderer);
      clipCursorToClient(game->shell);
      break;
    case WindowEventKind::moved: clipCursorToClient(game->shell); break;
    case WindowEventKind::systemError:
      logEvent(game->panels, logWarning, u"El sistema de ventanas rechazó una petición: " + event.text);
      break;
    case WindowEventKind::close: break;
  }
  return false;
}

// ----------------------------------------------------------------------------------------------
// Full screen and the captured mouse.

void toggleFullscreen(ShellWindow& shell) {
  if (!shell.isFullscreen) {
    shell.windowedRect = windowOuterRect(shell.window);
    windowSetPresentation(shell.window, true, windowMonitorRect(shell.window));
  } else {
    windowSetPresentation(shell.window, false, shell.windowedRect);
  }
  shell.isFullscreen = !shell.isFullscreen;
  clipCursorToClient(shell);
}

void setMouseCapture(ShellWindow& shell, bool capture) {
  if (shell.mouseCaptured == capture) return;
  shell.mouseCaptured = capture;
  if (shell.window == nullptr) return;  // a record without a window only keeps the flag
  windowShowCursor(shell.window, !capture);
  if (capture) clipCursorToClient(shell);
  else windowConfineCursor(shell.window, nullptr);
}

void clipCursorToClient(ShellWindow& shell) {
  if (!shell.mouseCaptured) return;
  const WindowRect client = windowClientRect(shell.window);
  windowConfineCursor(shell.window, &client);
}

void releaseMouseCapture(ShellWindow& shell) {
  if (!shell.mouseCaptured) return;
  shell.mouseCaptured = false;
  if (shell.window == nullptr) return;
  windowShowCursor(shell.window, true);
  windowConfineCursor(shell.window, nullptr);
}

// ----------------------------------------------------------------------------------------------
// The frame clock: the capped step of one update and the frames-per-second figure.

namespace {
constexpr float longestStep = 0.05f;      // s: a long frame never makes the world jump further
constexpr float averageWindow = 0.75f;    // s of frames behind one frame-rate figure
}  // namespace

bool tickFrameClock(ShellWindow& shell, FrameClock& clock, std::uint64_t nowNanoseconds, bool minimised, float& dt) {
  if (minimised) {
    // The time spent minimised never reaches the update.
    clock.previousNanoseconds = nowNanoseconds;
    return false;
  }
  const float elapsed = static_cast<float>(nowNanoseconds - clock.previousNanoseconds) / 1e9f;
  clock.previousNanoseconds = nowNanoseconds;
  shell.fpsWindowSeconds += elapsed;
  shell.fpsFrameCount += 1;
  if (shell.fpsWindowSeconds > averageWindow) {
    shell.fps = static_cast<float>(shell.fpsFrameCount) / shell.fpsWindowSeconds;
    shell.fpsWindowSeconds = 0;
    shell.fpsFrameCount = 0;
  }
  dt = std::min(elapsed, longestStep);
  return true;
}
