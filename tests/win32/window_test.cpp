// The game window and the launcher window: Win32 messages become the programs' own events, the
// window keeps its sizes and presentation, the clock moves on.

// The canvas names come before windows.h, whose empty near and far macros would erase them.
#include "platform/launcher_window.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

#include "platform/win32/window_internal.h"

namespace {

// Polls until no event is left, which gives the events in the order they came. Tests post their
// messages first and then collect the results here in one go.
std::vector<WindowEvent> drain(PlatformWindow* window) {
  std::vector<WindowEvent> events;
  WindowEvent event;
  while (windowPollEvent(window, event)) events.push_back(event);
  return events;
}

// The events of one kind, in order.
std::vector<WindowEvent> only(const std::vector<WindowEvent>& events, WindowEventKind kind) {
  std::vector<WindowEvent> kept;
  for (const WindowEvent& event : events)
    if (event.kind == kind) kept.push_back(event);
  return kept;
}

class GameWindow : public testing::Test {
 protected:
  void SetUp() override {
    window = windowCreate(u"Marvessa Quentos", {1280, 720}, {800, 496});
    ASSERT_NE(window, nullptr);
    // Throws away the events that creating the window caused, so a test sees those of its own
    // messages.
    drain(window);
  }
  void TearDown() override { windowDestroy(window); }
  PlatformWindow* window = nullptr;
};

TEST_F(GameWindow, KeysButtonsCharactersAndTheWheelBecomeGameEvents) {
  // Bit 30 of a key message's lParam says the key was already down, and bit 31 that it is being
  // released. The first WM_KEYDOWN has neither, the second is an auto-repeat, and the WM_KEYUP
  // carries both, as Windows sends it.
  const LPARAM repeatBit = LPARAM(1) << 30;
  PostMessageW(window->hwnd, WM_KEYDOWN, VK_F8, 0);
  PostMessageW(window->hwnd, WM_KEYDOWN, VK_F8, repeatBit);
  PostMessageW(window->hwnd, WM_KEYUP, VK_F8, repeatBit | (LPARAM(1) << 31));
  PostMessageW(window->hwnd, WM_LBUTTONDOWN, MK_LBUTTON, 0);
  PostMessageW(window->hwnd, WM_RBUTTONUP, 0, 0);
  PostMessageW(window->hwnd, WM_CHAR, 0xE9, 0);  // é
  // The wheel distance is the signed high word of wParam. -120 travels as 65416 and must come back
  // as -120, not as a large positive number.
  PostMessageW(window->hwnd, WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(-120)), 0);
  const std::vector<WindowEvent> events = drain(window);

  const std::vector<WindowEvent> keys = only(events, WindowEventKind::key);
  // Three for F8 and two for the mouse buttons, which arrive as key events with their virtual key
  // codes, 1 for left and 2 for right. F8 produces no character, so the one WM_CHAR posted is the
  // sole character event.
  ASSERT_EQ(keys.size(), 5u);
  // The release counts as a repeat as well, because bit 30 is set in it.
  const struct { int key; bool down, repeat; } expected[] = {
      {VK_F8, true, false}, {VK_F8, true, true}, {VK_F8, false, true}, {1, true, false}, {2, false, false}};
  for (std::size_t i = 0; i < keys.size(); ++i) {
    EXPECT_EQ(keys[i].key, expected[i].key) << i;
    EXPECT_EQ(keys[i].down, expected[i].down) << i;
    EXPECT_EQ(keys[i].repeat, expected[i].repeat) << i;
  }
  const std::vector<WindowEvent> characters = only(events, WindowEventKind::character);
  ASSERT_EQ(characters.size(), 1u);
  EXPECT_EQ(characters[0].unit, u'é');
  const std::vector<WindowEvent> wheels = only(events, WindowEventKind::wheel);
  ASSERT_EQ(wheels.size(), 1u);
  EXPECT_EQ(wheels[0].wheelDelta, -120);
}

TEST_F(GameWindow, ClosingDestroysTheWindowAndEndsTheLoop) {
  PostMessageW(window->hwnd, WM_CLOSE, 0, 0);
  std::vector<WindowEvent> events = drain(window);
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.back().kind, WindowEventKind::close);
  // The window is gone but its record is not: hwnd is still read from it here, and TearDown passes
  // it to windowDestroy.
  EXPECT_FALSE(IsWindow(window->hwnd));
}

TEST_F(GameWindow, KeepsItsClientSizeSmallestSizeAndPresentation) {
  const WindowRect client = windowClientRect(window);
  EXPECT_EQ(client.right - client.left, 1280);
  EXPECT_EQ(client.bottom - client.top, 720);
  MINMAXINFO limits{};
  // Sent, not posted: the message carries a pointer to limits, and SendMessageW returns after the
  // window procedure has filled it in.
  SendMessageW(window->hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
  EXPECT_EQ(limits.ptMinTrackSize.x, 800);
  EXPECT_EQ(limits.ptMinTrackSize.y, 496);
  EXPECT_TRUE(windowRegisterRawMouse(window));

  windowShow(window);
  // Taken after the window is shown and before the switch. windowSetPresentation is given its
  // rectangle by the caller, so this is what brings the window back to its old place and size.
  const WindowRect framed = windowOuterRect(window);
  const WindowRect monitor = windowMonitorRect(window);
  windowSetPresentation(window, true, monitor);
  EXPECT_EQ(windowOuterRect(window), monitor);
  EXPECT_EQ(GetWindowLongPtrW(window->hwnd, GWL_STYLE) & WS_CAPTION, 0);
  windowSetPresentation(window, false, framed);
  EXPECT_EQ(windowOuterRect(window), framed);
  // Every bit of the overlapped style must be back, not just the caption.
  EXPECT_EQ(GetWindowLongPtrW(window->hwnd, GWL_STYLE) & WS_OVERLAPPEDWINDOW, LONG_PTR(WS_OVERLAPPEDWINDOW));
}

TEST(Clock, IsMonotonicAndCountsASleep) {
  const std::uint64_t before = clockNanoseconds();
  clockSleepMilliseconds(30);
  const std::uint64_t after = clockNanoseconds();
  // The bound is 25 ms for a 30 ms sleep, which leaves room for timer granularity.
  EXPECT_GE(after - before, 25'000'000u);
  // Two seconds leave room for a busy machine. The values are unsigned, so a clock that ran
  // backwards would give a huge difference and fail here.
  EXPECT_LT(after - before, 2'000'000'000u);
}

// The launcher's window handle, found by its class: the record is the layer's own.
HWND launcherHandle() { return FindWindowW(L"TornavelLauncher", L"Tornavel"); }

// Collects events up to and including the first timer or quit event, so callers look at the last
// element to see which one ended the run.
std::vector<LauncherEvent> launcherEventsUntilTimer(LauncherWindow* window) {
  std::vector<LauncherEvent> events;
  LauncherEvent event;
  while (launcherWindowNextEvent(window, event)) {
    events.push_back(event);
    if (event.kind == LauncherEventKind::timer || event.kind == LauncherEventKind::quit) break;
  }
  return events;
}

TEST(LauncherWindowMessages, BecomeLauncherEventsAndTheTimerTicks) {
  // Starts with a failure value, so finding none afterwards shows that a successful open sets it.
  LauncherOpenFailure failure = LauncherOpenFailure::window;
  LauncherWindow* window = launcherWindowOpen(u"Tornavel", 960, 600, 740, 462, failure);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(failure, LauncherOpenFailure::none);
  int width = 0, height = 0;
  launcherWindowSize(window, width, height);
  EXPECT_EQ(width, 960);  // at 96 DPI
  EXPECT_EQ(height, 600);
  const HWND hwnd = launcherHandle();
  ASSERT_NE(hwnd, nullptr);

  PostMessageW(hwnd, WM_KEYDOWN, VK_SPACE, LPARAM(1) << 30);
  PostMessageW(hwnd, WM_KEYDOWN, 'X', 0);  // not a launcher key
  PostMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 20));
  PostMessageW(hwnd, WM_TIMER, 2, 0);  // not the poll timer
  // Started after the messages are posted. Windows hands out timer ticks only when no posted
  // message is waiting, so the run that ends at the first tick already holds the key and the
  // click.
  ASSERT_TRUE(launcherWindowStartTimer(window, 20));
  std::vector<LauncherEvent> events = launcherEventsUntilTimer(window);
  // Stopped so that the run after WM_CLOSE can end with quit and not with another tick.
  launcherWindowStopTimer(window);
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.back().kind, LauncherEventKind::timer);
  std::vector<LauncherEvent> keys, buttons;
  for (const LauncherEvent& event : events) {
    if (event.kind == LauncherEventKind::key) keys.push_back(event);
    if (event.kind == LauncherEventKind::buttonDown) buttons.push_back(event);
    EXPECT_NE(event.kind, LauncherEventKind::quit);
  }
  // Just the space bar is left, since X is dropped. Its repeat flag comes from bit 30 of the
  // posted lParam.
  ASSERT_EQ(keys.size(), 1u);
  EXPECT_EQ(keys[0].key, LauncherKey::space);
  EXPECT_TRUE(keys[0].repeat);
  ASSERT_EQ(buttons.size(), 1u);
  // MAKELPARAM put x in the low word and y in the high word; different values show a swap.
  EXPECT_EQ(buttons[0].x, 10);
  EXPECT_EQ(buttons[0].y, 20);

  PostMessageW(hwnd, WM_CLOSE, 0, 0);
  events = launcherEventsUntilTimer(window);
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.back().kind, LauncherEventKind::quit);
  launcherWindowClose(window);
}

}  // namespace
