#pragma once
// The launcher's own window: one resizable window painted from a canvas frame, with its input
// as plain events and one repeating timer.

#include <cstdint>
#include <string>

#include "platform/canvas.h"

struct LauncherWindow;

enum class LauncherKey : std::uint8_t { other, tab, left, right, space, enter };

enum class LauncherEventKind : std::uint8_t {
  quit, mouseMove, mouseLeave, buttonDown, buttonUp, key, focusChanged, resized, exposed, timer,
  captureLost  // the system ended the mouse capture before the button came up
};

struct LauncherEvent {
  LauncherEventKind kind = LauncherEventKind::quit;
  int x = 0, y = 0;  // pointer in client pixels
  LauncherKey key = LauncherKey::other;
  bool shift = false, repeat = false;
};

enum class LauncherOpenFailure : std::uint8_t { none, graphics, window };

// Opens the window with a client area of the size and the smallest client area, both scaled by
// the desktop's DPI / 96 and following it when the window moves to another display; null on
// failure, with the step that failed (the drawing library, or the window itself).
LauncherWindow* launcherWindowOpen(const std::u16string& title, int width, int height, int minimumWidth,
                                   int minimumHeight, LauncherOpenFailure& failure);
void launcherWindowClose(LauncherWindow* window);
// Waits for the next event; false when waiting failed.
bool launcherWindowNextEvent(LauncherWindow* window, LauncherEvent& event);
// Client area in pixels.
void launcherWindowSize(LauncherWindow* window, int& width, int& height);
bool launcherWindowFocused(LauncherWindow* window);
// Asks for a paint; the frame is built when the next event arrives as `exposed`.
void launcherWindowInvalidate(LauncherWindow* window);
// Paints the frame into an off-screen image of the client size and shows it at once.
void launcherWindowPaint(LauncherWindow* window, const CanvasFrame& frame);
void launcherWindowHandCursor(LauncherWindow* window, bool hand);
void launcherWindowCapture(LauncherWindow* window, bool capture);
// The repeating timer: false when it could not be started.
bool launcherWindowStartTimer(LauncherWindow* window, std::uint32_t periodMs);
void launcherWindowStopTimer(LauncherWindow* window);
// A modal error box with the caption and text.
void launcherMessageBox(const std::u16string& caption, const std::u16string& text);
