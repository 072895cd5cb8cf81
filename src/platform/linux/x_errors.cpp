// X protocol errors kept as text instead of ending the process.

#include "platform/linux/x11.h"

#include <X11/Xlib.h>

#include <deque>
#include <string>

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
