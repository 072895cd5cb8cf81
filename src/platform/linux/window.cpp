// SDL2 window, events, cursor, pad 0, clock and message box.

#include "platform/window.h"

#include <SDL.h>
#include <time.h>

#include <cstdio>
#include <string>

#include "text/utf.h"
#include "platform/linux/program_icon.h"
#include "platform/linux/window_internal.h"
#include "platform/linux/x11.h"

namespace {

// The virtual-key code for an SDL key, or 0 when the game has no use for it.
int virtualKeyFromSdl(SDL_Keycode key) {
  if (key >= SDLK_a && key <= SDLK_z) return 'A' + (key - SDLK_a);
  if (key >= SDLK_0 && key <= SDLK_9) return '0' + (key - SDLK_0);
  if (key >= SDLK_F1 && key <= SDLK_F12) return 0x70 + (key - SDLK_F1);
  if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return 0x61 + (key - SDLK_KP_1);
  switch (key) {
    case SDLK_KP_0: return 0x60;
    case SDLK_BACKSPACE: return 0x08;
    case SDLK_TAB: return 0x09;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return 0x0D;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return 0x10;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return 0x11;
    case SDLK_PAUSE: return 0x13;
    case SDLK_CAPSLOCK: return 0x14;
    case SDLK_ESCAPE: return 0x1B;
    case SDLK_SPACE: return 0x20;
    case SDLK_PAGEUP: return 0x21;
    case SDLK_PAGEDOWN: return 0x22;
    case SDLK_END: return 0x23;
    case SDLK_HOME: return 0x24;
    case SDLK_LEFT: return 0x25;
    case SDLK_UP: return 0x26;
    case SDLK_RIGHT: return 0x27;
    case SDLK_DOWN: return 0x28;
    case SDLK_INSERT: return 0x2D;
    case SDLK_DELETE: return 0x2E;
    default: return 0;
  }
}

SDL_GameController* pad = nullptr;

void openFirstPad() {
  for (int index = 0; index < SDL_NumJoysticks() && pad == nullptr; ++index)
    if (SDL_IsGameController(index)) pad = SDL_GameControllerOpen(index);
}

void closePadIfRemoved(SDL_JoystickID removed) {
  if (pad != nullptr && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) == removed) {
    SDL_GameControllerClose(pad);
    pad = nullptr;
  }
}

std::int16_t upIsPositive(Sint16 sdlAxis) {
  // SDL reports y growing downwards; the XInput layout grows upwards.
  return static_cast<std::int16_t>(sdlAxis == -32768 ? 32767 : -sdlAxis);
}

std::uint8_t triggerByte(Sint16 sdlAxis) {
  return static_cast<std::uint8_t>(sdlAxis <= 0 ? 0 : (sdlAxis * 255 + 16383) / 32767);
}

struct Borders {
  int top = 0, left = 0, bottom = 0, right = 0;
};

// The window manager's frame around the client area; zero without one, and until it has framed
// the window.
Borders frameOf(SDL_Window* window) {
  Borders borders;
  if (SDL_GetWindowBordersSize(window, &borders.top, &borders.left, &borders.bottom, &borders.right) != 0)
    borders = Borders{};
  return borders;
}

// The smallest size holds for the outer window; the frame is known only once the window manager
// has framed the window, so the client minimum follows the frame whenever it changes.
void applyMinimumSize(PlatformWindow* window) {
  if ((SDL_GetWindowFlags(window->sdl) & SDL_WINDOW_FULLSCREEN) != 0) return;
  const Borders frame = frameOf(window->sdl);
  const int width = window->minimumOuterWidth - frame.left - frame.right;
  const int height = window->minimumOuterHeight - frame.top - frame.bottom;
  if (width == window->minimumClientWidth && height == window->minimumClientHeight) return;
  window->minimumClientWidth = width;
  window->minimumClientHeight = height;
  SDL_SetWindowMinimumSize(window->sdl, width, height);
}

// Motion of the captured mouse: relative counts, or, where the system refused relative mode,
// the steps of the pointer, which goes back to the window's centre after each one so that it
// never stops at an edge (the motion of that jump back is not the player's).
bool mouseMotion(PlatformWindow* window, const SDL_MouseMotionEvent& motion, WindowEvent& event) {
  if (SDL_GetRelativeMouseMode() != SDL_TRUE && !window->absoluteMotion) return false;
  event.kind = WindowEventKind::rawMotion;
  event.motionX = motion.xrel;
  event.motionY = motion.yrel;
  if (SDL_GetRelativeMouseMode() == SDL_TRUE) return true;
  int width = 0, height = 0;
  SDL_GetWindowSize(window->sdl, &width, &height);
  if (motion.x == width / 2 && motion.y == height / 2) return false;
  SDL_WarpMouseInWindow(window->sdl, width / 2, height / 2);
  return true;
}

// Turns one SDL event into a game event; false when the game does not care about it.
bool translate(PlatformWindow* window, const SDL_Event& sdl, WindowEvent& event) {
  event = WindowEvent{};
  switch (sdl.type) {
    case SDL_QUIT: event.kind = WindowEventKind::close; return true;
    case SDL_WINDOWEVENT:
      switch (sdl.window.event) {
        case SDL_WINDOWEVENT_CLOSE: event.kind = WindowEventKind::close; return true;
        case SDL_WINDOWEVENT_FOCUS_LOST: event.kind = WindowEventKind::focusLost; return true;
        case SDL_WINDOWEVENT_SIZE_CHANGED: event.kind = WindowEventKind::resized; return true;
        case SDL_WINDOWEVENT_MOVED: event.kind = WindowEventKind::moved; return true;
        default: return false;
      }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // Alt combinations and F10 are system keys: the game leaves them to the system.
      if ((sdl.key.keysym.mod & KMOD_ALT) != 0 || sdl.key.keysym.sym == SDLK_F10) return false;
      event.kind = WindowEventKind::key;
      event.key = virtualKeyFromSdl(sdl.key.keysym.sym);
      event.down = sdl.type == SDL_KEYDOWN;
      event.repeat = sdl.key.repeat != 0;
      return event.key != 0;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (sdl.button.button != SDL_BUTTON_LEFT && sdl.button.button != SDL_BUTTON_RIGHT) return false;
      event.kind = WindowEventKind::key;
      event.key = sdl.button.button == SDL_BUTTON_LEFT ? 1 : 2;
      event.down = sdl.type == SDL_MOUSEBUTTONDOWN;
      return true;
    case SDL_MOUSEWHEEL: {
      int notches = sdl.wheel.y;
      if (sdl.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
      event.kind = WindowEventKind::wheel;
      event.wheelDelta = notches * 120;
      return notches != 0;
    }
    case SDL_MOUSEMOTION: return mouseMotion(window, sdl.motion, event);
    case SDL_CONTROLLERDEVICEADDED: openFirstPad(); return false;
    case SDL_CONTROLLERDEVICEREMOVED: closePadIfRemoved(sdl.cdevice.which); return false;
    default: return false;
  }
}

// Text input arrives as UTF-8; the game takes it one UTF-16 unit at a time.
std::u16string pendingUnits;

}  // namespace

PlatformWindow* windowCreate(const std::u16string& title, WindowSize client, WindowSize minimum) {
  xErrorsInstall();
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) return nullptr;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 4);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 5);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  // High-DPI aware: the drawable then has the screen's own pixels (gpuDrawableSize), not the
  // system's scaled units.
  const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI;
  SDL_Window* sdl = SDL_CreateWindow(utf8FromUtf16(title).c_str(), SDL_WINDOWPOS_UNDEFINED,
                                     SDL_WINDOWPOS_UNDEFINED, client.width, client.height, flags);
  if (sdl == nullptr) return nullptr;
  auto* window = new PlatformWindow{sdl, minimum.width, minimum.height};
  applyMinimumSize(window);
  return window;
}

void windowDestroy(PlatformWindow* window) {
  if (window == nullptr) return;
  SDL_DestroyWindow(window->sdl);
  delete window;
  if (pad != nullptr) SDL_GameControllerClose(pad);
  pad = nullptr;
  SDL_Quit();
}

// SDL needs no registration; asking for relative mode once tells whether the system gives it.
bool windowRegisterRawMouse(PlatformWindow*) {
  const bool given = SDL_SetRelativeMouseMode(SDL_TRUE) == 0;
  SDL_SetRelativeMouseMode(SDL_FALSE);
  return given;
}

const char16_t* windowRawMouseRefusedText() { return u"El sistema no activó la entrada directa del ratón."; }

void windowShow(PlatformWindow* window) {
  SDL_ShowWindow(window->sdl);
  SDL_RaiseWindow(window->sdl);
}

bool windowSetIcon(PlatformWindow* window, std::u16string& problem) { return programIconApply(window->sdl, problem); }

bool windowPollEvent(PlatformWindow* window, WindowEvent& event) {
  SDL_Event sdl;
  for (;;) {
    std::string refused;
    if (xErrorsTake(refused)) {
      event = WindowEvent{};
      event.kind = WindowEventKind::systemError;
      event.text = utf16FromUtf8OrLatin1(refused);
      return true;
    }
    if (!pendingUnits.empty()) {
      event = WindowEvent{};
      event.kind = WindowEventKind::character;
      event.unit = pendingUnits.front();
      pendingUnits.erase(0, 1);
      return true;
    }
    if (SDL_PollEvent(&sdl) == 0) return false;
    if (sdl.type == SDL_TEXTINPUT) {
      pendingUnits = utf16FromUtf8OrLatin1(sdl.text.text);
      continue;
    }
    if (sdl.type == SDL_WINDOWEVENT) applyMinimumSize(window);
    if (translate(window, sdl, event)) return true;
  }
}

bool windowIsMinimised(PlatformWindow* window) {
  return (SDL_GetWindowFlags(window->sdl) & SDL_WINDOW_MINIMIZED) != 0;
}

bool windowHasFocus(PlatformWindow* window) {
  return (SDL_GetWindowFlags(window->sdl) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

WindowRect windowClientRect(PlatformWindow* window) {
  int x = 0, y = 0, w = 0, h = 0;
  SDL_GetWindowPosition(window->sdl, &x, &y);
  SDL_GetWindowSize(window->sdl, &w, &h);
  return {x, y, x + w, y + h};
}

WindowRect windowOuterRect(PlatformWindow* window) {
  const Borders frame = frameOf(window->sdl);
  window->frameLeft = frame.left;
  window->frameTop = frame.top;
  window->frameRight = frame.right;
  window->frameBottom = frame.bottom;
  const WindowRect client = windowClientRect(window);
  return {client.left - frame.left, client.top - frame.top, client.right + frame.right, client.bottom + frame.bottom};
}

WindowRect windowMonitorRect(PlatformWindow* window) {
  SDL_Rect bounds{0, 0, 0, 0};
  const int display = SDL_GetWindowDisplayIndex(window->sdl);
  if (SDL_GetDisplayBounds(display < 0 ? 0 : display, &bounds) != 0) return windowOuterRect(window);
  return {bounds.x, bounds.y, bounds.x + bounds.w, bounds.y + bounds.h};
}

// Under a window manager its own full-screen state: it takes the frame away, covers the display
// nearest the window (the rectangle given), keeps the window on top and gives frame and place
// back on leaving; moving the window by hand there races the frame it adds and takes away.
// Without one the window is made borderless and moved over the rectangle itself.
void windowSetPresentation(PlatformWindow* window, bool borderlessPopup, WindowRect rect) {
  const bool managed = xWindowManagerRuns(window->sdl);
  if (managed) SDL_SetWindowFullscreen(window->sdl, borderlessPopup ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  else SDL_SetWindowBordered(window->sdl, borderlessPopup ? SDL_FALSE : SDL_TRUE);
  if (borderlessPopup) {
    if (!managed) {
      SDL_SetWindowSize(window->sdl, rect.right - rect.left, rect.bottom - rect.top);
      SDL_SetWindowPosition(window->sdl, rect.left, rect.top);
      SDL_RaiseWindow(window->sdl);
    }
    return;
  }
  // Exactly the frame windowOuterRect added comes off again; the window manager puts the window
  // back in its place by itself, but keeps the size it was given while hidden.
  SDL_SetWindowSize(window->sdl, rect.right - rect.left - window->frameLeft - window->frameRight,
                    rect.bottom - rect.top - window->frameTop - window->frameBottom);
  if (!managed) SDL_SetWindowPosition(window->sdl, rect.left + window->frameLeft, rect.top + window->frameTop);
  applyMinimumSize(window);
}

void windowShowCursor(PlatformWindow*, bool visible) { SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE); }

void windowConfineCursor(PlatformWindow* window, const WindowRect* rect) {
  // The X pointer grab confines the pointer to the window itself, which is the client rectangle
  // the shell asks for; SDL's mouse rectangle would add pointer barriers, which a window manager
  // can make invalid while it moves or resizes the window.
  const SDL_bool confine = rect != nullptr ? SDL_TRUE : SDL_FALSE;
  SDL_SetWindowGrab(window->sdl, confine);
  // Relative mode hides the pointer and reports motion without acceleration.
  window->absoluteMotion = SDL_SetRelativeMouseMode(confine) != 0 && confine == SDL_TRUE;
}

void windowCursorPosition(int& x, int& y) { SDL_GetGlobalMouseState(&x, &y); }

bool padRead(PadState& state) {
  state = PadState{};
  if (pad == nullptr) openFirstPad();
  if (pad == nullptr || SDL_GameControllerGetAttached(pad) != SDL_TRUE) return false;
  struct Mapping {
    SDL_GameControllerButton button;
    std::uint16_t mask;
  };
  static constexpr Mapping mappings[] = {
      {SDL_CONTROLLER_BUTTON_DPAD_UP, 0x0001},       {SDL_CONTROLLER_BUTTON_DPAD_DOWN, 0x0002},
      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, 0x0004},     {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 0x0008},
      {SDL_CONTROLLER_BUTTON_START, 0x0010},         {SDL_CONTROLLER_BUTTON_BACK, 0x0020},
      {SDL_CONTROLLER_BUTTON_LEFTSTICK, 0x0040},     {SDL_CONTROLLER_BUTTON_RIGHTSTICK, 0x0080},
      {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 0x0100},  {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 0x0200},
      {SDL_CONTROLLER_BUTTON_A, 0x1000},             {SDL_CONTROLLER_BUTTON_B, 0x2000},
      {SDL_CONTROLLER_BUTTON_X, 0x4000},             {SDL_CONTROLLER_BUTTON_Y, 0x8000},
  };
  for (const Mapping& mapping : mappings)
    if (SDL_GameControllerGetButton(pad, mapping.button) != 0) state.buttons |= mapping.mask;
  state.leftTrigger = triggerByte(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT));
  state.rightTrigger = triggerByte(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT));
  state.leftX = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX);
  state.leftY = upIsPositive(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY));
  state.rightX = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_RIGHTX);
  state.rightY = upIsPositive(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_RIGHTY));
  return true;
}

void windowShowError(const std::u16string& caption, const std::u16string& text) {
  const std::string captionUtf8 = utf8FromUtf16(caption), textUtf8 = utf8FromUtf16(text);
  // Without a display the box cannot appear; the terminal still gets the message.
  if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, captionUtf8.c_str(), textUtf8.c_str(), nullptr) != 0)
    std::fprintf(stderr, "%s: %s\n", captionUtf8.c_str(), textUtf8.c_str());
}

std::uint64_t clockNanoseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::uint64_t>(now.tv_sec) * 1000000000ull + static_cast<std::uint64_t>(now.tv_nsec);
}

void clockSleepMilliseconds(int milliseconds) { SDL_Delay(static_cast<Uint32>(milliseconds)); }
