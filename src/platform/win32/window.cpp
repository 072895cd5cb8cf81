// Win32 window, messages, raw mouse input, cursor, XInput pad 0, clock and message box. The
// window procedure only turns messages into the shell's window events; the shell decides.

#include "platform/window.h"

#include <windows.h>
#include <xinput.h>

#include <stdexcept>

#include "platform/win32/wide_text.h"
#include "platform/win32/window_internal.h"

namespace {

// Messages flow from Windows into a per-window deque and out again one event at a time.
// windowCreate hands a new record to the window procedure, which translates messages into events
// at the back of that record's queue, and windowPollEvent takes them from the front. Mouse motion
// needs both windowRegisterRawMouse and a confining windowConfineCursor call. Windows ties
// messages to the creating thread, so windowPollEvent and windowDestroy belong on the thread that
// called windowCreate. The pad, clock and message box functions need no window.
constexpr wchar_t className[] = L"TornavelMQ";
constexpr int iconResource = 101;
constexpr DWORD windowedStyle = WS_OVERLAPPEDWINDOW;

// Outer size in pixels, frame included, shared by every window of the class; windowCreate
// overwrites it and WM_GETMINMAXINFO reads it.
WindowSize smallestTracking{800, 496};

void push(PlatformWindow& window, WindowEvent event) { window.events.push_back(event); }

WindowEvent keyEvent(int key, bool down, bool repeat) {
  WindowEvent event;
  event.kind = WindowEventKind::key;
  event.key = key;
  event.down = down;
  event.repeat = repeat;
  return event;
}

WindowEvent simpleEvent(WindowEventKind kind) {
  WindowEvent event;
  event.kind = kind;
  return event;
}

// Relative motion of the mouse from one raw input record; absolute devices (tablets, remote
// desktops) are left out.
void readRawMouse(PlatformWindow& window, LPARAM lParam) {
  RAWINPUT input{};
  UINT size = sizeof(input);
  // Returns the bytes copied, or UINT(-1) on failure, so the one size comparison below rejects
  // errors as well as records of another shape.
  const UINT read = GetRawInputData(reinterpret_cast<HRAWINPUT>(lParam), RID_INPUT, &input, &size, sizeof(RAWINPUTHEADER));
  // A mouse record is the header and the mouse data, nothing more.
  if (read != sizeof(RAWINPUTHEADER) + sizeof(RAWMOUSE) || input.header.dwType != RIM_TYPEMOUSE) return;
  if ((input.data.mouse.usFlags & MOUSE_MOVE_ABSOLUTE) != 0) return;
  // A record holding only a button or wheel change still yields an event, with motion 0, 0.
  WindowEvent event = simpleEvent(WindowEventKind::rawMotion);
  event.motionX = input.data.mouse.lLastX;
  event.motionY = input.data.mouse.lLastY;
  push(window, event);
}

LRESULT CALLBACK windowProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // The record arrives through CreateWindowExW's last argument and is kept in the window's user
  // data. Messages sent before this one, and those after windowDestroy clears the slot, find null
  // and get the default handling.
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* window = reinterpret_cast<PlatformWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (window == nullptr) return DefWindowProcW(hwnd, message, wParam, lParam);
  switch (message) {
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    case WM_KILLFOCUS: push(*window, simpleEvent(WindowEventKind::focusLost)); return 0;
    // Claims the background is erased, so nothing is painted between frames; this goes with the
    // class's null brush.
    case WM_ERASEBKGND: return 1;
    case WM_GETMINMAXINFO: {
      auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
      info->ptMinTrackSize = POINT{smallestTracking.width, smallestTracking.height};
      return 0;
    }
    case WM_SIZE: push(*window, simpleEvent(WindowEventKind::resized)); return 0;
    case WM_MOVE: push(*window, simpleEvent(WindowEventKind::moved)); return 0;
    case WM_INPUT:
      if (window->relativeMotion) readRawMouse(*window, lParam);
      // The default procedure must still see WM_INPUT, because it does the system's cleanup of the
      // input record.
      return DefWindowProcW(hwnd, message, wParam, lParam);
    case WM_KEYDOWN:
    case WM_KEYUP:
      // Bit 30 of lParam is the key's previous state: 0 on a first press, 1 on auto-repeat. It is
      // also 1 on each release, so repeat tells something only together with down. Alt
      // combinations come as WM_SYSKEYDOWN and take the default path.
      push(*window, keyEvent(int(wParam), message == WM_KEYDOWN, (lParam & (LPARAM(1) << 30)) != 0));
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP: push(*window, keyEvent(1, message == WM_LBUTTONDOWN, false)); return 0;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP: push(*window, keyEvent(2, message == WM_RBUTTONDOWN, false)); return 0;
    case WM_CHAR: {
      WindowEvent event = simpleEvent(WindowEventKind::character);
      // The class is registered through the wide API, so wParam is a UTF-16 unit. Control
      // characters such as backspace (8) and Enter (13) arrive here too.
      event.unit = char16_t(wParam);
      push(*window, event);
      return 0;
    }
    case WM_MOUSEWHEEL: {
      WindowEvent event = simpleEvent(WindowEventKind::wheel);
      event.wheelDelta = GET_WHEEL_DELTA_WPARAM(wParam);
      push(*window, event);
      return 0;
    }
    default: return DefWindowProcW(hwnd, message, wParam, lParam);
  }
}

// Registers the class once per process; a class that already exists is ours.
bool registerClass(HINSTANCE instance) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof(windowClass);
  windowClass.style = 0;
  windowClass.lpfnWndProc = windowProcedure;
  windowClass.hInstance = instance;
  windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(iconResource));
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.hbrBackground = nullptr;
  windowClass.lpszClassName = className;
  return RegisterClassExW(&windowClass) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

WindowRect fromRect(const RECT& rect) { return {rect.left, rect.top, rect.right, rect.bottom}; }

}  // namespace

// Fails in two ways: it throws when the class cannot be registered and returns null when the
// window cannot be created. The caller releases the result with windowDestroy.
PlatformWindow* windowCreate(const std::u16string& title, WindowSize client, WindowSize minimum) {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  if (!registerClass(instance)) throw std::runtime_error("No se pudo registrar la ventana");
  smallestTracking = minimum;
  RECT outer{0, 0, client.width, client.height};
  // Grows the client rectangle by the frame, which moves left and top below zero. With a frame of
  // 8 at the sides and bottom and 31 on top, 1280 by 720 becomes {-8, -31, 1288, 728}, hence the
  // outer size 1296 by 759 from the differences.
  AdjustWindowRectEx(&outer, windowedStyle, FALSE, 0);
  auto* window = new PlatformWindow;
  const std::wstring caption = wideFromUtf16(title);
  window->hwnd = CreateWindowExW(0, className, caption.c_str(), windowedStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                                 outer.right - outer.left, outer.bottom - outer.top, nullptr, nullptr, instance, window);
  if (window->hwnd == nullptr) {
    delete window;
    return nullptr;
  }
  return window;
}

void windowDestroy(PlatformWindow* window) {
  if (window == nullptr) return;
  // After a normal close the system has destroyed the window already.
  if (IsWindow(window->hwnd)) {
    // Detaching the record first keeps WM_DESTROY from posting a quit message, and keeps messages
    // sent during destruction from reaching a record about to be deleted.
    SetWindowLongPtrW(window->hwnd, GWLP_USERDATA, 0);
    DestroyWindow(window->hwnd);
  }
  delete window;
}

bool windowRegisterRawMouse(PlatformWindow* window) {
  RAWINPUTDEVICE mouse{};
  mouse.usUsagePage = 1;
  mouse.usUsage = 2;
  // No flags leaves the ordinary mouse messages on, which the button and wheel events depend on.
  mouse.dwFlags = 0;
  mouse.hwndTarget = window->hwnd;
  return RegisterRawInputDevices(&mouse, 1, sizeof(mouse)) != 0;
}

const char16_t* windowRawMouseRefusedText() { return u"Windows no activó la entrada directa del ratón."; }

// SW_SHOWDEFAULT takes the show command the system passed to the program.
void windowShow(PlatformWindow* window) { ShowWindow(window->hwnd, SW_SHOWDEFAULT); }

bool windowPollEvent(PlatformWindow* window, WindowEvent& event) {
  MSG message;
  // Pumps only while the queue is empty, since one message may yield no event or several. A null
  // window handle takes in the whole thread's messages, including the WM_QUIT that WM_DESTROY
  // posts.
  while (window->events.empty() && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      push(*window, simpleEvent(WindowEventKind::close));
      break;
    }
    // Posts the WM_CHAR for a key press, so the character event follows its key event.
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  if (window->events.empty()) return false;
  event = window->events.front();
  window->events.pop_front();
  return true;
}

bool windowIsMinimised(PlatformWindow* window) { return IsIconic(window->hwnd) != 0; }

bool windowHasFocus(PlatformWindow* window) { return GetForegroundWindow() == window->hwnd && !IsIconic(window->hwnd); }

WindowRect windowOuterRect(PlatformWindow* window) {
  RECT rect{};
  GetWindowRect(window->hwnd, &rect);
  return fromRect(rect);
}

WindowRect windowClientRect(PlatformWindow* window) {
  RECT rect{};
  GetClientRect(window->hwnd, &rect);
  // The client rectangle starts at 0, 0, so both corners are moved to the screen: 800 by 450 with
  // its origin at 100, 130 gives {100, 130, 900, 580}.
  POINT corners[2] = {{rect.left, rect.top}, {rect.right, rect.bottom}};
  ClientToScreen(window->hwnd, &corners[0]);
  ClientToScreen(window->hwnd, &corners[1]);
  return {corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

WindowRect windowMonitorRect(PlatformWindow* window) {
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  if (!GetMonitorInfoW(MonitorFromWindow(window->hwnd, MONITOR_DEFAULTTONEAREST), &info)) return windowOuterRect(window);
  return fromRect(info.rcMonitor);
}

void windowSetPresentation(PlatformWindow* window, bool borderlessPopup, WindowRect rect) {
  // The new style replaces the old one whole, so WS_VISIBLE has to be restated.
  const DWORD style = (borderlessPopup ? WS_POPUP : windowedStyle) | WS_VISIBLE;
  SetWindowLongPtrW(window->hwnd, GWL_STYLE, LONG_PTR(style));
  // Windows caches the frame, and a changed style takes effect only with SWP_FRAMECHANGED. The
  // framed window keeps its place in the stacking order.
  const UINT flags = SWP_FRAMECHANGED | (borderlessPopup ? 0 : SWP_NOZORDER);
  SetWindowPos(window->hwnd, borderlessPopup ? HWND_TOP : nullptr, rect.left, rect.top, rect.right - rect.left,
               rect.bottom - rect.top, flags);
}

// ShowCursor keeps a counter and shows the cursor while it is 0 or more, so hides and shows must
// balance: two hides need two shows.
void windowShowCursor(PlatformWindow*, bool visible) { ShowCursor(visible ? TRUE : FALSE); }

void windowConfineCursor(PlatformWindow* window, const WindowRect* rect) {
  window->relativeMotion = rect != nullptr;
  if (rect == nullptr) {
    ClipCursor(nullptr);
    return;
  }
  const RECT clip{rect->left, rect->top, rect->right, rect->bottom};
  ClipCursor(&clip);
}

void windowCursorPosition(int& x, int& y) {
  POINT point{};
  GetCursorPos(&point);
  x = point.x;
  y = point.y;
}

bool padRead(PadState& state) {
  // Cleared first, so a missing pad leaves everything at rest. Values are passed on raw, with no
  // dead zone.
  state = PadState{};
  XINPUT_STATE input{};
  if (XInputGetState(0, &input) != ERROR_SUCCESS) return false;
  state.buttons = input.Gamepad.wButtons;
  state.leftTrigger = input.Gamepad.bLeftTrigger;
  state.rightTrigger = input.Gamepad.bRightTrigger;
  state.leftX = input.Gamepad.sThumbLX;
  state.leftY = input.Gamepad.sThumbLY;
  state.rightX = input.Gamepad.sThumbRX;
  state.rightY = input.Gamepad.sThumbRY;
  return true;
}

void windowShowError(const std::u16string& caption, const std::u16string& text) {
  MessageBoxW(nullptr, wideFromUtf16(text).c_str(), wideFromUtf16(caption).c_str(), MB_OK | MB_ICONERROR);
}

std::uint64_t clockNanoseconds() {
  static const LONGLONG frequency = [] {
    LARGE_INTEGER value{};
    QueryPerformanceFrequency(&value);
    return value.QuadPart;
  }();
  LARGE_INTEGER now{};
  QueryPerformanceCounter(&now);
  // Whole seconds and the remainder apart, so the product never overflows.
  const std::uint64_t ticks = std::uint64_t(now.QuadPart), hz = std::uint64_t(frequency);
  // At 10,000,000 ticks a second, 25,000,000 ticks give 2 whole seconds and 5,000,000 left over:
  // 2,000,000,000 + 500,000,000 ns.
  return ticks / hz * 1000000000ull + ticks % hz * 1000000000ull / hz;
}

// The argument must not be negative: -1 converts to INFINITE.
void clockSleepMilliseconds(int milliseconds) { Sleep(DWORD(milliseconds)); }
