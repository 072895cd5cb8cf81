// The overlay frame: design units, the drawing primitives every screen uses, the rain streaks, one
// main layer by precedence and the open text panel on top, and the platform side that draws and
// blends it over the finished 3-D frame.

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/gpu.h"
#include "render/renderer.h"
#include "shell/game.h"
#include "ui/ui_local.h"

// ----------------------------------------------------------------------------------------------
// The drawing primitives every screen uses: each appends one record with its arguments.

namespace {

constexpr float textBoxHeight = 100;

OverlayPrimitive& append(OverlayFrame& frame, OverlayKind kind, OverlayColor color) {
  OverlayPrimitive& primitive = frame.primitives.emplace_back();
  primitive.kind = kind;
  primitive.color = color;
  return primitive;
}

void appendPoints(OverlayFrame& frame, OverlayPrimitive& primitive, std::span<const OverlayPoint> points) {
  primitive.firstPoint = static_cast<std::uint32_t>(frame.points.size());
  primitive.pointCount = static_cast<std::uint32_t>(points.size());
  frame.points.insert(frame.points.end(), points.begin(), points.end());
}

}  // namespace

void fillRect(OverlayFrame& frame, float x, float y, float w, float h, OverlayColor color) {
  append(frame, OverlayKind::fillRect, color).rect = {x, y, x + w, y + h};
}

void drawLine(OverlayFrame& frame, OverlayPoint from, OverlayPoint to, OverlayColor color, float stroke) {
  OverlayPrimitive& line = append(frame, OverlayKind::line, color);
  line.stroke = stroke;
  const OverlayPoint ends[] = {from, to};
  appendPoints(frame, line, ends);
}

void drawText(OverlayFrame& frame, float x, float y, float boxWidth, std::u16string text, int style,
              OverlayColor color, OverlayAlign align) {
  drawTextBox(frame, {x, y, x + boxWidth, y + textBoxHeight}, std::move(text), style, color, align);
}

void drawTextBox(OverlayFrame& frame, OverlayRect box, std::u16string text, int style, OverlayColor color,
                 OverlayAlign align) {
  OverlayPrimitive& primitive = append(frame, OverlayKind::text, color);
  primitive.rect = box;
  primitive.style = style < 0 || style > styles::display ? styles::body : style;
  primitive.align = align;
  primitive.text = std::move(text);
}

void roundedPanel(OverlayFrame& frame, OverlayRect rect, float radius, OverlayColor fill,
                  OverlayColor border) {
  OverlayPrimitive& panel = append(frame, OverlayKind::roundedPanel, fill);
  panel.rect = rect;
  panel.radius = radius;
  panel.border = border;
}

void fillDisc(OverlayFrame& frame, OverlayPoint centre, float radius, OverlayColor color) {
  OverlayPrimitive& disc = append(frame, OverlayKind::disc, color);
  disc.radius = radius;
  appendPoints(frame, disc, {&centre, 1});
}

void ring(OverlayFrame& frame, OverlayPoint centre, float radius, OverlayColor color, float stroke) {
  OverlayPrimitive& circle = append(frame, OverlayKind::ring, color);
  circle.radius = radius;
  circle.stroke = stroke;
  appendPoints(frame, circle, {&centre, 1});
}

void fillPolygon(OverlayFrame& frame, std::span<const OverlayPoint> points, OverlayColor color) {
  if (points.size() < 3) return;
  appendPoints(frame, append(frame, OverlayKind::polygon, color), points);
}

OverlayTextSize measureText(const Overlay& overlay, const std::u16string& text, int style, float boxWidth) {
  return overlayMeasureText(overlay.canvas, text, style, boxWidth);
}

float heightBelowFirstLine(const OverlayTextSize& size) {
  if (size.lines <= 1) return 0;
  return size.height - size.height / static_cast<float>(size.lines);
}

void pushClip(OverlayFrame& frame, OverlayRect rect) { append(frame, OverlayKind::pushClip, {}).rect = rect; }

void popClip(OverlayFrame& frame) { append(frame, OverlayKind::popClip, {}); }

std::u16string formatText(const char* format, int value) {
  char buffer[32];
  const int length = std::snprintf(buffer, sizeof buffer, format, value);
  return {buffer, buffer + (length > 0 ? length : 0)};
}

// ----------------------------------------------------------------------------------------------
// The overlay frame: design units, the rain streaks, one main layer by precedence and the open
// text panel on top.

DesignArea designArea(int pixelWidth, int pixelHeight) {
  const float scale =
      std::min(static_cast<float>(pixelHeight) / 720.0f, static_cast<float>(pixelWidth) / 1280.0f);
  if (!(scale > 0)) return {};
  return {scale, static_cast<float>(pixelWidth) / scale, static_cast<float>(pixelHeight) / scale};
}

// Streaks fall at 435 units per second and drift slightly sideways; only outdoors in real rain,
// not while the road is merely getting wet.
void drawRainStreaks(const WorldClock& clock, const Player& player, OverlayFrame& frame, float W, float H) {
  if (player.interiorIndex >= 0 || clock.weather != Weather::rain || !(clock.weatherBlend > 0.57f)) return;
  constexpr OverlayColor streak = rgba(185, 210, 228, 0.13f);
  const double time = clock.worldTime;
  for (int i = 0; i <= 104; ++i) {
    const auto y = static_cast<float>(std::fmod((137 * i) % 719 + 435 * time, H + 40.0) - 20);
    const auto x = static_cast<float>(std::fmod((203 * i) % 1319 + 0.16 * y, W + 36.0) - 18);
    drawLine(frame, {x, y}, {x - 2.6f, y + 12 + static_cast<float>(i % 9)}, streak, 0.85f);
  }
}

namespace {

void drawMainLayer(const Game& game, OverlayFrame& frame, float W, float H) {
  if (game.cinematic.cinematicId != cinematics::none)
    drawCinematic(game.cinematic, game.overlay, game.ui.paused, frame, W, H);
  else if (game.combat.weaponWheelOpen)
    drawWeaponWheel(game.combat, frame, W, H);
  else if (game.ui.mapOpen)
    drawCityMap(game.progress, game.police, playerCityPoint(game), frame, W, H);
  else if (!game.ui.paused && !game.ui.inventoryOpen)
    drawHud(game, frame, W, H);
  else
    drawPauseOrInventory(game.ui, game.progress, frame, W, H);
}

void drawTextPanel(const Game& game, OverlayFrame& frame, float W, float H) {
  if (game.panels.panelMode == PanelMode::chat)
    drawChatPanel(game.panels, frame, W, H);
  else if (game.panels.panelMode == PanelMode::administration)
    drawAdminPanel(game.panels, frame, W, H);
  else if (game.panels.panelMode == PanelMode::console)
    drawConsolePanel(game.panels, frame, W, H);
}

}  // namespace

void layoutOverlay(const Game& game, OverlayFrame& frame) {
  frame.primitives.clear();
  frame.points.clear();
  frame.width = game.renderer.width;
  frame.height = game.renderer.height;
  const DesignArea area = designArea(frame.width, frame.height);
  frame.scale = area.scale;
  drawRainStreaks(game.clock, game.player, frame, area.width, area.height);
  drawMainLayer(game, frame, area.width, area.height);
  drawTextPanel(game, frame, area.width, area.height);
}

// ----------------------------------------------------------------------------------------------
// The overlay's platform side: fonts and GPU layer at start-up, and each frame's drawing and
// blending over the finished 3-D frame.

void createOverlay(Overlay& overlay, GpuDevice* device) {
  int failure = 0;
  overlay.canvas = overlayCreate(failure);
  if (overlay.canvas == nullptr) checkStatus(failure < 0 ? failure : -1, "Fuente");
  overlay.layer = gpuCreateOverlayLayer(device, failure);
  if (overlay.layer == nullptr) checkStatus(failure < 0 ? failure : -1, "Superficie de interfaz");
}

void shutdownOverlay(Overlay& overlay) {
  gpuDestroyOverlayLayer(overlay.layer);
  overlayDestroy(overlay.canvas);
  overlay.layer = nullptr;
  overlay.canvas = nullptr;
}

void drawOverlay(Game& game) {
  Overlay& overlay = game.overlay;
  if (overlay.canvas == nullptr || overlay.layer == nullptr) return;
  // A minimised window has no frame to draw on, and the last image must not be blended again.
  if (game.renderer.width <= 0 || game.renderer.height <= 0) return;
  layoutOverlay(game, overlay.frame);
  int failure = 0;
  const OverlayResult result = overlayDraw(overlay.canvas, overlay.frame, failure);
  // A lost image is made again by the next frame's draw; this frame goes without the overlay.
  if (result == OverlayResult::surfaceLost) return;
  if (result == OverlayResult::failed) checkStatus(failure < 0 ? failure : -1, "Interfaz");
  checkStatus(gpuCompositeOverlay(game.renderer.device, overlay.layer, overlayImage(overlay.canvas)),
              "Interfaz");
}
