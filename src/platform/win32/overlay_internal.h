#pragma once
// Shared by the Direct2D drawing and the DirectWrite text of the overlay canvas.

#include <windows.h>

#include <d2d1.h>
#include <dwrite.h>
#include <wincodec.h>

#include <array>
#include <vector>

#include "platform/overlay.h"

struct OverlayCanvas {
  ID2D1Factory* factory = nullptr;       // single-threaded
  IDWriteFactory* writeFactory = nullptr;  // shared
  std::array<IDWriteTextFormat*, 5> fonts{};  // the five text styles
  IWICImagingFactory* imaging = nullptr;
  IWICBitmap* bitmap = nullptr;          // null until drawn, and after it was lost
  ID2D1RenderTarget* target = nullptr;   // draws into bitmap
  ID2D1SolidColorBrush* brush = nullptr;  // recoloured before every use
  int width = 0, height = 0;
  std::vector<std::uint8_t> pixels;      // the last drawn image, premultiplied BGRA
};

// The DirectWrite factory and the five text formats; a failed status otherwise.
HRESULT createOverlayFonts(OverlayCanvas& canvas);
void destroyOverlayFonts(OverlayCanvas& canvas);
// One text record: laid out at the box width, clipped to the box.
void drawOverlayText(OverlayCanvas& canvas, const OverlayPrimitive& text);
