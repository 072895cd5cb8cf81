// The overlay's text: the five DirectWrite text formats and the box rule of every text record.

#include <string>

#include "platform/win32/gpu_internal.h"
#include "platform/win32/overlay_internal.h"

namespace {

// Creates, uses and frees the DirectWrite objects behind the overlay's text. A table of styles is
// turned once into text formats kept in the canvas, and a style number then picks the format both
// for drawing and for measuring. Drawing changes shared state, the format's alignment and the
// canvas brush, so it belongs on the one thread that draws the canvas. Measuring works on a layout
// of its own and needs no surface.
struct TextStyle {
  const wchar_t* family;
  DWRITE_FONT_WEIGHT weight;
  float size;  // device-independent pixels, one per design unit
};

// The position is the style number and also the index into canvas.fonts, so the order must not
// change alone, and both arrays need the same length.
constexpr std::array<TextStyle, 5> textStyles = {{
    {L"Segoe UI", DWRITE_FONT_WEIGHT_BOLD, 30},
    {L"Segoe UI", DWRITE_FONT_WEIGHT_SEMI_BOLD, 19},
    {L"Segoe UI", DWRITE_FONT_WEIGHT_MEDIUM, 14},
    {L"Bahnschrift", DWRITE_FONT_WEIGHT_SEMI_BOLD, 42},
    {L"Bahnschrift", DWRITE_FONT_WEIGHT_BOLD, 66},
}};

}  // namespace

HRESULT createOverlayFonts(OverlayCanvas& canvas) {
  HRESULT result = DWriteCreateFactory(DWRITE_FACTORY_TYPE_SHARED, __uuidof(IDWriteFactory),
                                       reinterpret_cast<IUnknown**>(&canvas.writeFactory));
  // Stops at the first failure; the formats made so far stay in the canvas for destroyOverlayFonts
  // to release.
  for (std::size_t i = 0; i < textStyles.size() && SUCCEEDED(result); ++i) {
    result = canvas.writeFactory->CreateTextFormat(textStyles[i].family, nullptr, textStyles[i].weight,
                                                   DWRITE_FONT_STYLE_NORMAL, DWRITE_FONT_STRETCH_NORMAL,
                                                   textStyles[i].size, L"es-ES", &canvas.fonts[i]);
  }
  return result;
}

void destroyOverlayFonts(OverlayCanvas& canvas) {
  for (auto it = canvas.fonts.rbegin(); it != canvas.fonts.rend(); ++it) releaseCom(*it);
  releaseCom(canvas.writeFactory);
}

// Centred records set the style's alignment for this one call and put the previous one back.
void drawOverlayText(OverlayCanvas& canvas, const OverlayPrimitive& text) {
  // The style indexes the array directly, so it must be from 0 to 4.
  IDWriteTextFormat* format = canvas.fonts[static_cast<std::size_t>(text.style)];
  const DWRITE_TEXT_ALIGNMENT previous = format->GetTextAlignment();
  const DWRITE_TEXT_ALIGNMENT wanted =
      text.align == OverlayAlign::centre ? DWRITE_TEXT_ALIGNMENT_CENTER : DWRITE_TEXT_ALIGNMENT_LEADING;
  if (wanted != previous) format->SetTextAlignment(wanted);
  // Both character types are 16 bits wide on Windows, so copying unit by unit keeps surrogate
  // pairs whole.
  const std::wstring wide(text.text.begin(), text.text.end());
  const D2D1_RECT_F box{text.rect.left, text.rect.top, text.rect.right, text.rect.bottom};
  canvas.brush->SetColor(D2D1::ColorF(text.color.red, text.color.green, text.color.blue, text.color.alpha));
  // An explicit clip rather than the clip option, which Wine's Direct2D ignores.
  canvas.target->PushAxisAlignedClip(box, D2D1_ANTIALIAS_MODE_PER_PRIMITIVE);
  canvas.target->DrawText(wide.data(), static_cast<UINT32>(wide.size()), format, box, canvas.brush,
                          D2D1_DRAW_TEXT_OPTIONS_NONE, DWRITE_MEASURING_MODE_NATURAL);
  // Push and pop are paired within the call, so the clip depth counted by the frame loop does not
  // change.
  canvas.target->PopAxisAlignedClip();
  if (wanted != previous) format->SetTextAlignment(previous);
}

OverlayTextSize overlayMeasureText(OverlayCanvas* canvas, const std::u16string& text, int style, float boxWidth) {
  // Zeros stand for nothing to measure, a style out of range or a DirectWrite failure alike.
  if (canvas == nullptr || text.empty() || style < 0 || style >= static_cast<int>(canvas->fonts.size())) return {};
  IDWriteTextFormat* format = canvas->fonts[static_cast<std::size_t>(style)];
  const std::wstring wide(text.begin(), text.end());
  IDWriteTextLayout* layout = nullptr;
  // The box width decides where lines wrap; the height of 100 does not limit the measured height.
  if (FAILED(canvas->writeFactory->CreateTextLayout(wide.data(), static_cast<UINT32>(wide.size()), format, boxWidth,
                                                    100, &layout)))
    return {};
  // Measured left-aligned whatever alignment the format holds.
  layout->SetTextAlignment(DWRITE_TEXT_ALIGNMENT_LEADING);
  DWRITE_TEXT_METRICS metrics{};
  const HRESULT result = layout->GetMetrics(&metrics);
  releaseCom(layout);
  if (FAILED(result)) return {};
  // Gives the right and bottom edges from the box's corner, before the frame's scale: left 0,
  // width 84.5, top 0 and height 37 over two lines give 84.5, 37 and 2. Trailing blanks are not
  // counted in the width.
  return {metrics.left + metrics.width, metrics.top + metrics.height, static_cast<int>(metrics.lineCount)};
}
