#pragma once
// Shared by the Cairo drawing and the Pango text of the overlay canvas.

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <array>
#include <vector>

#include "platform/overlay.h"

// Which 32-pixel tiles of the image the frame's records may have touched.
struct OverlayCoverage {
  int columns = 0, rows = 0;
  float scale = 1;
  std::vector<std::uint8_t> tiles;
  std::vector<OverlayRect> clips;  // the clip stack in design units, innermost last
  std::vector<OverlayPixelRect> rects;
};

struct OverlayCanvas {
  FcConfig* fontConfig = nullptr;
  PangoFontMap* fontMap = nullptr;
  PangoContext* textContext = nullptr;
  std::array<PangoFontDescription*, 5> fonts{};  // the five text styles
  cairo_surface_t* surface = nullptr;            // null until drawn, and after it was lost
  int width = 0, height = 0;
  OverlayCoverage coverage;
};

// Builds the font map with the game's family aliases, the text context and the five styles;
// false with a negative failureCode when fontconfig or Pango refuse.
bool createOverlayFonts(OverlayCanvas& canvas, int& failureCode);
void destroyOverlayFonts(OverlayCanvas& canvas);
// Follows the context's current transform; called once per frame before the first text.
void prepareOverlayText(OverlayCanvas& canvas, cairo_t* cr);
// One text record: laid out at the box width, clipped to the box. Returns its ink rectangle.
OverlayRect drawOverlayText(OverlayCanvas& canvas, cairo_t* cr, const OverlayPrimitive& text);

void beginCoverage(OverlayCoverage& coverage, int width, int height, float scale);
// Marks the tiles under one record (the text's ink for texts) and follows the clip stack.
void coverPrimitive(OverlayCoverage& coverage, const OverlayFrame& frame, const OverlayPrimitive& primitive,
                    const OverlayRect& textInk);
// Joins the marked tiles of each tile row into rectangles.
void finishCoverage(OverlayCoverage& coverage, int width, int height);
