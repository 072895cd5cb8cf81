/*
 * Runs the overlay's layout without a window and searches the records it leaves behind. One canvas
 * is shared by all recordings and lent to a game only while its layout runs. The finders return
 * pointers into the frame's own records, so the frame has to outlive them unchanged.
 */
#include "recording.h"

#include <cmath>
#include <memory>

#include "text/utf.h"

OverlayCanvas* fonts() {
  // One canvas for the whole test program, as the game keeps one for its run.
  static const std::unique_ptr<OverlayCanvas, void (*)(OverlayCanvas*)> canvas = [] {
    int failure = 0;
    // Created on the first call and destroyed at program exit; the failure code is dropped, so a
    // caller sees only whether the pointer is null.
    return std::unique_ptr<OverlayCanvas, void (*)(OverlayCanvas*)>(overlayCreate(failure), overlayDestroy);
  }();
  return canvas.get();
}

OverlayFrame recordOverlay(Game& game, int width, int height) {
  game.renderer.width = width;
  game.renderer.height = height;
  game.overlay.canvas = fonts();
  OverlayFrame frame;
  layoutOverlay(game, frame);
  game.overlay.canvas = nullptr;  // the test's game does not own it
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
  // All records share one point array, and at() throws when the index runs past its end.
  return frame.points.at(primitive.firstPoint + i);
}

std::string show(const std::u16string& text) { return utf8FromUtf16(text); }
