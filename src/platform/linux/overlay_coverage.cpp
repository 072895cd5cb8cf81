// Where the overlay drew this frame, in 32-pixel tiles: blending the whole window image costs
// about 1 ms a frame on llvmpipe, and most of the image is empty.

#include <algorithm>
#include <cmath>

#include "platform/linux/overlay_internal.h"

namespace {

// Turns a frame's records into a short list of pixel rectangles that hold what was drawn.
// beginCoverage empties the tile grid and the clip stack, coverPrimitive then takes the records in
// drawing order and marks the tiles under each, and finishCoverage turns the marks into
// rectangles. Records and clips are in design units until markTiles scales them to pixels. The
// estimate leans to the large side, because the next frame wipes only these rectangles and a
// missed pixel would stay on the image.
constexpr int tileSize = 32;
constexpr float antialiasPixels = 2;  // edge pixels that antialiasing may touch

OverlayRect bounds(const OverlayFrame& frame, const OverlayPrimitive& p) {
  // Starts inside out, so that the first point sets all four sides; without points it stays so and
  // markTiles rejects it.
  OverlayRect r{1e30f, 1e30f, -1e30f, -1e30f};
  for (std::uint32_t i = 0; i < p.pointCount; ++i) {
    const OverlayPoint& point = frame.points[p.firstPoint + i];
    r = {std::min(r.left, point.x), std::min(r.top, point.y), std::max(r.right, point.x),
         std::max(r.bottom, point.y)};
  }
  return r;
}

// What a record can change, in design units, before clipping.
OverlayRect reach(const OverlayFrame& frame, const OverlayPrimitive& p, const OverlayRect& textInk) {
  switch (p.kind) {
    case OverlayKind::fillRect:
      return p.rect;
    case OverlayKind::roundedPanel:
      // The border is a stroke one unit wide centred on the edge, so half of it lies outside.
      return {p.rect.left - 0.5f, p.rect.top - 0.5f, p.rect.right + 0.5f, p.rect.bottom + 0.5f};
    case OverlayKind::text:
      return {std::max(textInk.left, p.rect.left), std::max(textInk.top, p.rect.top),
              std::min(textInk.right, p.rect.right), std::min(textInk.bottom, p.rect.bottom)};
    case OverlayKind::disc:
    case OverlayKind::ring:
    case OverlayKind::line: {
      const OverlayRect r = bounds(frame, p);
      // A ring of radius 20 and stroke 4 reaches 22 from its centre. For a line, half the stroke
      // also gives a level or upright one some thickness, without which markTiles would take it
      // for empty.
      const float grow = (p.kind == OverlayKind::line ? 0 : p.radius) + p.stroke / 2;
      return {r.left - grow, r.top - grow, r.right + grow, r.bottom + grow};
    }
    case OverlayKind::polygon:
      return bounds(frame, p);
    default:
      return {0, 0, -1, -1};
  }
}

// Rectangles that do not meet give one with right below left or bottom below top; further
// intersections cannot undo that, so an empty clip stays empty.
OverlayRect intersect(const OverlayRect& a, const OverlayRect& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
          std::min(a.bottom, b.bottom)};
}

void markTiles(OverlayCoverage& coverage, const OverlayRect& r) {
  if (!(r.right > r.left) || !(r.bottom > r.top)) return;
  const auto tileOf = [&](float units, int limit) {
    return std::clamp(static_cast<int>(std::floor(units / tileSize)), 0, limit - 1);
  };
  const float s = coverage.scale;
  // Units 30 to 70 at scale 1.5 are pixels 45 to 105, widened to 43 and 107: columns 1 to 3.
  const int left = tileOf(r.left * s - antialiasPixels, coverage.columns);
  const int right = tileOf(r.right * s + antialiasPixels, coverage.columns);
  const int top = tileOf(r.top * s - antialiasPixels, coverage.rows);
  const int bottom = tileOf(r.bottom * s + antialiasPixels, coverage.rows);
  // The clamp above moves a rectangle that lies wholly off the image onto an edge tile; these
  // three checks drop it instead.
  if (r.right * s + antialiasPixels < 0 || r.bottom * s + antialiasPixels < 0) return;
  if (r.left * s - antialiasPixels >= static_cast<float>(coverage.columns * tileSize)) return;
  if (r.top * s - antialiasPixels >= static_cast<float>(coverage.rows * tileSize)) return;
  for (int row = top; row <= bottom; ++row) {
    std::fill_n(coverage.tiles.begin() + row * coverage.columns + left, right - left + 1, std::uint8_t{1});
  }
}

}  // namespace

void beginCoverage(OverlayCoverage& coverage, int width, int height, float scale) {
  // Rounded up, so that a partial tile at the edge counts: 1000 pixels need 32 columns.
  coverage.columns = (width + tileSize - 1) / tileSize;
  coverage.rows = (height + tileSize - 1) / tileSize;
  coverage.scale = scale;
  coverage.tiles.assign(static_cast<std::size_t>(coverage.columns * coverage.rows), 0);
  coverage.clips.clear();
  coverage.rects.clear();
}

void coverPrimitive(OverlayCoverage& coverage, const OverlayFrame& frame, const OverlayPrimitive& primitive,
                    const OverlayRect& textInk) {
  if (primitive.kind == OverlayKind::pushClip) {
    // Each entry is already cut by those beneath it, so the last one alone is the whole clip in
    // force.
    coverage.clips.push_back(coverage.clips.empty() ? primitive.rect
                                                    : intersect(coverage.clips.back(), primitive.rect));
  } else if (primitive.kind == OverlayKind::popClip) {
    if (!coverage.clips.empty()) coverage.clips.pop_back();
  } else {
    const OverlayRect r = reach(frame, primitive, textInk);
    markTiles(coverage, coverage.clips.empty() ? r : intersect(r, coverage.clips.back()));
  }
}

void finishCoverage(OverlayCoverage& coverage, int width, int height) {
  for (int row = 0; row < coverage.rows; ++row) {
    const std::uint8_t* tiles = coverage.tiles.data() + row * coverage.columns;
    for (int column = 0; column < coverage.columns;) {
      if (tiles[column] == 0) {
        ++column;
        continue;
      }
      const int first = column;
      while (column < coverage.columns && tiles[column] != 0) ++column;
      const int x = first * tileSize, y = row * tileSize;
      // Marked columns 3 to 5 in row 2 give x 96, y 64, width 96 and height 32; the last column
      // and row are cut to the image's size.
      coverage.rects.push_back(
          {x, y, std::min(column * tileSize, width) - x, std::min(y + tileSize, height) - y});
    }
  }
}
