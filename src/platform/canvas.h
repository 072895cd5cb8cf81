#pragma once
// A small 2-D canvas: plain drawing records in design units (colours as ARGB words) that the
// platform paints through one uniform scale and offset (Cairo + Pango on Linux, GDI+ on Windows).

#include <cstdint>
#include <string>
#include <vector>

struct CanvasPoint {
  float x = 0, y = 0;
  bool operator==(const CanvasPoint&) const = default;
};

// Left, top, width, height.
struct CanvasRect {
  float x = 0, y = 0, width = 0, height = 0;
  bool operator==(const CanvasRect&) const = default;
};

// One colour stop of a gradient, offset 0..1.
struct CanvasStop {
  float offset = 0;
  std::uint32_t argb = 0;
};

enum class CanvasAlign : std::uint8_t { near, centre, far };

enum class CanvasKind : std::uint8_t {
  fillRect,        // rect, argb
  strokeRect,      // rect, argb, stroke
  fillPolygon,     // points, argb
  strokePolyline,  // points, argb, stroke
  linearGradient,  // rect filled, stops along its height (vertical) or width
  radialGradient,  // the ellipse inside rect, stops from the centre to the edge
  text,            // rect, argb, text, size (pixels), bold, align; single line, ellipsis
  pushClip,        // rect
  popClip,
};

struct CanvasRecord {
  CanvasKind kind = CanvasKind::fillRect;
  CanvasRect rect;
  std::uint32_t argb = 0;
  float stroke = 1;
  std::uint32_t first = 0, count = 0;  // into CanvasFrame::points or CanvasFrame::stops
  bool vertical = true;
  float size = 0;
  bool bold = false;
  CanvasAlign align = CanvasAlign::near;
  std::u16string text;
};

// One painting: the window cleared with clearArgb, then the records through pixel =
// offset + design * scale.
struct CanvasFrame {
  std::uint32_t clearArgb = 0xFF000000;
  float scale = 1, offsetX = 0, offsetY = 0;
  std::vector<CanvasRecord> records;
  std::vector<CanvasPoint> points;
  std::vector<CanvasStop> stops;
};
