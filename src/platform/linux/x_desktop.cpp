// X11 beneath SDL: what the desktop tells windows through the root window, and the X protocol
// errors.

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdlib>
#include <deque>
#include <string>
#include <string_view>

#include "platform/linux/x11.h"

// ----------------------------------------------------------------------------------------------
// What the desktop tells windows through the root window: its window manager (found the EWMH
// way: the root names a check window that names itself) and its DPI.

namespace {

// The window named by a window's _NET_SUPPORTING_WM_CHECK, or None.
Window checkWindowOf(Display* display, Window window, Atom check) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  Window named = None;
  if (XGetWindowProperty(display, window, check, 0, 1, False, XA_WINDOW, &type, &format, &count, &after, &data) ==
          Success &&
      type == XA_WINDOW && format == 32 && count == 1)
    named = *reinterpret_cast<Window*>(data);
  if (data != nullptr) XFree(data);
  return named;
}

// A check window that is gone answers BadWindow, which here only means "no window manager".
int ignoreError(Display*, XErrorEvent*) { return 0; }

// The X display and root window of an SDL window; false on other video drivers.
bool x11Of(SDL_Window* window, Display*& display, Window& root) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return false;
  display = info.info.x11.display;
  XWindowAttributes attributes{};
  if (XGetWindowAttributes(display, info.info.x11.window, &attributes) == 0) return false;
  root = attributes.root;
  return true;
}

// The value of "Xft.dpi" in a resource text ("name:\tvalue" lines); 0 when absent or unusable.
float dpiResource(std::string_view resources) {
  constexpr std::string_view name = "Xft.dpi:";
  for (std::size_t start = 0; start < resources.size();) {
    std::size_t end = resources.find('\n', start);
    if (end == std::string_view::npos) end = resources.size();
    const std::string_view line = resources.substr(start, end - start);
    if (line.substr(0, name.size()) == name) {
      const std::string value(line.substr(name.size()));
      const float dpi = std::strtof(value.c_str(), nullptr);
      return dpi >= 24 && dpi <= 960 ? dpi : 0;  // beyond any real screen: ignored
    }
    start = end + 1;
  }
  return 0;
}

}  // namespace

bool xWindowManagerRuns(SDL_Window* window) {
  Display* display = nullptr;
  Window root = None;
  if (!x11Of(window, display, root)) return false;
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
  // A window manager that has gone leaves the root's property behind, naming a window that is
  // gone too or no longer names itself.
  const Window named = checkWindowOf(display, root, check);
  const auto previous = XSetErrorHandler(ignoreError);
  const bool runs = named != None && checkWindowOf(display, named, check) == named;
  XSetErrorHandler(previous);
  return runs;
}

float xDesktopDpi(SDL_Window* window) {
  constexpr float standardDpi = 96;
  Display* display = nullptr;
  Window root = None;
  if (!x11Of(window, display, root)) return standardDpi;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  float dpi = 0;
  if (XGetWindowProperty(display, root, XA_RESOURCE_MANAGER, 0, 1 << 16, False, XA_STRING, &type, &format, &count,
                         &after, &data) == Success &&
      type == XA_STRING && format == 8)
    dpi = dpiResource(std::string_view(reinterpret_cast<const char*>(data), count));
  if (data != nullptr) XFree(data);
  return dpi > 0 ? dpi : standardDpi;
}

void xWatchDesktopResources(SDL_Window* window) {
  Display* display = nullptr;
  Window root = None;
  if (!x11Of(window, display, root)) return;
  XWindowAttributes attributes{};
  if (XGetWindowAttributes(display, root, &attributes) == 0) return;
  // Added to what this connection already asks of the root window.
  XSelectInput(display, root, attributes.your_event_mask | PropertyChangeMask);
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

bool xDesktopResourcesChanged(const SDL_SysWMmsg* message) {
  if (message == nullptr || message->subsystem != SDL_SYSWM_X11) return false;
  const XEvent& event = message->msg.x11.event;
  return event.type == PropertyNotify && event.xproperty.atom == XA_RESOURCE_MANAGER;
}

// ----------------------------------------------------------------------------------------------
// X protocol errors kept as text instead of ending the process.

namespace {

// A burst of one repeated failure must not grow without bound between two polls.
constexpr std::size_t keptErrors = 32;
std::deque<std::string> pendingErrors;

// Runs inside Xlib: it may not send requests, so it only formats and keeps the error.
int keepError(Display* display, XErrorEvent* error) {
  char text[160] = {};
  XGetErrorText(display, error->error_code, text, sizeof text);
  const std::string line = std::string(text) + " · petición " + std::to_string(error->request_code) + "." +
                           std::to_string(error->minor_code) + " · valor " + std::to_string(error->resourceid);
  if (pendingErrors.size() < keptErrors) pendingErrors.push_back(line);
  return 0;
}

}  // namespace

void xErrorsInstall() { XSetErrorHandler(keepError); }

bool xErrorsTake(std::string& description) {
  if (pendingErrors.empty()) return false;
  description = std::move(pendingErrors.front());
  pendingErrors.pop_front();
  return true;
}
