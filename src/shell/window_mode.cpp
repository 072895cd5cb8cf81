// Full screen and the captured mouse.

#include "shell/shell.h"

// Switches between full screen and the earlier window rectangle, and hides and confines the cursor
// while the mouse is captured. ShellWindow holds both states, and a mode change ends by confining
// the cursor again if it is captured.
void toggleFullscreen(ShellWindow& shell) {
  if (!shell.isFullscreen) {
    // Read before the switch, because the way back restores this rectangle.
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
  // Set before clipCursorToClient, which returns early while the flag is false.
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
