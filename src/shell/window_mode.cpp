// Full screen and the captured mouse.

#include "shell/game.h"
#include "shell/shell.h"

// Switches between windowed and full screen and keeps the cursor confined while the mouse is
// captured. The window's rectangle is saved before going full screen, because leaving it restores
// that one. The mouseCaptured flag drives the rest: it is set before clipping, since
// clipCursorToClient does nothing while it is false.
void toggleFullscreen(Game& game) {
  if (!game.isFullscreen) {
    game.windowedRect = windowOuterRect(game.window);
    windowSetPresentation(game.window, true, windowMonitorRect(game.window));
  } else {
    windowSetPresentation(game.window, false, game.windowedRect);
  }
  game.isFullscreen = !game.isFullscreen;
  clipCursorToClient(game);
}

void setMouseCapture(Game& game, bool capture) {
  // Callers may ask every frame; only a change reaches the window.
  if (game.mouseCaptured == capture) return;
  game.mouseCaptured = capture;
  if (game.window == nullptr) return;  // a record without a window only keeps the flag
  windowShowCursor(game.window, !capture);
  if (capture) clipCursorToClient(game);
  else windowConfineCursor(game.window, nullptr);
}

void clipCursorToClient(Game& game) {
  if (!game.mouseCaptured) return;
  const WindowRect client = windowClientRect(game.window);
  windowConfineCursor(game.window, &client);
}

void releaseMouseCapture(Game& game) {
  if (!game.mouseCaptured) return;
  game.mouseCaptured = false;
  if (game.window == nullptr) return;
  windowShowCursor(game.window, true);
  windowConfineCursor(game.window, nullptr);
}
