#pragma once
// Shared by the Cairo drawing and the Pango text of the overlay canvas.

#include <array>

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include "platform/overlay.h"

struct OverlayCanvas {
  FcConfig* fontConfig = nullptr;
  PangoFontMap* fontMap = nullptr;
  PangoContext* textContext = nullptr;
  std::array<PangoFontDescription*, 5> fonts{};  // the five text styles
  cairo_surface_t* surface = nullptr;            // null until drawn, and after it was lost
  int width = 0, height = 0;
};

// Builds the font map with the game's family aliases, the text context and the five styles;
// false with a negative failureCode when fontconfig or Pango refuse.
bool createOverlayFonts(OverlayCanvas& canvas, int& failureCode);
void destroyOverlayFonts(OverlayCanvas& canvas);
// Follows the context's current transform; called once per frame before the first text.
void prepareOverlayText(OverlayCanvas& canvas, cairo_t* cr);
// One text record: laid out at the box width, clipped to the box.
void drawOverlayText(OverlayCanvas& canvas, cairo_t* cr, const OverlayPrimitive& text);
