#pragma once
// Window, input devices, clock and message box: the platform services the shell needs.
// Game code sees only these records; the OS types stay inside the implementation.

#include <cstdint>
#include <string>

struct PlatformWindow;  // one per game window, owned by the caller of windowCreate

struct WindowRect {
  int left = 0, top = 0, right = 0, bottom = 0;  // screen pixels, right and bottom exclusive
  bool operator==(const WindowRect&) const = default;
};

struct WindowSize {
  int width = 0, height = 0;
};

// What happened to the window since the last poll, already in the game's terms: key codes are
// Windows virtual-key codes (1 and 2 for the left and right mouse buttons on every platform).
// systemError: the window system refused a request the program made; the program goes on.
enum class WindowEventKind { close, focusLost, resized, moved, key, character, wheel, rawMotion, systemError };

struct WindowEvent {
  WindowEventKind kind = WindowEventKind::close;
  int key = 0;           // key: virtual-key code
  bool down = false;     // key: pressed (true) or released
  bool repeat = false;   // key: auto-repeat of a key that was already down
  char16_t unit = 0;     // character: one UTF-16 code unit (pairs arrive as two events)
  int wheelDelta = 0;    // wheel: signed, 120 per notch, positive away from the user
  int motionX = 0, motionY = 0;  // rawMotion: relative mouse counts
  std::u16string text;           // systemError: what was refused, in the system's own words
};

// XInput-layout snapshot of pad 0.
struct PadState {
  std::uint16_t buttons = 0;
  std::uint8_t leftTrigger = 0, rightTrigger = 0;
  std::int16_t leftX = 0, leftY = 0, rightX = 0, rightY = 0;  // y positive up
};

// Creates the hidden window with the given client size and minimum outer size, or returns null.
PlatformWindow* windowCreate(const std::u16string& title, WindowSize client, WindowSize minimum);
void windowDestroy(PlatformWindow* window);
void windowShow(PlatformWindow* window);
// Takes the next pending event; false when none is left.
bool windowPollEvent(PlatformWindow* window, WindowEvent& event);
bool windowIsMinimised(PlatformWindow* window);
bool windowHasFocus(PlatformWindow* window);
WindowRect windowOuterRect(PlatformWindow* window);
WindowRect windowClientRect(PlatformWindow* window);  // in screen pixels
// Asks for raw relative mouse motion for the window; false when the system refuses it (where
// the platform can, the captured mouse then steers the camera from the pointer's own steps).
bool windowRegisterRawMouse(PlatformWindow* window);
// The warning logged when windowRegisterRawMouse is refused, naming the system as its players
// know it: "Windows no activó la entrada directa del ratón." on Windows.
const char16_t* windowRawMouseRefusedText();
// Full rectangle (not the work area) of the display nearest to the window.
WindowRect windowMonitorRect(PlatformWindow* window);
// Borderless popup covering rect, on top (fullscreen true), or the framed window at rect.
void windowSetPresentation(PlatformWindow* window, bool borderlessPopup, WindowRect rect);
void windowShowCursor(PlatformWindow* window, bool visible);
// Confines the cursor to rect (screen pixels) and delivers relative motion, or frees it (null).
void windowConfineCursor(PlatformWindow* window, const WindowRect* rect);
// Cursor position in screen pixels.
void windowCursorPosition(int& x, int& y);
// Reads pad 0; false when no pad is connected.
bool padRead(PadState& state);
// Modal error box without owner.
void windowShowError(const std::u16string& caption, const std::u16string& text);

// Monotonic clock in nanoseconds.
std::uint64_t clockNanoseconds();
void clockSleepMilliseconds(int milliseconds);
