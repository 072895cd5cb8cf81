// The launcher window on Win32, painted with GDI+ into an off-screen bitmap that is copied to the
// window in one operation. The window procedure only queues the launcher's plain events.

#include "platform/launcher_window.h"

#include <windows.h>
#include <gdiplus.h>

#include <deque>
#include <memory>

#include "platform/win32/canvas_internal.h"
#include "platform/win32/wide_text.h"

// Turns window messages into a queue of plain events and paints frames on request.
// launcherWindowOpen passes the LauncherWindow pointer through CreateWindowExW, and
// launcherProcedure stores it with the handle, so later messages find their state and push into
// the deque. launcherWindowNextEvent pumps messages until that deque holds something, then hands
// out the oldest event. Events for exposure, size and focus carry no data: the receiver asks
// launcherWindowSize or launcherWindowFocused and answers with launcherWindowPaint. GDI+ runs from
// opening to launcherWindowClose, which also frees the struct, so the pointer must not be used
// afterwards.
struct LauncherWindow {
  HWND hwnd = nullptr;
  ULONG_PTR gdiplus = 0;
  int minimumWidth = 0, minimumHeight = 0;  // client area at 96 DPI
  // Kept because the system asks for the cursor again through WM_SETCURSOR, which reads this flag.
  bool hand = false;
  bool tracking = false;  // the system reports when the mouse leaves
  std::deque<LauncherEvent> events;
};

namespace {

constexpr wchar_t className[] = L"TornavelLauncher";
constexpr int iconResource = 101;
constexpr UINT_PTR pollTimer = 1;
// Both the opening size and the minimum size are computed from this style, so the frame they add
// matches the real one.
constexpr DWORD style = WS_OVERLAPPEDWINDOW;

void push(LauncherWindow& window, LauncherEventKind kind, int x = 0, int y = 0) {
  LauncherEvent event;
  event.kind = kind;
  event.x = x;
  event.y = y;
  window.events.push_back(event);
}

LauncherKey keyOf(WPARAM key) {
  switch (key) {
    case VK_TAB: return LauncherKey::tab;
    case VK_LEFT: return LauncherKey::left;
    case VK_RIGHT: return LauncherKey::right;
    case VK_SPACE: return LauncherKey::space;
    case VK_RETURN: return LauncherKey::enter;
    default: return LauncherKey::other;
  }
}

// MulDiv rounds to the nearest integer and multiplies in 64 bits: 101 at 120 DPI is 126.25 and
// gives 126.
int scaled(int size, UINT dpi) { return MulDiv(size, int(dpi), 96); }

// The smallest client area at the window's DPI, as an outer size.
void minimumTracking(const LauncherWindow& window, MINMAXINFO& info) {
  const UINT dpi = GetDpiForWindow(window.hwnd);
  RECT outer{0, 0, scaled(window.minimumWidth, dpi), scaled(window.minimumHeight, dpi)};
  // Grows the client rectangle by caption and borders; left and top become negative, so the outer
  // size has to be taken as a difference.
  AdjustWindowRectExForDpi(&outer, style, FALSE, 0, dpi);
  info.ptMinTrackSize = POINT{outer.right - outer.left, outer.bottom - outer.top};
}

void mouseMoved(LauncherWindow& window, LPARAM lParam) {
  // The system's leave request is used up by one WM_MOUSELEAVE, which clears the flag, so the next
  // move asks again. A request that failed leaves the flag false and is retried on the following
  // move.
  if (!window.tracking) {
    TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, window.hwnd, 0};
    window.tracking = TrackMouseEvent(&track) != 0;
  }
  // The words are read as signed because a captured mouse can be left of or above the client area:
  // 0xFFFB is -5, not 65531.
  push(window, LauncherEventKind::mouseMove, short(LOWORD(lParam)), short(HIWORD(lParam)));
}

void keyDown(LauncherWindow& window, WPARAM key, LPARAM lParam) {
  LauncherEvent event;
  event.kind = LauncherEventKind::key;
  event.key = keyOf(key);
  event.shift = GetKeyState(VK_SHIFT) < 0;
  // Bit 30 of lParam tells that the key was already down, which marks the repeats of a held key.
  event.repeat = (lParam & (LPARAM(1) << 30)) != 0;
  if (event.key != LauncherKey::other) window.events.push_back(event);
}

LRESULT CALLBACK launcherProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    auto* created = static_cast<LauncherWindow*>(create->lpCreateParams);
    created->hwnd = hwnd;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(created));
  }
  auto* window = reinterpret_cast<LauncherWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  // Some messages, such as the first WM_GETMINMAXINFO, come before WM_NCCREATE has stored the
  // pointer, and others come after launcherWindowClose has cleared it. Both get the default
  // handling.
  if (window == nullptr) return DefWindowProcW(hwnd, message, wParam, lParam);
  switch (message) {
    case WM_DESTROY: PostQuitMessage(0); return 0;
    // No BeginPaint runs here, so the area must be validated by hand; left invalid, it would make
    // the system produce WM_PAINT again without end.
    case WM_PAINT:
      // The launcher builds the frame and paints it through launcherWindowPaint.
      ValidateRect(hwnd, nullptr);
      push(*window, LauncherEventKind::exposed);
      return 0;
    // Claims the background is erased, so no blank flash appears before the frame is copied in.
    case WM_ERASEBKGND: return 1;
    case WM_SETCURSOR:
      // Over borders and caption the default procedure picks the cursor, such as the resize
      // arrows.
      if (LOWORD(lParam) != HTCLIENT) break;
      SetCursor(LoadCursorW(nullptr, window->hand ? IDC_HAND : IDC_ARROW));
      return TRUE;
    case WM_GETMINMAXINFO: minimumTracking(*window, *reinterpret_cast<MINMAXINFO*>(lParam)); return 0;
    case WM_DPICHANGED: {
      // The system suggests a rectangle scaled for the new DPI; taking it over leads to WM_SIZE
      // when the size changes, and so to a resized event.
      const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
      SetWindowPos(hwnd, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                   suggested->bottom - suggested->top, SWP_NOACTIVATE | SWP_NOZORDER);
      return 0;
    }
    case WM_KEYDOWN: keyDown(*window, wParam, lParam); return 0;
    case WM_MOUSEMOVE: mouseMoved(*window, lParam); return 0;
    case WM_MOUSELEAVE:
      window->tracking = false;
      push(*window, LauncherEventKind::mouseLeave);
      return 0;
    case WM_LBUTTONDOWN: push(*window, LauncherEventKind::buttonDown, short(LOWORD(lParam)), short(HIWORD(lParam))); return 0;
    case WM_LBUTTONUP: push(*window, LauncherEventKind::buttonUp, short(LOWORD(lParam)), short(HIWORD(lParam))); return 0;
    // Releasing the capture through launcherWindowCapture sends this message too, with a null
    // lParam, so captureLost is queued then as well.
    case WM_CAPTURECHANGED:
      // Another window took the mouse: the press ends without activating anything.
      if (reinterpret_cast<HWND>(lParam) != hwnd) push(*window, LauncherEventKind::captureLost);
      return 0;
    case WM_SIZE: push(*window, LauncherEventKind::resized); return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: push(*window, LauncherEventKind::focusChanged); return 0;
    case WM_TIMER:
      if (wParam == pollTimer) push(*window, LauncherEventKind::timer);
      return 0;
    default: break;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

bool registerClass(HINSTANCE instance) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof(windowClass);
  windowClass.style = CS_HREDRAW | CS_VREDRAW;
  windowClass.lpfnWndProc = launcherProcedure;
  windowClass.hInstance = instance;
  windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(iconResource));
  if (windowClass.hIcon == nullptr) windowClass.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.lpszClassName = className;
  // The class outlives a closed window, so a second opening in the same process finds it
  // registered and may go on.
  return RegisterClassExW(&windowClass) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

}  // namespace

LauncherWindow* launcherWindowOpen(const std::u16string& title, int width, int height, int minimumWidth,
                                   int minimumHeight, LauncherOpenFailure& failure) {
  // The manifest says the same; the call covers a program started without it.
  SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
  auto* window = new LauncherWindow;
  window->minimumWidth = minimumWidth;
  window->minimumHeight = minimumHeight;
  Gdiplus::GdiplusStartupInput startup;
  if (Gdiplus::GdiplusStartup(&window->gdiplus, &startup, nullptr) != Gdiplus::Ok) {
    delete window;
    failure = LauncherOpenFailure::graphics;
    return nullptr;
  }
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  // There is no window to ask yet, so the system DPI sets the opening size: at 144 DPI a width of
  // 800 becomes 1200 pixels.
  const UINT dpi = GetDpiForSystem();
  RECT outer{0, 0, scaled(width, dpi), scaled(height, dpi)};
  AdjustWindowRectExForDpi(&outer, style, FALSE, 0, dpi);
  const std::wstring caption = wideFromUtf16(title);
  // The procedure fills in window->hwnd while CreateWindowExW is still running, so the handle is
  // tested below instead of the return value. A failed registration leaves it null and takes the
  // same path.
  if (registerClass(instance))
    CreateWindowExW(0, className, caption.c_str(), style, CW_USEDEFAULT, CW_USEDEFAULT, outer.right - outer.left,
                    outer.bottom - outer.top, nullptr, nullptr, instance, window);
  if (window->hwnd == nullptr) {
    launcherWindowClose(window);
    failure = LauncherOpenFailure::window;
    return nullptr;
  }
  ShowWindow(window->hwnd, SW_SHOWDEFAULT);
  UpdateWindow(window->hwnd);
  failure = LauncherOpenFailure::none;
  return window;
}

void launcherWindowClose(LauncherWindow* window) {
  if (window == nullptr) return;
  if (window->hwnd != nullptr && IsWindow(window->hwnd)) {
    // Detached first, so the WM_DESTROY sent by DestroyWindow gets default handling and posts no
    // quit message. When the user closes the window the pointer is still set, and the quit message
    // is posted.
    SetWindowLongPtrW(window->hwnd, GWLP_USERDATA, 0);
    DestroyWindow(window->hwnd);
  }
  if (window->gdiplus != 0) Gdiplus::GdiplusShutdown(window->gdiplus);
  delete window;
}

bool launcherWindowNextEvent(LauncherWindow* window, LauncherEvent& event) {
  // One message may queue no event or several, so the pump runs only while the queue is empty and
  // events keep their order.
  while (window->events.empty()) {
    MSG message;
    const BOOL got = GetMessageW(&message, nullptr, 0, 0);
    if (got == -1) return false;
    // Zero means WM_QUIT; it becomes an ordinary event, whereas false is returned only when
    // GetMessageW fails.
    if (got == 0) {
      push(*window, LauncherEventKind::quit);
      break;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  event = window->events.front();
  window->events.pop_front();
  return true;
}

void launcherWindowSize(LauncherWindow* window, int& width, int& height) {
  RECT client{};
  GetClientRect(window->hwnd, &client);
  width = client.right - client.left;
  height = client.bottom - client.top;
}

bool launcherWindowFocused(LauncherWindow* window) { return GetFocus() == window->hwnd; }

void launcherWindowInvalidate(LauncherWindow* window) { InvalidateRect(window->hwnd, nullptr, FALSE); }

void launcherWindowPaint(LauncherWindow* window, const CanvasFrame& frame) {
  int width = 0, height = 0;
  launcherWindowSize(window, width, height);
  // A minimised window has an empty client area and nothing to paint.
  if (width <= 0 || height <= 0) return;
  const HDC dc = GetDC(window->hwnd);
  if (dc == nullptr) return;
  {
    // The inner block destroys the GDI+ objects before ReleaseDC, since they still use the device
    // context.
    Gdiplus::Graphics screen(dc);
    Gdiplus::Bitmap image(width, height, PixelFormat32bppPARGB);
    if (image.GetLastStatus() == Gdiplus::Ok) {
      std::unique_ptr<Gdiplus::Graphics> offscreen(Gdiplus::Graphics::FromImage(&image));
      drawCanvasFrame(*offscreen, frame);
      // Source copy replaces the window's pixels instead of blending the image with the previous
      // frame.
      screen.SetCompositingMode(Gdiplus::CompositingModeSourceCopy);
      screen.DrawImage(&image, 0, 0, width, height);
    } else {
      // Without memory for the bitmap the frame is drawn straight to the window.
      drawCanvasFrame(screen, frame);
    }
  }
  ReleaseDC(window->hwnd, dc);
}

void launcherWindowHandCursor(LauncherWindow* window, bool hand) {
  if (window->hand == hand) return;
  window->hand = hand;
  POINT cursor{};
  RECT client{};
  // The cursor changes at once when it is over the window, not only at the next move.
  if (GetCursorPos(&cursor) && ScreenToClient(window->hwnd, &cursor) && GetClientRect(window->hwnd, &client) &&
      PtInRect(&client, cursor))
    SetCursor(LoadCursorW(nullptr, hand ? IDC_HAND : IDC_ARROW));
}

void launcherWindowCapture(LauncherWindow* window, bool capture) {
  if (capture) SetCapture(window->hwnd);
  else if (GetCapture() == window->hwnd) ReleaseCapture();
}

bool launcherWindowStartTimer(LauncherWindow* window, std::uint32_t periodMs) {
  // Starting again with the same identifier replaces the running timer, so a new period needs no
  // stop first.
  return SetTimer(window->hwnd, pollTimer, periodMs, nullptr) != 0;
}

void launcherWindowStopTimer(LauncherWindow* window) { KillTimer(window->hwnd, pollTimer); }

void launcherMessageBox(const std::u16string& caption, const std::u16string& text) {
  // The box has no owner, so it can be shown before a launcher window exists or after it is
  // closed.
  MessageBoxW(nullptr, wideFromUtf16(text).c_str(), wideFromUtf16(caption).c_str(), MB_OK | MB_ICONERROR);
}
