// The window's transform, input rules and the painted records.

#include <gtest/gtest.h>

#include <algorithm>

#include "launcher/launcher.h"

namespace {

// The position is in window pixels. The tests that send mouse events use a 960 by 600 layout,
// where the scale is 1 and the offsets are 0, so pixels and layout units are the same numbers.
LauncherEvent mouse(LauncherEventKind kind, int x, int y) {
  LauncherEvent event;
  event.kind = kind;
  event.x = x;
  event.y = y;
  return event;
}

LauncherEvent key(LauncherKey which, bool shift = false, bool repeat = false) {
  LauncherEvent event;
  event.kind = LauncherEventKind::key;
  event.key = which;
  event.shift = shift;
  event.repeat = repeat;
  return event;
}

// A state with a game "running" (a handle nobody waits for) and no real window.
LauncherState runningState() {
  LauncherState state;
  state.gameProcess = ProcessHandle{999999};
  return state;
}

// The drawing area is 960 by 600 and the smaller of the two ratios wins. For 1920 by 600 that is
// min(2, 1) = 1, leaving (1920 - 960) / 2 = 480 on each side. For 480 by 600 it is 0.5, so the
// content is 300 high and starts at (600 - 300) / 2 = 150. An empty window gets the floor of 0.01,
// never a scale of zero.
TEST(LauncherWindow, LayoutIsUniformAndCentred) {
  const LauncherLayout wide = launcherLayout(1920, 600);
  EXPECT_FLOAT_EQ(wide.scale, 1);
  EXPECT_FLOAT_EQ(wide.offsetX, 480);
  EXPECT_FLOAT_EQ(wide.offsetY, 0);
  // Pixel 540 less the offset of 480 is 60 in layout units, inside the play button, while pixel 60
  // alone lies left of the content.
  EXPECT_EQ(hitTest(wide, 480 + 60, 340), controlPlay);
  EXPECT_EQ(hitTest(wide, 60, 340), -1);  // the letter-box margin

  const LauncherLayout tall = launcherLayout(480, 600);
  EXPECT_FLOAT_EQ(tall.scale, 0.5f);
  EXPECT_FLOAT_EQ(tall.offsetY, 150);
  EXPECT_FLOAT_EQ(launcherLayout(0, 0).scale, 0.01f);
}

// Left and top edges belong to a control, right and bottom edges do not. The play button starts at
// 54 and is 213 wide, so 266.9 still hits and 267 misses. The gaps between the quality options,
// such as x = 157, hit nothing and give -1.
TEST(LauncherWindow, HitTestEdges) {
  const LauncherLayout layout = launcherLayout(960, 600);
  struct Case {
    float x, y;
    std::int32_t control;
  };
  const Case cases[] = {{54, 317, 0},       {266.9f, 364.9f, 0}, {267, 340, -1},     {53, 459, 1},
                        {157, 470, -1},      {164, 459, 2},       {378, 502, 3},      {461, 459, 4},
                        {665.5f, 502.5f, 4}, {666, 480, -1},      {400, 503, -1}};
  for (const Case& c : cases) EXPECT_EQ(hitTest(layout, c.x, c.y), c.control) << c.x << "," << c.y;
}

TEST(LauncherWindow, PressAndReleaseMustBeOnTheSameControl) {
  const LauncherLayout layout = launcherLayout(960, 600);
  LauncherState state;
  handleLauncherEvent(state, layout, mouse(LauncherEventKind::buttonDown, 100, 480));  // "Baja"
  EXPECT_EQ(state.pressedControl, 1);
  EXPECT_EQ(state.focusedControl, 1);
  // The release lands on another control, so neither is activated: the quality stays at its
  // default and the status keeps its first text. The focus has already moved, because that happens
  // on the press.
  handleLauncherEvent(state, layout, mouse(LauncherEventKind::buttonUp, 200, 480));  // "Media"
  EXPECT_EQ(state.pressedControl, -1);
  EXPECT_EQ(state.quality, 1);
  EXPECT_EQ(state.statusText, u"Todo listo para jugar");

  handleLauncherEvent(state, layout, mouse(LauncherEventKind::buttonDown, 300, 480));
  // The pointer moved between press and release but stayed on control 3, which is enough to
  // activate it.
  handleLauncherEvent(state, layout, mouse(LauncherEventKind::buttonUp, 310, 470));
  EXPECT_EQ(state.quality, 2);
  EXPECT_EQ(state.statusText, u"Ajustes guardados");
}

// A capture the system ends takes the press with it: the control is drawn released and the
// button coming up later activates nothing.
TEST(LauncherWindow, CaptureLostClearsThePressAndRepaints) {
  const LauncherLayout layout = launcherLayout(960, 600);
  LauncherState state;
  handleLauncherEvent(state, layout, mouse(LauncherEventKind::buttonDown, 100, 480));  // "Baja"
  ASSERT_EQ(state.pressedControl, 1);
  LauncherEvent lost;
  lost.kind = LauncherEventKind::captureLost;
  // The return value says whether the window needs repainting, and here the pressed look has to go
  // away.
  EXPECT_TRUE(handleLauncherEvent(state, layout, lost));
  EXPECT_EQ(state.pressedControl, -1);
  handleLauncherEvent(state, layout, mouse(LauncherEventKind::buttonUp, 100, 480));
  EXPECT_EQ(state.quality, 1);
}

// Moving from no control onto control 1 changes the picture, while a further pixel inside the same
// control does not. Without that difference every mouse movement would redraw the window.
TEST(LauncherWindow, HoverRepaintsOnlyOnChange) {
  const LauncherLayout layout = launcherLayout(960, 600);
  LauncherState state;
  EXPECT_TRUE(handleLauncherEvent(state, layout, mouse(LauncherEventKind::mouseMove, 100, 480)));
  EXPECT_FALSE(handleLauncherEvent(state, layout, mouse(LauncherEventKind::mouseMove, 101, 481)));
  EXPECT_TRUE(wantsHandCursor(state));
  // Leaving clears the hover whatever position the event carries.
  handleLauncherEvent(state, layout, mouse(LauncherEventKind::mouseLeave, 0, 0));
  EXPECT_EQ(state.hoveredControl, -1);
  EXPECT_FALSE(wantsHandCursor(state));

  LauncherState running = runningState();
  // The hover is still recorded on the disabled button; only the cursor takes account of the
  // running game.
  handleLauncherEvent(running, layout, mouse(LauncherEventKind::mouseMove, 100, 340));
  EXPECT_EQ(running.hoveredControl, controlPlay);
  EXPECT_FALSE(wantsHandCursor(running));  // the disabled play button keeps the arrow
}

// Focus moves in a ring over controls 0 to 4, with Tab and the right arrow going forward and
// Shift+Tab and the left arrow going back. While a game runs, control 0 drops out of the ring, so
// 4 is followed by 1 and 1 is preceded by 4.
TEST(LauncherWindow, KeyboardFocusSkipsThePlayButtonWhileAGameRuns) {
  const LauncherLayout layout = launcherLayout(960, 600);
  LauncherState idle;
  idle.focusedControl = 4;
  handleLauncherEvent(idle, layout, key(LauncherKey::tab));
  EXPECT_EQ(idle.focusedControl, 0);
  EXPECT_TRUE(idle.showFocus);
  handleLauncherEvent(idle, layout, key(LauncherKey::tab, true));
  EXPECT_EQ(idle.focusedControl, 4);
  handleLauncherEvent(idle, layout, key(LauncherKey::left));
  EXPECT_EQ(idle.focusedControl, 3);

  LauncherState running = runningState();
  running.focusedControl = 4;
  handleLauncherEvent(running, layout, key(LauncherKey::right));
  EXPECT_EQ(running.focusedControl, 1);
  handleLauncherEvent(running, layout, key(LauncherKey::left));
  EXPECT_EQ(running.focusedControl, 4);
}

TEST(LauncherWindow, AutoRepeatedKeysDoNotActivate) {
  const LauncherLayout layout = launcherLayout(960, 600);
  LauncherState state;
  state.focusedControl = 4;
  handleLauncherEvent(state, layout, key(LauncherKey::space));
  EXPECT_TRUE(state.fullscreen);
  // A held key sends repeats, and acting on them would flip fullscreen back and forth. The repeat
  // is ignored and asks for no repaint; the fresh press after it works again.
  EXPECT_FALSE(handleLauncherEvent(state, layout, key(LauncherKey::enter, false, true)));
  EXPECT_TRUE(state.fullscreen);
  handleLauncherEvent(state, layout, key(LauncherKey::enter));
  EXPECT_FALSE(state.fullscreen);
}

// --- painting -------------------------------------------------------------------------------

const CanvasRecord* findText(const CanvasFrame& frame, std::u16string_view text) {
  const auto found = std::find_if(frame.records.begin(), frame.records.end(),
                                  [text](const CanvasRecord& r) { return r.kind == CanvasKind::text && r.text == text; });
  return found == frame.records.end() ? nullptr : &*found;
}

// The record that fills the control's rectangle.
const CanvasRecord* controlFill(const CanvasFrame& frame, std::int32_t control) {
  // The control is used directly as an index, so -1, which means "no control" elsewhere, must not
  // be passed in. The rectangle has to match exactly, so a fill that is even slightly larger is
  // not found.
  const CanvasRect rect = controlRects[std::size_t(control)];
  const auto found = std::find_if(frame.records.begin(), frame.records.end(), [rect](const CanvasRecord& r) {
    return r.kind == CanvasKind::fillRect && r.rect == rect;
  });
  return found == frame.records.end() ? nullptr : &*found;
}

// Counting, instead of searching, lets a test tell a missing outline from one that is drawn twice.
std::size_t countOutlines(const CanvasFrame& frame, CanvasRect rect) {
  return std::size_t(std::count_if(frame.records.begin(), frame.records.end(), [rect](const CanvasRecord& r) {
    return r.kind == CanvasKind::strokeRect && r.rect == rect;
  }));
}

// The frame carries the same scale and offset that launcherLayout gives for this size, so what is
// drawn and what the mouse hits stay together. A window without width yields no records at all.
TEST(LauncherPaint, FrameUsesTheWindowTransform) {
  LauncherState state;
  const CanvasFrame frame = paintLauncher(state, 1920, 600);
  EXPECT_EQ(frame.clearArgb, 0xFF090E14u);
  EXPECT_FLOAT_EQ(frame.scale, 1);
  EXPECT_FLOAT_EQ(frame.offsetX, 480);
  EXPECT_TRUE(paintLauncher(state, 0, 600).records.empty());
}

TEST(LauncherPaint, IdleWindowShowsTitleControlsAndStatus) {
  LauncherState state;
  const CanvasFrame frame = paintLauncher(state, 960, 600);
  struct Expected {
    std::u16string_view text;
    CanvasRect rect;
    float size;
    bool bold;
    CanvasAlign align;
  };
  // The state is untouched, so medium is the selected option: "Media" is expected in bold and
  // "Baja" is not. The labels on the controls take their rectangles from controlRects, while the
  // other texts have positions of their own.
  const Expected texts[] = {
      {u"TORNAVEL", {68, 12, 170, 31}, 17, true, CanvasAlign::near},
      {u"LANZADOR", {771, 12, 156, 31}, 13, true, CanvasAlign::far},
      {u"MARVESSA", {50, 108, 555, 92}, 67, true, CanvasAlign::near},
      {u"QUENTOS", {50, 164, 520, 92}, 67, true, CanvasAlign::near},
      {u"La última baliza · Explora Duv Izezuze.", {55, 258, 492, 33}, 18, false, CanvasAlign::near},
      {u"Jugar  →", controlRects[0], 17, true, CanvasAlign::centre},
      {u"Media", controlRects[2], 15, true, CanvasAlign::centre},
      {u"Baja", controlRects[1], 15, false, CanvasAlign::centre},
      {u"Pantalla completa", {497, 459, 161, 44}, 15, false, CanvasAlign::near},
      {u"Todo listo para jugar", {50, 548, 695, 33}, 14, false, CanvasAlign::near},
      {u"Tab para navegar", {753, 548, 175, 33}, 13, false, CanvasAlign::far},
  };
  for (const Expected& e : texts) {
    const CanvasRecord* record = findText(frame, e.text);
    // The cast cuts each UTF-16 unit down to one char. It only serves the failure message, where
    // letters outside ASCII may come out wrong.
    ASSERT_NE(record, nullptr) << std::string(e.text.begin(), e.text.end());
    EXPECT_EQ(record->rect, e.rect);
    EXPECT_EQ(record->size, e.size);
    EXPECT_EQ(record->bold, e.bold);
    EXPECT_EQ(record->align, e.align);
  }
  EXPECT_EQ(findText(frame, u"Media")->argb, 0xFF6DECCBu);  // the selected option in accent
  EXPECT_EQ(findText(frame, u"Jugar  →")->argb, 0xFF090E14u);
  EXPECT_EQ(controlFill(frame, 0)->argb, 0xFF6DECCBu);
  // The selected option has a fill of its own, different from that of the unselected option below
  // and of the play button above.
  EXPECT_EQ(controlFill(frame, 2)->argb, 0xFF1B3A3Au);
  EXPECT_EQ(controlFill(frame, 1)->argb, 0xFF121C26u);
  // Windowed: no check mark, so the pier's edge is the only polyline.
  EXPECT_EQ(std::count_if(frame.records.begin(), frame.records.end(),
                          [](const CanvasRecord& r) { return r.kind == CanvasKind::strokePolyline; }),
            1);
}

// Checks the order of the records as well as their content, since the canvas draws them in
// sequence: clip on, sky, art, fade, clip off, then the panel's outline.
TEST(LauncherPaint, HeaderArtIsClippedToItsPanel) {
  LauncherState state;
  const CanvasFrame frame = paintLauncher(state, 960, 600);
  const auto push = std::find_if(frame.records.begin(), frame.records.end(),
                                 [](const CanvasRecord& r) { return r.kind == CanvasKind::pushClip; });
  const auto pop = std::find_if(frame.records.begin(), frame.records.end(),
                                [](const CanvasRecord& r) { return r.kind == CanvasKind::popClip; });
  ASSERT_NE(push, frame.records.end());
  ASSERT_NE(pop, frame.records.end());
  EXPECT_EQ(push->rect, (CanvasRect{32, 76, 896, 308}));
  // The outline uses the clip's own rectangle and has to come after the clip is lifted, or the
  // half of its stroke that lies outside would be cut away.
  EXPECT_EQ(std::next(pop)->kind, CanvasKind::strokeRect);
  EXPECT_EQ(std::next(pop)->rect, push->rect);
  // The sky gradient comes first, the readability fade last (horizontal, three stops).
  EXPECT_EQ(std::next(push)->kind, CanvasKind::linearGradient);
  const CanvasRecord& fade = *std::prev(pop);
  EXPECT_EQ(fade.kind, CanvasKind::linearGradient);
  EXPECT_FALSE(fade.vertical);
  ASSERT_EQ(fade.count, 3u);
  // A gradient record holds only a start index and a count into the frame's shared list of stops,
  // so first + 1 is the middle one of the three.
  EXPECT_EQ(frame.stops[fade.first + 1].argb, 0xE60C1621u);
  // Everything between the clip marks lies in the header's area.
  for (auto record = push; record != pop; ++record) {
    // Only plain fills are measured; other kinds of record pass unchecked.
    if (record->kind != CanvasKind::fillRect) continue;
    EXPECT_GE(record->rect.x, 32) << std::distance(frame.records.begin(), record);
    // The panel ends at 76 + 308 = 384, and the extra 0.01 allows for rounding in float sums.
    EXPECT_LE(record->rect.y + record->rect.height, 384.01f);
  }
}

// Sets many conditions at once to see which look wins. Control 3 is hovered, pressed and focused
// but not selected, since the quality is still medium, and the play button is disabled by the
// running game.
TEST(LauncherPaint, RunningGameErrorStatusFocusAndCheckMark) {
  LauncherState state = runningState();
  state.fullscreen = true;
  state.showFocus = true;
  state.focusedControl = 3;
  state.pressedControl = 3;
  state.hoveredControl = 3;
  state.statusIsError = true;
  state.statusText = u"Fallo";
  // The focus ring depends on three things together: showFocus, a focused control that is enabled,
  // and the host saying that the window has the keyboard.
  state.host.windowFocused = [] { return true; };
  const CanvasFrame frame = paintLauncher(state, 960, 600);
  const CanvasRecord* play = findText(frame, u"Partida en curso");
  ASSERT_NE(play, nullptr);
  EXPECT_EQ(play->argb, 0xFF9CB1BAu);
  EXPECT_EQ(findText(frame, u"Jugar  →"), nullptr);
  EXPECT_EQ(controlFill(frame, 0)->argb, 0xFF274141u);
  EXPECT_EQ(controlFill(frame, 3)->argb, 0xFF214041u);  // pressed
  EXPECT_EQ(findText(frame, u"Fallo")->argb, 0xFFFFA6A6u);
  // The ring is the control's rectangle grown by 3 on every side, so each origin moves by -3 and
  // each size grows by 6: {275, 459, 104, 44} becomes {272, 456, 110, 50}.
  const CanvasRect ring{275 - 3, 459 - 3, 104 + 6, 44 + 6};
  EXPECT_EQ(countOutlines(frame, ring), 1u);
  // The pier's edge is a polyline too, so the check mark is picked out by its three points and its
  // stroke of 2.1.
  const auto check = std::find_if(frame.records.begin(), frame.records.end(), [](const CanvasRecord& r) {
    return r.kind == CanvasKind::strokePolyline && r.count == 3 && r.stroke == 2.1f;
  });
  ASSERT_NE(check, frame.records.end());
  // As with gradient stops, the record's first value is an index into a list shared by the frame,
  // here its points. The mark starts at (475, 481), measured from the fullscreen control's corner
  // at (461, 459).
  EXPECT_EQ(frame.points[check->first], (CanvasPoint{461 + 11 + 3, 459 + 14 + 8}));
  const auto dot = std::find_if(frame.records.begin(), frame.records.end(), [](const CanvasRecord& r) {
    return r.kind == CanvasKind::fillRect && r.rect == CanvasRect{33, 561, 7, 7};
  });
  ASSERT_NE(dot, frame.records.end());
  // The small square beside the status text changes colour with the error as well, not just the
  // text.
  EXPECT_EQ(dot->argb, 0xFFFF8A8Au);

  // Without the window's keyboard focus, or on the disabled play button, there is no ring.
  state.host.windowFocused = [] { return false; };
  EXPECT_EQ(countOutlines(paintLauncher(state, 960, 600), ring), 0u);
  state.host.windowFocused = [] { return true; };
  state.focusedControl = 0;
  // This is where the play button's ring would be: {54, 317, 213, 48} grown by 3 on every side.
  EXPECT_EQ(countOutlines(paintLauncher(state, 960, 600), {51, 314, 219, 54}), 0u);
}

}  // namespace
