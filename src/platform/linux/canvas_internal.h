#pragma once
// Paints canvas frames with Cairo, texts with the overlay's Pango font map and its aliases.

#include "platform/canvas.h"
#include "platform/linux/overlay_internal.h"

void drawCanvasFrame(OverlayCanvas& fonts, cairo_t* cr, const CanvasFrame& frame);
