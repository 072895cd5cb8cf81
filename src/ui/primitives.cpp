// The drawing primitives every screen uses: each appends one record with its arguments.

#include <cstdio>

#include "ui/ui_local.h"

namespace {

// Builds the frame's draw list: the shape, text and clip helpers each turn their arguments into a
// record at the end of frame.primitives, and nothing is painted here. append sets the kind and
// colour, and its caller fills in the other fields that kind needs. Lines, discs, rings and
// polygons store their points in the shared frame.points and refer to them by index and count.
// Record order is call order, which overlapping shapes and clip pairs depend on.
constexpr float textBoxHeight = 100;

// Finish with the returned reference before the next append, because growing the list may move its
// records.
OverlayPrimitive& append(OverlayFrame& frame, OverlayKind kind, OverlayColor color) {
  OverlayPrimitive& primitive = frame.primitives.emplace_back();
  primitive.kind = kind;
  primitive.color = color;
  return primitive;
}

// The first index is taken before the insert: with 5 points stored, a line gets firstPoint 5 and
// pointCount 2. The points are copied, so callers can pass local arrays. Both lists must be
// cleared together or the indices go stale.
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
  // An unknown style falls back to body, so the stored index stays between 0 and 4.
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
  // The centre is passed as a span of one point.
  appendPoints(frame, disc, {&centre, 1});
}

void ring(OverlayFrame& frame, OverlayPoint centre, float radius, OverlayColor color, float stroke) {
  OverlayPrimitive& circle = append(frame, OverlayKind::ring, color);
  circle.radius = radius;
  circle.stroke = stroke;
  appendPoints(frame, circle, {&centre, 1});
}

void fillPolygon(OverlayFrame& frame, std::span<const OverlayPoint> points, OverlayColor color) {
  // Checked before append, so a rejected polygon leaves no empty record behind.
  if (points.size() < 3) return;
  appendPoints(frame, append(frame, OverlayKind::polygon, color), points);
}

OverlayTextSize measureText(const Game& game, const std::u16string& text, int style, float boxWidth) {
  return overlayMeasureText(game.overlay.canvas, text, style, boxWidth);
}

// Takes all lines as equally tall: 3 lines of total height 60 give 60 - 20 = 40. The early return
// also covers zero lines, which would otherwise divide by zero.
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
