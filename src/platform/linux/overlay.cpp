// The overlay canvas on Cairo: one ARGB32 image of the window's size, redrawn from the frame's
// records every frame.

#include <cmath>
#include <numbers>

#include "platform/linux/overlay_internal.h"

namespace {

// Keeps one Cairo image between frames and paints a frame's records onto it in their order.
// overlayDraw wipes the rectangles that the previous frame's coverage left, scales the context to
// design units, then passes each record to Cairo or Pango and to the coverage. Those rectangles
// serve twice: overlayImage hands them out with the pixels, and the next overlayDraw clears them.
// A canvas comes from overlayCreate and ends in overlayDestroy.
void setColor(cairo_t* cr, const OverlayColor& color) {
  cairo_set_source_rgba(cr, color.red, color.green, color.blue, color.alpha);
}

const OverlayPoint& pointAt(const OverlayFrame& frame, const OverlayPrimitive& primitive,
                            std::uint32_t index) {
  return frame.points[primitive.firstPoint + index];
}

// Four quarter circles, clockwise from the top right; Cairo joins each arc's end to the next one's
// start, which makes the straight sides. For a 100 x 40 rectangle at the origin with radius 8, the
// first arc ends at (100, 8) and the second starts at (100, 32).
void roundedRectPath(cairo_t* cr, const OverlayRect& rect, double radius) {
  constexpr double quarter = std::numbers::pi / 2;
  cairo_new_sub_path(cr);
  cairo_arc(cr, rect.right - radius, rect.top + radius, radius, -quarter, 0);
  cairo_arc(cr, rect.right - radius, rect.bottom - radius, radius, 0, quarter);
  cairo_arc(cr, rect.left + radius, rect.bottom - radius, radius, quarter, 2 * quarter);
  cairo_arc(cr, rect.left + radius, rect.top + radius, radius, 2 * quarter, 3 * quarter);
  cairo_close_path(cr);
}

void drawShape(cairo_t* cr, const OverlayFrame& frame, const OverlayPrimitive& p) {
  switch (p.kind) {
    case OverlayKind::fillRect:
      cairo_rectangle(cr, p.rect.left, p.rect.top, p.rect.right - p.rect.left, p.rect.bottom - p.rect.top);
      setColor(cr, p.color);
      cairo_fill(cr);
      break;
    case OverlayKind::line:
      cairo_move_to(cr, pointAt(frame, p, 0).x, pointAt(frame, p, 0).y);
      cairo_line_to(cr, pointAt(frame, p, 1).x, pointAt(frame, p, 1).y);
      cairo_set_line_width(cr, p.stroke);
      setColor(cr, p.color);
      cairo_stroke(cr);
      break;
    case OverlayKind::roundedPanel:
      roundedRectPath(cr, p.rect, p.radius);
      setColor(cr, p.color);
      // Keeps the path, so that the border strokes the same outline; a plain fill would discard
      // it.
      cairo_fill_preserve(cr);
      cairo_set_line_width(cr, 1);
      setColor(cr, p.border);
      cairo_stroke(cr);
      break;
    case OverlayKind::disc:
    case OverlayKind::ring:
      // A text record leaves a current point behind, since cairo_restore does not restore the
      // path; without a new sub-path the arc would begin with a line from there.
      cairo_new_sub_path(cr);
      cairo_arc(cr, pointAt(frame, p, 0).x, pointAt(frame, p, 0).y, p.radius, 0, 2 * std::numbers::pi);
      setColor(cr, p.color);
      if (p.kind == OverlayKind::disc) {
        cairo_fill(cr);
      } else {
        cairo_set_line_width(cr, p.stroke);
        cairo_stroke(cr);
      }
      break;
    case OverlayKind::polygon:
      // Fewer than three points enclose no area, and with none at all point 0 would belong to
      // another record or to nobody.
      if (p.pointCount < 3) break;
      cairo_move_to(cr, pointAt(frame, p, 0).x, pointAt(frame, p, 0).y);
      for (std::uint32_t i = 1; i < p.pointCount; ++i)
        cairo_line_to(cr, pointAt(frame, p, i).x, pointAt(frame, p, i).y);
      cairo_close_path(cr);
      setColor(cr, p.color);
      cairo_fill(cr);
      break;
    default:
      break;
  }
}

void drawPrimitive(OverlayCanvas& canvas, cairo_t* cr, const OverlayFrame& frame, const OverlayPrimitive& p) {
  OverlayRect textInk;
  if (p.kind == OverlayKind::text) {
    textInk = drawOverlayText(canvas, cr, p);
  } else if (p.kind == OverlayKind::pushClip) {
    // A Cairo clip can only shrink, so popClip gets the wider one back by restoring this saved
    // state. Pushes and pops must therefore pair up.
    cairo_save(cr);
    cairo_rectangle(cr, p.rect.left, p.rect.top, p.rect.right - p.rect.left, p.rect.bottom - p.rect.top);
    cairo_clip(cr);
  } else if (p.kind == OverlayKind::popClip) {
    cairo_restore(cr);
  } else {
    drawShape(cr, frame, p);
  }
  // Comes after the drawing because the text's ink is known only then; clip records go through
  // too, so that the coverage's clip stack follows Cairo's.
  coverPrimitive(canvas.coverage, frame, p, textInk);
}

void dropSurface(OverlayCanvas& canvas) {
  if (canvas.surface != nullptr) cairo_surface_destroy(canvas.surface);
  canvas.surface = nullptr;
}

// The image follows the frame's size; one that could not be made is tried again next frame.
bool ensureSurface(OverlayCanvas& canvas, int width, int height) {
  if (canvas.surface != nullptr && canvas.width == width && canvas.height == height) return true;
  dropSurface(canvas);
  // These rectangles describe the old image; the new one has nothing to wipe.
  canvas.coverage.rects.clear();
  canvas.surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  // Cairo reports failure through the status of the surface it returns, not through a null
  // pointer.
  if (cairo_surface_status(canvas.surface) != CAIRO_STATUS_SUCCESS) {
    dropSurface(canvas);
    return false;
  }
  canvas.width = width;
  canvas.height = height;
  return true;
}

// Only what the last frame drew needs wiping; a new image starts transparent.
void clearLastFrame(cairo_t* cr, const std::vector<OverlayPixelRect>& drawn) {
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  // The rectangles are in image pixels, so this must run before overlayDraw scales the context.
  for (const OverlayPixelRect& r : drawn) cairo_rectangle(cr, r.x, r.y, r.width, r.height);
  cairo_fill(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

}  // namespace

OverlayCanvas* overlayCreate(int& failureCode) {
  auto* canvas = new OverlayCanvas{};
  if (!createOverlayFonts(*canvas, failureCode)) {
    // The fonts may be half built here; overlayDestroy skips the members that are still null.
    overlayDestroy(canvas);
    return nullptr;
  }
  return canvas;
}

void overlayDestroy(OverlayCanvas* canvas) {
  if (canvas == nullptr) return;
  dropSurface(*canvas);
  destroyOverlayFonts(*canvas);
  delete canvas;
}

OverlayResult overlayDraw(OverlayCanvas* canvas, const OverlayFrame& frame, int& failureCode) {
  // Nothing is touched for an empty frame: the previous image and its rectangles stay available.
  if (frame.width <= 0 || frame.height <= 0) return OverlayResult::drawn;
  if (!ensureSurface(*canvas, frame.width, frame.height)) return OverlayResult::surfaceLost;
  cairo_t* cr = cairo_create(canvas->surface);
  clearLastFrame(cr, canvas->coverage.rects);
  cairo_scale(cr, frame.scale, frame.scale);
  prepareOverlayText(*canvas, cr);
  beginCoverage(canvas->coverage, frame.width, frame.height, frame.scale);
  for (const OverlayPrimitive& primitive : frame.primitives) drawPrimitive(*canvas, cr, frame, primitive);
  finishCoverage(canvas->coverage, frame.width, frame.height);
  // A Cairo context keeps its first error and ignores later drawing, so one check covers the whole
  // frame; it must be read before the context is destroyed.
  const cairo_status_t status = cairo_status(cr);
  cairo_destroy(cr);
  cairo_surface_flush(canvas->surface);
  if (cairo_surface_status(canvas->surface) != CAIRO_STATUS_SUCCESS) {
    dropSurface(*canvas);
    return OverlayResult::surfaceLost;
  }
  if (status != CAIRO_STATUS_SUCCESS) {
    // Cairo's positive status, negated: CAIRO_STATUS_NO_MEMORY, which is 1, becomes -1.
    failureCode = -static_cast<int>(status);
    return OverlayResult::failed;
  }
  return OverlayResult::drawn;
}

// The pointers are borrowed from the canvas: the next overlayDraw may replace them, and
// overlayDestroy frees them.
OverlayImage overlayImage(OverlayCanvas* canvas) {
  if (canvas == nullptr || canvas->surface == nullptr) return {};
  return {cairo_image_surface_get_data(canvas->surface),
          canvas->width,
          canvas->height,
          cairo_image_surface_get_stride(canvas->surface),
          canvas->coverage.rects.data(),
          canvas->coverage.rects.size()};
}
