// The canvas records painted with GDI+ through the frame's scale and offset.

#include "platform/win32/canvas_internal.h"

#include <vector>

#include "platform/win32/wide_text.h"

namespace {

using namespace Gdiplus;

// The packed value carries alpha in its top byte, then red, green and blue: 0x80FF0000 is red at
// about half opacity.
Color colour(std::uint32_t argb) { return Color(ARGB(argb)); }

RectF rectOf(const CanvasRect& rect) { return RectF(rect.x, rect.y, rect.width, rect.height); }

// Copies the run of frame.points that the record names: first 4 and count 3 give points 4, 5 and
// 6. The run must lie inside frame.points.
std::vector<PointF> pointsOf(const CanvasFrame& frame, const CanvasRecord& record) {
  std::vector<PointF> points;
  for (std::uint32_t i = 0; i < record.count; ++i) {
    const CanvasPoint& point = frame.points[record.first + i];
    points.emplace_back(point.x, point.y);
  }
  return points;
}

// GDI+ wants the stops to start at 0 and end at 1: the end colours are held beyond the given ones.
struct Stops {
  // Entry i of one vector belongs to entry i of the other, so both must grow together and at the
  // same end.
  std::vector<Color> colours;
  std::vector<REAL> offsets;
};

// Stops A at 0.25 and B at 0.75 come out as A 0, A 0.25, B 0.75, B 1. A single stop at 0.5 becomes
// three entries of one colour. The frame's stops must already be in ascending order, since nothing
// is sorted here.
Stops stopsOf(const CanvasFrame& frame, const CanvasRecord& record) {
  Stops stops;
  for (std::uint32_t i = 0; i < record.count; ++i) {
    const CanvasStop& stop = frame.stops[record.first + i];
    stops.colours.push_back(colour(stop.argb));
    stops.offsets.push_back(stop.offset);
  }
  // front() and back() below need at least one entry; both gradient fills take an empty result as
  // nothing to draw.
  if (stops.colours.empty()) return stops;
  if (stops.offsets.front() > 0) {
    stops.colours.insert(stops.colours.begin(), stops.colours.front());
    stops.offsets.insert(stops.offsets.begin(), 0);
  }
  if (stops.offsets.back() < 1) {
    stops.colours.push_back(stops.colours.back());
    stops.offsets.push_back(1);
  }
  return stops;
}

void fillLinear(Graphics& graphics, const CanvasFrame& frame, const CanvasRecord& record) {
  const Stops stops = stopsOf(frame, record);
  // GDI+ cannot build a gradient brush over a rectangle without area.
  if (stops.colours.empty() || record.rect.width <= 0 || record.rect.height <= 0) return;
  // The brush reaches a little past the rectangle, so its tiling never shows at the edges.
  RectF brushRect = rectOf(record.rect);
  // Only the gradient's own axis grows, by half a unit at each end: a horizontal gradient 100 wide
  // gets a brush 101 wide, while the fill below keeps the 100.
  brushRect.Inflate(record.vertical ? 0.0f : 0.5f, record.vertical ? 0.5f : 0.0f);
  LinearGradientBrush brush(brushRect, stops.colours.front(), stops.colours.back(),
                            record.vertical ? LinearGradientModeVertical : LinearGradientModeHorizontal);
  // These stops replace the two colours given to the constructor. GDI+ rejects a list that does
  // not run from 0 to 1, which is why stopsOf pads it.
  brush.SetInterpolationColors(stops.colours.data(), stops.offsets.data(), INT(stops.colours.size()));
  // Mirrored tiles meet in the same colour, so a sample just past the brush's end does not pick up
  // the opposite end colour.
  brush.SetWrapMode(WrapModeTileFlipXY);
  graphics.FillRectangle(&brush, rectOf(record.rect));
}

// Path gradients count from the edge (0) to the centre (1): the stops are turned around.
void fillRadial(Graphics& graphics, const CanvasFrame& frame, const CanvasRecord& record) {
  // The frame's first stop is the centre and its last the rim. The gradient fills the ellipse
  // inscribed in the rectangle, leaving the corners outside it untouched.
  Stops stops = stopsOf(frame, record);
  if (stops.colours.empty() || record.rect.width <= 0 || record.rect.height <= 0) return;
  GraphicsPath path;
  path.AddEllipse(rectOf(record.rect));
  PathGradientBrush brush(&path);
  std::vector<Color> colours(stops.colours.rbegin(), stops.colours.rend());
  std::vector<REAL> offsets;
  // Walking backwards keeps the turned offsets ascending: 0, 0.25, 1 becomes 0, 0.75, 1, in step
  // with the reversed colours.
  for (auto offset = stops.offsets.rbegin(); offset != stops.offsets.rend(); ++offset) offsets.push_back(1 - *offset);
  brush.SetCenterColor(stops.colours.front());
  brush.SetInterpolationColors(colours.data(), offsets.data(), INT(colours.size()));
  graphics.FillPath(&brush, &path);
}

// One line, vertically centred, trimmed with an ellipsis when it is too long for its box.
void drawText(Graphics& graphics, const CanvasRecord& record) {
  FontFamily segoe(L"Segoe UI");
  const FontFamily* family = segoe.IsAvailable() ? &segoe : FontFamily::GenericSansSerif();
  // Without either face (a bare Wine prefix) there is nothing to draw the text with.
  if (family == nullptr) return;
  // The size is in units before the world transform, so text grows with the frame: size 16 at
  // scale 1.5 comes out 24 pixels high.
  Font font(family, record.size, record.bold ? FontStyleBold : FontStyleRegular, UnitPixel);
  StringFormat format(StringFormatFlagsNoWrap);
  format.SetAlignment(record.align == CanvasAlign::centre ? StringAlignmentCenter
                      : record.align == CanvasAlign::far  ? StringAlignmentFar
                                                          : StringAlignmentNear);
  format.SetLineAlignment(StringAlignmentCenter);
  format.SetTrimming(StringTrimmingEllipsisCharacter);
  SolidBrush brush(colour(record.argb));
  const std::wstring text = wideFromUtf16(record.text);
  graphics.DrawString(text.c_str(), INT(text.size()), &font, rectOf(record.rect), &format, &brush);
}

// The clips vector is the stack of saved states shared by all records of one frame; pushClip and
// popClip must nest in drawing order.
void drawRecord(Graphics& graphics, const CanvasFrame& frame, const CanvasRecord& record,
                std::vector<GraphicsState>& clips) {
  switch (record.kind) {
    case CanvasKind::fillRect: {
      SolidBrush brush(colour(record.argb));
      graphics.FillRectangle(&brush, rectOf(record.rect));
      break;
    }
    case CanvasKind::strokeRect: {
      Pen pen(colour(record.argb), record.stroke);
      graphics.DrawRectangle(&pen, rectOf(record.rect));
      break;
    }
    case CanvasKind::fillPolygon: {
      SolidBrush brush(colour(record.argb));
      const std::vector<PointF> points = pointsOf(frame, record);
      if (points.size() >= 3) graphics.FillPolygon(&brush, points.data(), INT(points.size()));
      break;
    }
    case CanvasKind::strokePolyline: {
      Pen pen(colour(record.argb), record.stroke);
      const std::vector<PointF> points = pointsOf(frame, record);
      // The line stays open: the last point is not joined to the first.
      if (points.size() >= 2) graphics.DrawLines(&pen, points.data(), INT(points.size()));
      break;
    }
    case CanvasKind::linearGradient: fillLinear(graphics, frame, record); break;
    case CanvasKind::radialGradient: fillRadial(graphics, frame, record); break;
    case CanvasKind::text: drawText(graphics, record); break;
    case CanvasKind::pushClip:
      // Saved before the clip narrows, so that the matching popClip brings back the outer one.
      // Nested clips intersect, so an inner one can never draw outside its parent.
      clips.push_back(graphics.Save());
      graphics.IntersectClip(rectOf(record.rect));
      break;
    case CanvasKind::popClip:
      // A popClip without an open pushClip is ignored, as back() needs an entry.
      if (clips.empty()) break;
      graphics.Restore(clips.back());
      clips.pop_back();
      break;
  }
}

}  // namespace

void drawCanvasFrame(Graphics& graphics, const CanvasFrame& frame) {
  graphics.Clear(colour(frame.clearArgb));
  graphics.SetSmoothingMode(SmoothingModeAntiAlias);
  graphics.SetTextRenderingHint(TextRenderingHintClearTypeGridFit);
  // GDI+ puts each new transform in front of the earlier ones, so points are scaled first and then
  // moved: with offset 10 and scale 2, x = 5 lands on pixel 20. In the other order the offset
  // would be scaled too, giving 30.
  graphics.TranslateTransform(frame.offsetX, frame.offsetY);
  graphics.ScaleTransform(frame.scale, frame.scale);
  std::vector<GraphicsState> clips;
  for (const CanvasRecord& record : frame.records) drawRecord(graphics, frame, record, clips);
  // Only the transform is put back. The smoothing mode and text hint stay set on the caller's
  // graphics.
  graphics.ResetTransform();
}
