// The launcher window's picture on its 960 × 600 design canvas.

#include "launcher/launcher.h"
#include "launcher/painter.h"

namespace {

// Indexed by control number, so the order must match controlRects: the play button in slot 0, the
// three qualities in 1 to 3, then the check box.
constexpr std::array<const char16_t*, controlCount> controlLabels = {u"Jugar  →", u"Baja", u"Media", u"Alta",
                                                                     u"Pantalla completa"};

void paintTopBar(Painter& painter) {
  painter.fill({0, 0, 960, 57}, 0xFF0D141C);
  // Drawn after the bar and inside it: the bar covers y 0 to 57, and this line recolours its last
  // unit, 56 to 57.
  painter.fill({0, 56, 960, 1}, colourLine);
  painter.polygon({{32, 11}, {53, 11}, {59, 17}, {59, 39}, {53, 45}, {32, 45}, {26, 39}, {26, 17}}, 0xFF172635);
  painter.polygon({{37, 17}, {54, 17}, {49, 23}, {39, 23}, {37, 25}, {37, 31}, {39, 33}, {53, 33}, {48, 39},
                   {37, 39}, {31, 33}, {31, 23}},
                  colourAccent);
  painter.text(u"TORNAVEL", {68, 12, 170, 31}, {17, colourText, true});
  painter.text(u"LANZADOR", {771, 12, 156, 31}, {13, colourMuted, true, CanvasAlign::far});
}

void paintTitle(Painter& painter) {
  painter.text(u"DUV IZEZUZE", {54, 93, 365, 25}, {14, colourAccent, true});
  painter.text(u"MARVESSA", {50, 108, 555, 92}, {67, colourText, true});
  painter.text(u"QUENTOS", {50, 164, 520, 92}, {67, colourText, true});
  painter.text(u"La última baliza · Explora Duv Izezuze.", {55, 258, 492, 33}, {18, colourText, false});
}

// The first matching state wins: pressed over selected over hovered. For the play button, pressed
// is tested before disabled, which works because paintControl never reports a disabled control as
// pressed.
std::uint32_t controlFill(std::int32_t control, bool disabled, bool selected, bool hovered, bool pressed) {
  if (control == controlPlay) {
    if (pressed) return 0xFF56C8B0;
    return disabled ? 0xFF274141 : hovered ? 0xFF96FDE1 : colourAccent;
  }
  if (pressed) return 0xFF214041;
  if (selected) return 0xFF1B3A3A;
  return hovered ? 0xFF1E2F3A : 0xFF121C26;
}

// The tick's points are offsets inside the 16-unit box, so box and tick move together with the
// control's rectangle. The label starts 36 units in to clear the box and ends 8 units before the
// right edge (36 + width - 44).
void paintCheckBox(Painter& painter, const LauncherState& state, const CanvasRect& r) {
  const float x = r.x + 11, y = r.y + 14;
  painter.outline({x, y, 16, 16}, state.fullscreen ? colourAccent : colourMuted, 1);
  if (state.fullscreen) painter.polyline({{x + 3, y + 8}, {x + 7, y + 12}, {x + 14, y + 4}}, colourAccent, 2.1f);
  painter.text(controlLabels[controlFullscreen], {r.x + 36, r.y, r.width - 44, r.height}, {15, colourText, false});
}

// Derives the control's look from the launcher state alone and stores nothing, so a change shows
// only once the window is painted again. The order is fill, outline, content, focus ring, each
// over the one before.
void paintControl(Painter& painter, const LauncherState& state, std::int32_t control, bool windowFocused) {
  const CanvasRect& r = controlRects[std::size_t(control)];
  // Only the play button can be disabled, namely while a game process is held; its label and
  // colours change with it.
  const bool disabled = control == controlPlay && state.gameProcess.has_value();
  // Controls 1 to 3 stand for qualities 0 to 2: with quality 2, control 3 ("Alta") is the selected
  // one.
  const bool selected = control >= 1 && control <= 3 && control - 1 == state.quality;
  const bool hovered = control == state.hoveredControl && !disabled;
  // Pressed also needs the hover, so a held control looks released as soon as hoveredControl no
  // longer names it.
  const bool pressed = control == state.pressedControl && hovered;
  const std::uint32_t fill = controlFill(control, disabled, selected, hovered, pressed);
  painter.fill(r, fill);
  // The play button is outlined in its own fill colour, so it shows no separate border.
  painter.outline(r, control == controlPlay ? fill : selected ? colourAccent : colourLine, 1);
  if (control == controlFullscreen) {
    paintCheckBox(painter, state, r);
  } else if (control == controlPlay) {
    painter.text(disabled ? u"Partida en curso" : controlLabels[0], r,
                 {17, disabled ? colourMuted : colourBackground, true, CanvasAlign::centre});
  } else {
    painter.text(controlLabels[std::size_t(control)], r,
                 {15, selected ? colourAccent : colourText, selected, CanvasAlign::centre});
  }
  // The ring lies 3 units outside the control on every side, hence 6 more in width and height. It
  // is left out while the window has no focus or the control is disabled.
  if (state.showFocus && control == state.focusedControl && !disabled && windowFocused)
    painter.outline({r.x - 3, r.y - 3, r.width + 6, r.height + 6}, colourText, 1.4f);
}

// The panel and its outline must come first, because later records are painted over earlier ones
// and the controls lie on top of it.
void paintSettings(Painter& painter, const LauncherState& state, bool windowFocused) {
  painter.fill({32, 407, 896, 126}, colourPanel);
  painter.outline({32, 407, 896, 126}, colourLine, 1);
  painter.text(u"Calidad gráfica", {53, 420, 350, 28}, {17, colourText, true});
  painter.text(u"Modo de pantalla", {461, 420, 210, 28}, {17, colourText, true});
  // Starts at 1 because paintLauncher paints the play button itself, outside this panel.
  for (std::int32_t control = 1; control < controlCount; ++control)
    paintControl(painter, state, control, windowFocused);
  painter.text(u"Motor 3D de Tornavel", {684, 426, 217, 24}, {16, colourText, true, CanvasAlign::far});
  painter.text(u"Edición nativa · 0.6", {690, 455, 211, 21}, {14, colourMuted, false, CanvasAlign::far});
  painter.text(u"Partida individual", {705, 479, 196, 21}, {14, colourMuted, false, CanvasAlign::far});
}

// The error flag switches both the square marker and the text to reddish tones; the navigation
// hint on the right stays the same.
void paintStatus(Painter& painter, const LauncherState& state) {
  painter.fill({33, 561, 7, 7}, state.statusIsError ? 0xFFFF8A8A : colourAccent);
  painter.text(state.statusText, {50, 548, 695, 33}, {14, state.statusIsError ? 0xFFFFA6A6 : colourMuted, false});
  painter.text(u"Tab para navegar", {753, 548, 175, 33}, {13, colourMuted, false, CanvasAlign::far});
}

}  // namespace

// Builds the complete picture from the state on every call. All coordinates are design units; the
// layout's scale and offsets, copied into the frame, turn them into pixels when the platform
// paints it.
CanvasFrame paintLauncher(const LauncherState& state, int width, int height) {
  CanvasFrame frame;
  frame.clearArgb = colourBackground;
  // A window without area gets a frame with no records, only the clear colour, and the layout is
  // never computed for a zero size.
  if (width <= 0 || height <= 0) return frame;
  const LauncherLayout layout = launcherLayout(width, height);
  frame.scale = layout.scale;
  frame.offsetX = layout.offsetX;
  frame.offsetY = layout.offsetY;
  // A host without this callback counts as unfocused, so the state can be painted without a window
  // and then shows no focus ring.
  const bool windowFocused = state.host.windowFocused && state.host.windowFocused();
  Painter painter{frame};
  // The same colour as the frame's clear colour, so no seam shows between the design canvas and
  // the margins around it.
  painter.fill({0, 0, designWidth, designHeight}, colourBackground);
  paintTopBar(painter);
  // The artwork goes before the title so that the lettering is painted over it.
  paintHeaderArt(painter);
  paintTitle(painter);
  paintControl(painter, state, controlPlay, windowFocused);
  paintSettings(painter, state, windowFocused);
  paintStatus(painter, state);
  return frame;
}
