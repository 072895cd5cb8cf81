#pragma once
// Paints canvas frames with GDI+ (anti-aliased shapes, grid-fitted ClearType text).

#include <windows.h>
#include <gdiplus.h>
// windows.h still defines the 16-bit pointer qualifiers near and far as empty macros, which would
// erase CanvasAlign's names.
#undef near
#undef far

#include "platform/canvas.h"

void drawCanvasFrame(Gdiplus::Graphics& graphics, const CanvasFrame& frame);
