/*
 * Turns drawing calls into canvas records, one record per call, kept in the order in which they
 * will be painted. Data of varying length goes into the frame's shared point and stop lists, and
 * the record keeps only a start index and a count. The painter holds nothing but a reference, so
 * the frame must outlive it and can be returned once painting ends. The palette below is shared by
 * the launcher's painting code.
 */
#pragma once
// Appends drawing records to a canvas frame (internal to the launcher's painting).

#include <initializer_list>
#include <string>

#include "platform/canvas.h"

// The default colour is 0, which is fully transparent, so a caller has to give one for the text to
// show.
struct TextSpec {
  float size = 14;
  std::uint32_t argb = 0;
  bool bold = false;
  CanvasAlign align = CanvasAlign::near;
};

struct Painter {
  CanvasFrame& frame;

  void fill(CanvasRect rect, std::uint32_t argb) { add(record(CanvasKind::fillRect, rect, argb)); }
  void outline(CanvasRect rect, std::uint32_t argb, float stroke) {
    // The local variable hides the member function of the same name, which is why the call is
    // written with this->.
    CanvasRecord record = this->record(CanvasKind::strokeRect, rect, argb);
    record.stroke = stroke;
    add(std::move(record));
  }
  void polygon(std::initializer_list<CanvasPoint> points, std::uint32_t argb) {
    add(withPoints(record(CanvasKind::fillPolygon, {}, argb), points));
  }
  void polyline(std::initializer_list<CanvasPoint> points, std::uint32_t argb, float stroke) {
    CanvasRecord record = withPoints(this->record(CanvasKind::strokePolyline, {}, argb), points);
    record.stroke = stroke;
    add(std::move(record));
  }
  // The colours come from the stops, so the record's own colour is 0. Here first and count refer
  // to the frame's stops, not to its points.
  void gradient(CanvasKind kind, CanvasRect rect, bool vertical, std::initializer_list<CanvasStop> stops) {
    CanvasRecord record = this->record(kind, rect, 0);
    record.vertical = vertical;
    record.first = std::uint32_t(frame.stops.size());
    record.count = std::uint32_t(stops.size());
    frame.stops.insert(frame.stops.end(), stops);
    add(std::move(record));
  }
  void text(std::u16string text, CanvasRect rect, const TextSpec& style) {
    CanvasRecord record = this->record(CanvasKind::text, rect, style.argb);
    record.size = style.size;
    record.bold = style.bold;
    record.align = style.align;
    record.text = std::move(text);
    add(std::move(record));
  }
  void pushClip(CanvasRect rect) { add(record(CanvasKind::pushClip, rect, 0)); }
  void popClip() { add(record(CanvasKind::popClip, {}, 0)); }

 private:
  // Sets only what the kinds have in common; the other fields keep the defaults of CanvasRecord,
  // such as stroke 1, until the caller changes them.
  static CanvasRecord record(CanvasKind kind, CanvasRect rect, std::uint32_t argb) {
    CanvasRecord made;
    made.kind = kind;
    made.rect = rect;
    made.argb = argb;
    return made;
  }
  void add(CanvasRecord record) { frame.records.push_back(std::move(record)); }
  CanvasRecord withPoints(CanvasRecord record, std::initializer_list<CanvasPoint> points) {
    // The index has to be taken before the insertion. The top bar's first polygon gets first 0 and
    // count 8, the second first 8 and count 12. Indices stay valid when the vector grows and moves
    // its storage, where pointers would not.
    record.first = std::uint32_t(frame.points.size());
    record.count = std::uint32_t(points.size());
    frame.points.insert(frame.points.end(), points);
    return record;
  }
};

// The palette.
inline constexpr std::uint32_t colourBackground = 0xFF090E14, colourPanel = 0xFF111922, colourLine = 0xFF293D49,
                               colourText = 0xFFF0F6F6, colourMuted = 0xFF9CB1BA, colourAccent = 0xFF6DECCB;

// The harbour skyline at dusk behind the title.
void paintHeaderArt(Painter& painter);
