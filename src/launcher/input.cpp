// The window's input: the uniform design transform, hit testing, keys and the mouse.

#include <algorithm>
#include <utility>

#include "launcher/launcher.h"

namespace {

// Turns window events into changes of the launcher state and tells the caller whether to repaint.
// Pointer positions go through the layout's scale and offsets back to design coordinates, where
// the control rectangles are defined. Keyboard and mouse share one focused control and both end in
// activate, while a running game takes the play button out of the focus order and the hand cursor.
bool gameRuns(const LauncherState& state) { return state.gameProcess.has_value(); }

// The next (step 1) or previous (step 4) control; the play button is skipped while it is disabled.
bool moveFocus(LauncherState& state, std::int32_t step) {
  state.showFocus = true;
  // Stepping back is adding 4 modulo 5, which avoids a negative remainder. From control 1 it
  // reaches 0, and while the game runs the second step moves on to 4.
  state.focusedControl = (state.focusedControl + step) % controlCount;
  if (state.focusedControl == controlPlay && gameRuns(state))
    state.focusedControl = (state.focusedControl + step) % controlCount;
  return true;
}

bool keyDown(LauncherState& state, const LauncherEvent& event) {
  switch (event.key) {
    case LauncherKey::tab: return moveFocus(state, event.shift ? controlCount - 1 : 1);
    case LauncherKey::right: return moveFocus(state, 1);
    case LauncherKey::left: return moveFocus(state, controlCount - 1);
    case LauncherKey::space:
    case LauncherKey::enter:
      // Holding the key must not activate the control again and again.
      if (event.repeat) return false;
      state.showFocus = true;
      activate(state, state.focusedControl);
      return true;
    case LauncherKey::other: return false;
  }
  return false;
}

bool buttonDown(LauncherState& state, std::int32_t control) {
  state.showFocus = false;
  state.pressedControl = control;
  // A press beside the controls leaves the keyboard focus where it was.
  if (control >= 0) state.focusedControl = control;
  return true;
}

bool buttonUp(LauncherState& state, std::int32_t control) {
  // The press is cleared whatever happens next. Only a release over the control that was pressed
  // activates it, so dragging off before letting go cancels the click.
  const std::int32_t pressed = std::exchange(state.pressedControl, -1);
  if (pressed >= 0 && pressed == control) activate(state, control);
  return true;
}

}  // namespace

LauncherLayout launcherLayout(int width, int height) {
  LauncherLayout layout;
  // The smaller ratio fits the whole design: 1920 by 1080 gives 1.8, with 96 pixels free on the
  // left and right. The floor of 0.01 keeps hitTest from dividing by zero when the client area is
  // empty.
  layout.scale = std::max(0.01f, std::min(float(width) / designWidth, float(height) / designHeight));
  layout.offsetX = (float(width) - designWidth * layout.scale) / 2;
  layout.offsetY = (float(height) - designHeight * layout.scale) / 2;
  return layout;
}

std::int32_t hitTest(const LauncherLayout& layout, float x, float y) {
  const float designX = (x - layout.offsetX) / layout.scale, designY = (y - layout.offsetY) / layout.scale;
  for (std::int32_t control = 0; control < controlCount; ++control) {
    const CanvasRect& r = controlRects[std::size_t(control)];
    // Left and top edges belong to the control, right and bottom edges do not. At scale 1.8 and
    // offset 96, pixel (200, 600) becomes about (57.8, 333.3), inside the play button.
    if (designX >= r.x && designX < r.x + r.width && designY >= r.y && designY < r.y + r.height) return control;
  }
  return -1;
}

bool wantsHandCursor(const LauncherState& state) {
  return state.hoveredControl >= 0 && !(state.hoveredControl == controlPlay && gameRuns(state));
}

bool handleLauncherEvent(LauncherState& state, const LauncherLayout& layout, const LauncherEvent& event) {
  const std::int32_t control = hitTest(layout, float(event.x), float(event.y));
  switch (event.kind) {
    case LauncherEventKind::key: return keyDown(state, event);
    // Stores the new control and asks for a repaint only when it differs from the old one.
    case LauncherEventKind::mouseMove: return std::exchange(state.hoveredControl, control) != control;
    case LauncherEventKind::mouseLeave: state.hoveredControl = -1; return true;
    // Forgetting the press keeps a later release from activating the control.
    case LauncherEventKind::captureLost: state.pressedControl = -1; return true;
    case LauncherEventKind::buttonDown: return buttonDown(state, control);
    case LauncherEventKind::buttonUp: return buttonUp(state, control);
    // Returns false because pollGame repaints through setStatus when the game has ended.
    case LauncherEventKind::timer: pollGame(state); return false;
    case LauncherEventKind::resized:
    case LauncherEventKind::focusChanged:
    case LauncherEventKind::exposed: return true;
    case LauncherEventKind::quit: return false;
  }
  return false;
}
