#pragma once
// Helpers of the overlay canvas tests: a canvas per test, drawing a frame, reading its pixels.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "platform/overlay.h"

namespace overlay_test {

struct Canvas {
  OverlayCanvas* canvas = nullptr;
  Canvas() {
    int failure = 0;
    canvas = overlayCreate(failure);
  }
  ~Canvas() { overlayDestroy(canvas); }
};

inline std::array<std::uint8_t, 4> pixel(const OverlayImage& image, int x, int y) {
  const std::uint8_t* p = image.pixels + y * image.strideBytes + x * 4;
  return {p[0], p[1], p[2], p[3]};  // B, G, R, A
}

// The bounding box of every pixel with any coverage; left > right when there is none.
struct Ink {
  int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
};

inline Ink inkOf(const OverlayImage& image) {
  Ink ink;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      if (pixel(image, x, y)[3] == 0) continue;
      ink.left = std::min(ink.left, x);
      ink.right = std::max(ink.right, x);
      ink.top = std::min(ink.top, y);
      ink.bottom = std::max(ink.bottom, y);
    }
  }
  return ink;
}

inline OverlayPrimitive rect(OverlayKind kind, OverlayRect r, OverlayColor color = {}) {
  OverlayPrimitive p;
  p.kind = kind;
  p.rect = r;
  p.color = color;
  return p;
}

inline OverlayPrimitive text(OverlayRect box, std::u16string content, int style,
                      OverlayAlign align = OverlayAlign::leading) {
  OverlayPrimitive p = rect(OverlayKind::text, box, {1, 1, 1, 1});
  p.text = std::move(content);
  p.style = style;
  p.align = align;
  return p;
}

inline OverlayImage draw(Canvas& canvas, OverlayFrame frame) {
  int failure = 0;
  EXPECT_EQ(overlayDraw(canvas.canvas, frame, failure), OverlayResult::drawn);
  return overlayImage(canvas.canvas);
}

}  // namespace overlay_test
