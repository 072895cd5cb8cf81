/*
 * Replays a recorded canvas frame as Cairo calls. drawCanvasFrame clears the surface, maps canvas
 * units to pixels and runs the records in order, so later ones paint over earlier ones. Gradients
 * and paths don't hold their own data: a record's first and count pick a range of the stop or
 * point list that the frame shares. Clips stay on Cairo's save stack from one record to the next,
 * so a frame must pair its pushes and pops.
 */
#include "platform/linux/canvas_internal.h"

#include "text/utf.h"

namespace {

void setColour(cairo_t* cr, std::uint32_t argb) {
  // Alpha is the top byte and blue the lowest: 0x80FF0000 gives red 1, green 0, blue 0 and alpha
  // 128/255, about 0.5. Cairo takes these values unpremultiplied.
  const auto part = [argb](int shift) { return double((argb >> shift) & 0xFF) / 255.0; };
  cairo_set_source_rgba(cr, part(16), part(8), part(0), part(24));
}

void addStops(cairo_pattern_t* pattern, const CanvasFrame& frame, const CanvasRecord& record) {
  for (std::uint32_t i = 0; i < record.count; ++i) {
    const CanvasStop& stop = frame.stops[record.first + i];
    const auto part = [&stop](int shift) { return double((stop.argb >> shift) & 0xFF) / 255.0; };
    cairo_pattern_add_color_stop_rgba(pattern, stop.offset, part(16), part(8), part(0), part(24));
  }
}

// Leaves the path open and unpainted; the caller decides whether to close, fill or stroke it. A
// count of 0 adds nothing.
void pathPoints(cairo_t* cr, const CanvasFrame& frame, const CanvasRecord& record) {
  for (std::uint32_t i = 0; i < record.count; ++i) {
    const CanvasPoint& point = frame.points[record.first + i];
    if (i == 0) cairo_move_to(cr, point.x, point.y);
    else cairo_line_to(cr, point.x, point.y);
  }
}

void fillLinear(cairo_t* cr, const CanvasFrame& frame, const CanvasRecord& record) {
  const CanvasRect& r = record.rect;
  // The gradient line runs exactly from one edge of the rectangle to the opposite one, so offsets
  // 0 and 1 fall on those edges.
  cairo_pattern_t* pattern = record.vertical ? cairo_pattern_create_linear(0, r.y, 0, r.y + r.height)
                                             : cairo_pattern_create_linear(r.x, 0, r.x + r.width, 0);
  addStops(pattern, frame, record);
  cairo_set_source(cr, pattern);
  cairo_rectangle(cr, r.x, r.y, r.width, r.height);
  cairo_fill(cr);
  // The context holds its own reference to the source, so this only gives up ours.
  cairo_pattern_destroy(pattern);
}

// The unit circle's gradient stretched onto the ellipse.
void fillRadial(cairo_t* cr, const CanvasFrame& frame, const CanvasRecord& record) {
  const CanvasRect& r = record.rect;
  // A zero scale would make the matrix impossible to invert and put the whole context into an
  // error state, stopping later records too.
  if (r.width <= 0 || r.height <= 0) return;
  cairo_save(cr);
  cairo_translate(cr, r.x + r.width / 2, r.y + r.height / 2);
  cairo_scale(cr, r.width / 2, r.height / 2);
  cairo_pattern_t* pattern = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
  addStops(pattern, frame, record);
  cairo_set_source(cr, pattern);
  cairo_arc(cr, 0, 0, 1, 0, 6.283185307179586);
  cairo_fill(cr);
  cairo_pattern_destroy(pattern);
  cairo_restore(cr);
}

// One line, vertically centred, cut with an ellipsis when it is too long for its box.
void drawText(OverlayCanvas& fonts, cairo_t* cr, const CanvasRecord& record) {
  const std::string utf8 = utf8FromUtf16(record.text);
  PangoFontDescription* font = pango_font_description_new();
  pango_font_description_set_family(font, "Segoe UI");
  pango_font_description_set_weight(font, record.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  // An absolute size is in canvas units rather than points, so text grows with the frame's scale
  // and not with a font resolution.
  pango_font_description_set_absolute_size(font, record.size * PANGO_SCALE);
  PangoLayout* layout = pango_layout_new(fonts.textContext);
  pango_layout_set_font_description(layout, font);
  pango_layout_set_width(layout, int(record.rect.width * PANGO_SCALE));
  pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
  pango_layout_set_single_paragraph_mode(layout, TRUE);
  pango_layout_set_alignment(layout, record.align == CanvasAlign::centre ? PANGO_ALIGN_CENTER
                                     : record.align == CanvasAlign::far  ? PANGO_ALIGN_RIGHT
                                                                         : PANGO_ALIGN_LEFT);
  pango_layout_set_text(layout, utf8.data(), int(utf8.size()));
  PangoRectangle logical{};
  pango_layout_get_extents(layout, nullptr, &logical);
  // Pango measures in 1/PANGO_SCALE units. With a box 40 high and a text 20 high, the layout's top
  // goes 10 below the top of the box.
  const double height = double(logical.height) / PANGO_SCALE;
  setColour(cr, record.argb);
  cairo_move_to(cr, record.rect.x, record.rect.y + (record.rect.height - height) / 2);
  pango_cairo_show_layout(cr, layout);
  g_object_unref(layout);
  pango_font_description_free(font);
}

void drawRecord(OverlayCanvas& fonts, cairo_t* cr, const CanvasFrame& frame, const CanvasRecord& record) {
  const CanvasRect& r = record.rect;
  switch (record.kind) {
    case CanvasKind::fillRect:
      setColour(cr, record.argb);
      cairo_rectangle(cr, r.x, r.y, r.width, r.height);
      cairo_fill(cr);
      break;
    case CanvasKind::strokeRect:
      setColour(cr, record.argb);
      cairo_set_line_width(cr, record.stroke);
      cairo_rectangle(cr, r.x, r.y, r.width, r.height);
      // The stroke is centred on the outline, so half its width falls outside the rectangle.
      cairo_stroke(cr);
      break;
    case CanvasKind::fillPolygon:
      setColour(cr, record.argb);
      pathPoints(cr, frame, record);
      cairo_close_path(cr);
      cairo_fill(cr);
      break;
    case CanvasKind::strokePolyline:
      setColour(cr, record.argb);
      cairo_set_line_width(cr, record.stroke);
      pathPoints(cr, frame, record);
      cairo_stroke(cr);
      break;
    case CanvasKind::linearGradient: fillLinear(cr, frame, record); break;
    case CanvasKind::radialGradient: fillRadial(cr, frame, record); break;
    case CanvasKind::text: drawText(fonts, cr, record); break;
    case CanvasKind::pushClip:
      // cairo_clip can only shrink the clip, so nested pushes intersect; the saved state is what
      // lets popClip widen it again.
      cairo_save(cr);
      cairo_rectangle(cr, r.x, r.y, r.width, r.height);
      cairo_clip(cr);
      break;
    case CanvasKind::popClip: cairo_restore(cr); break;
  }
}

}  // namespace

void drawCanvasFrame(OverlayCanvas& fonts, cairo_t* cr, const CanvasFrame& frame) {
  cairo_save(cr);
  setColour(cr, frame.clearArgb);
  // SOURCE replaces the pixels, alpha included, so a transparent clear colour really erases what
  // was there; with OVER it would change nothing.
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  // Translating before scaling keeps the offset in unscaled units: with offset 10 and scale 2, x =
  // 5 lands at 20.
  cairo_translate(cr, frame.offsetX, frame.offsetY);
  cairo_scale(cr, frame.scale, frame.scale);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_GOOD);
  // Has to follow the transform, so that Pango lays text out for the scale it will be drawn at.
  pango_cairo_update_context(cr, fonts.textContext);
  for (const CanvasRecord& record : frame.records) drawRecord(fonts, cr, frame, record);
  cairo_restore(cr);
}
