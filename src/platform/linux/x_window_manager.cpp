// Finding the window manager the EWMH way: the root names a check window that names itself.

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include "platform/linux/x11.h"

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

}  // namespace

bool xWindowManagerRuns(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return false;
  Display* display = info.info.x11.display;
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
  XWindowAttributes attributes{};
  if (XGetWindowAttributes(display, info.info.x11.window, &attributes) == 0) return false;
  // A window manager that has gone leaves the root's property behind, naming a window that is
  // gone too or no longer names itself.
  const Window named = checkWindowOf(display, attributes.root, check);
  const auto previous = XSetErrorHandler(ignoreError);
  const bool runs = named != None && checkWindowOf(display, named, check) == named;
  XSetErrorHandler(previous);
  return runs;
}
