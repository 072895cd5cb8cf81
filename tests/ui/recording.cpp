#include "recording.h"

#include <cmath>

#include "text/utf.h"

OverlayFrame recordOverlay(Game& game, int width, int height) {
  game.renderer.width = width;
  game.renderer.height = height;
  OverlayFrame frame;
  layoutOverlay(game, frame);
  return frame;
}

const OverlayPrimitive* textAt(const OverlayFrame& frame, float x, float y) {
  for (const OverlayPrimitive& p : frame.primitives) {
    if (p.kind == OverlayKind::text && std::fabs(p.rect.left - x) < 0.01f &&
        std::fabs(p.rect.top - y) < 0.01f)
      return &p;
  }
  return nullptr;
}

const OverlayPrimitive* findText(const OverlayFrame& frame, const std::u16string& text) {
  for (const OverlayPrimitive& p : frame.primitives) {
    if (p.kind == OverlayKind::text && p.text == text) return &p;
  }
  return nullptr;
}

std::vector<const OverlayPrimitive*> primitivesOf(const OverlayFrame& frame, OverlayKind kind) {
  std::vector<const OverlayPrimitive*> found;
  for (const OverlayPrimitive& p : frame.primitives) {
    if (p.kind == kind) found.push_back(&p);
  }
  return found;
}

OverlayPoint pointOf(const OverlayFrame& frame, const OverlayPrimitive& primitive, std::uint32_t i) {
  return frame.points.at(primitive.firstPoint + i);
}

std::string show(const std::u16string& text) { return utf8FromUtf16(text); }
