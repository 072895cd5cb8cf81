// Full screen and the captured mouse.

#include "shell/game.h"
#include "shell/shell.h"

void toggleFullscreen(Game& game) {
  if (!game.shell.isFullscreen) {
    game.shell.windowedRect = windowOuterRect(game.shell.window);
    windowSetPresentation(game.shell.window, true, windowMonitorRect(game.shell.window));
  } else {
    windowSetPresentation(game.shell.window, false, game.shell.windowedRect);
  }
  game.shell.isFullscreen = !game.shell.isFullscreen;
  clipCursorToClient(game);
}

void setMouseCapture(Game& game, bool capture) {
  if (game.shell.mouseCaptured == capture) return;
  game.shell.mouseCaptured = capture;
  if (game.shell.window == nullptr) return;  // a record without a window only keeps the flag
  windowShowCursor(game.shell.window, !capture);
  if (capture) clipCursorToClient(game);
  else windowConfineCursor(game.shell.window, nullptr);
}

void clipCursorToClient(Game& game) {
  if (!game.shell.mouseCaptured) return;
  const WindowRect client = windowClientRect(game.shell.window);
  windowConfineCursor(game.shell.window, &client);
}

void releaseMouseCapture(Game& game) {
  if (!game.shell.mouseCaptured) return;
  game.shell.mouseCaptured = false;
  if (game.shell.window == nullptr) return;
  windowShowCursor(game.shell.window, true);
  windowConfineCursor(game.shell.window, nullptr);
}
