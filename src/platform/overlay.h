#pragma once
// The 2-D interface overlay: a frame of plain drawing records (shapes and text in design units)
// that the platform draws into a premultiplied BGRA image of the window's size, row 0 at the top
// (Cairo + Pango on Linux, Direct2D + DirectWrite on Windows; each record is one call there).

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct OverlayCanvas;  // the platform's fonts and image, owned by whoever called overlayCreate

// Straight (not premultiplied) colour, each component 0..1.
struct OverlayColor {
  float red = 0, green = 0, blue = 0, alpha = 1;
  bool operator==(const OverlayColor&) const = default;
};

struct OverlayPoint {
  float x = 0, y = 0;
  bool operator==(const OverlayPoint&) const = default;
};

// Left, top, right, bottom edges in design units.
struct OverlayRect {
  float left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const OverlayRect&) const = default;
};

// Horizontal alignment of one text inside its box.
enum class OverlayAlign : std::uint8_t { leading, centre };

enum class OverlayKind : std::uint8_t {
  fillRect,      // rect, color
  line,          // from = points[0], to = points[1], color, stroke
  text,          // rect is the box, style, align, color, text
  roundedPanel,  // rect, radius, color (fill), border (1-unit outline)
  disc,          // centre = points[0], radius, color
  ring,          // centre = points[0], radius, color, stroke
  polygon,       // points (at least three), color
  pushClip,      // rect: later records are clipped to it until the matching popClip
  popClip,
};

// One drawing call with its arguments.
struct OverlayPrimitive {
  OverlayKind kind = OverlayKind::fillRect;
  OverlayRect rect;
  OverlayColor color;
  OverlayColor border;
  float stroke = 1;
  float radius = 0;
  int style = 0;  // text style 0 to 4
  OverlayAlign align = OverlayAlign::leading;
  std::uint32_t firstPoint = 0, pointCount = 0;  // into OverlayFrame::points
  std::u16string text;
};

// One overlay frame: the uniform design-unit scale and the records in drawing order.
struct OverlayFrame {
  int width = 0, height = 0;  // image size in pixels
  float scale = 1;            // pixels per design unit
  std::vector<OverlayPrimitive> primitives;
  std::vector<OverlayPoint> points;
};

// What overlayDraw reports.
enum class OverlayResult { drawn, surfaceLost, failed };

// Sets up the fonts (the five text styles, locale "es-ES") or returns null; failureCode then
// holds a negative code for the "Step (code)" message.
OverlayCanvas* overlayCreate(int& failureCode);
void overlayDestroy(OverlayCanvas* canvas);
// Clears the image (remade when the frame's size changed or it was lost) and draws the frame
// into it. surfaceLost: the image could not be made; it is made again at the next call.
// failed: drawing went wrong; failureCode holds a negative code.
OverlayResult overlayDraw(OverlayCanvas* canvas, const OverlayFrame& frame, int& failureCode);

// The room one text takes laid out as overlayDraw lays out a text record: wrapped at the box
// width in the style, left-aligned. In design units: the widest line and the height of all its
// lines (each line as high as the style's line spacing).
struct OverlayTextSize {
  float width = 0, height = 0;
  int lines = 0;
};
// All zero for an empty text or without a canvas.
OverlayTextSize overlayMeasureText(OverlayCanvas* canvas, const std::u16string& text, int style, float boxWidth);

// A rectangle of the image in pixels, row 0 at the top.
struct OverlayPixelRect {
  int x = 0, y = 0, width = 0, height = 0;
};

// The last drawn image: premultiplied BGRA, row 0 at the top, strideBytes per row. Outside the
// covered rectangles every pixel is fully transparent, so only they need blending.
struct OverlayImage {
  const std::uint8_t* pixels = nullptr;
  int width = 0, height = 0, strideBytes = 0;
  const OverlayPixelRect* covered = nullptr;
  std::size_t coveredCount = 0;
};
OverlayImage overlayImage(OverlayCanvas* canvas);
