// A refused X request reaches the game as an event to log; it never ends the program, as Xlib's
// own handler would.

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/window.h"
// Last: Xlib's macros (None, Bool, Status) clash with the headers above.
#include <X11/Xlib.h>

TEST(WindowErrors, RefusedXRequestBecomesAnEventAndTheProgramGoesOn) {
  if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "needs an X display";
  PlatformWindow* window = windowCreate(u"Marvessa Quentos", {640, 360}, {320, 200});
  ASSERT_NE(window, nullptr);
  // Any X connection of the process goes through the same handler; a window that does not exist
  // makes the server refuse the request.
  Display* display = XOpenDisplay(nullptr);
  ASSERT_NE(display, nullptr);
  XUnmapWindow(display, 0x1fffffff);
  XSync(display, False);
  XCloseDisplay(display);

  WindowEvent event;
  bool reported = false;
  while (windowPollEvent(window, event))
    if (event.kind == WindowEventKind::systemError) {
      reported = true;
      EXPECT_NE(event.text.find(u"BadWindow"), std::u16string::npos);
      EXPECT_NE(event.text.find(u"petición 10.0"), std::u16string::npos);  // UnmapWindow
    }
  EXPECT_TRUE(reported);
  windowDestroy(window);
}

// SDL puts back the handler it found when its video stops, and only then closes its connections;
// an error still owed on one of them (its wake-up message for a window just destroyed) is read
// then. Here a connection of the test's own owes the error when the window is gone.
TEST(WindowErrors, ErrorReadAfterTheWindowIsGoneDoesNotEndTheProgram) {
  if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "needs an X display";
  EXPECT_EXIT(
      {
        PlatformWindow* window = windowCreate(u"Marvessa Quentos", {640, 360}, {320, 200});
        Display* display = XOpenDisplay(nullptr);
        if (window == nullptr || display == nullptr) std::exit(2);
        XUnmapWindow(display, 0x1fffffff);
        XFlush(display);
        windowDestroy(window);
        XCloseDisplay(display);  // reads the refusal
        std::exit(0);
      },
      testing::ExitedWithCode(0), "");
}
