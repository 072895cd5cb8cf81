// The overlay canvas on Direct2D: one premultiplied BGRA bitmap of the window's size, redrawn
// from the frame's records every frame, one Direct2D call per record.

#include <cstring>
#include <numbers>

#include "platform/win32/gpu_internal.h"
#include "platform/win32/overlay_internal.h"

namespace {

// The status by which Direct2D asks for its target to be made again.
constexpr HRESULT recreateTarget = static_cast<HRESULT>(0x8899000C);
constexpr HRESULT popWithoutPush = static_cast<HRESULT>(0x88990014);  // D2DERR_POP_CALL_DID_NOT_MATCH_PUSH

// The index counts within the record's own run of the frame's shared point list: with firstPoint
// 12, index 2 reads points[14]. Nothing checks the range, so the record must have enough points.
const OverlayPoint& pointAt(const OverlayFrame& frame, const OverlayPrimitive& primitive, std::uint32_t index) {
  return frame.points[primitive.firstPoint + index];
}

D2D1_POINT_2F point(const OverlayPoint& p) { return D2D1::Point2F(p.x, p.y); }

D2D1_RECT_F rect(const OverlayRect& r) { return D2D1::RectF(r.left, r.top, r.right, r.bottom); }

// All shapes share one brush, so the returned pointer carries this colour only until the next
// call. Ask for it right at the draw that uses it, and do not keep it: dropSurface releases it.
ID2D1SolidColorBrush* brushOf(OverlayCanvas& canvas, const OverlayColor& color) {
  canvas.brush->SetColor(D2D1::ColorF(color.red, color.green, color.blue, color.alpha));
  return canvas.brush;
}

// One filled, closed figure through the points; the geometry lives for this one call.
void fillPolygon(OverlayCanvas& canvas, const OverlayFrame& frame, const OverlayPrimitive& p) {
  // Fewer than three points enclose no area; the test also keeps point 0 from being read for an
  // empty record.
  if (p.pointCount < 3) return;
  ID2D1PathGeometry* geometry = nullptr;
  ID2D1GeometrySink* sink = nullptr;
  if (SUCCEEDED(canvas.factory->CreatePathGeometry(&geometry)) && SUCCEEDED(geometry->Open(&sink))) {
    sink->BeginFigure(point(pointAt(frame, p, 0)), D2D1_FIGURE_BEGIN_FILLED);
    for (std::uint32_t i = 1; i < p.pointCount; ++i) sink->AddLine(point(pointAt(frame, p, i)));
    sink->EndFigure(D2D1_FIGURE_END_CLOSED);
    // A path geometry can be filled only after its sink has closed without error; otherwise the
    // polygon is left out and the frame goes on.
    if (SUCCEEDED(sink->Close())) canvas.target->FillGeometry(geometry, brushOf(canvas, p.color));
  }
  releaseCom(sink);
  releaseCom(geometry);
}

void drawShape(OverlayCanvas& canvas, const OverlayFrame& frame, const OverlayPrimitive& p) {
  ID2D1RenderTarget* target = canvas.target;
  switch (p.kind) {
    case OverlayKind::fillRect:
      target->FillRectangle(rect(p.rect), brushOf(canvas, p.color));
      break;
    case OverlayKind::line:
      target->DrawLine(point(pointAt(frame, p, 0)), point(pointAt(frame, p, 1)), brushOf(canvas, p.color), p.stroke);
      break;
    case OverlayKind::roundedPanel: {
      const D2D1_ROUNDED_RECT rounded{rect(p.rect), p.radius, p.radius};
      target->FillRoundedRectangle(rounded, brushOf(canvas, p.color));
      // The fill must be issued before this line recolours the shared brush. The width of 1 is in
      // design units, so at a scale of 1.5 the border is 1.5 pixels wide.
      target->DrawRoundedRectangle(rounded, brushOf(canvas, p.border), 1);
      break;
    }
    case OverlayKind::disc:
      target->FillEllipse(D2D1::Ellipse(point(pointAt(frame, p, 0)), p.radius, p.radius), brushOf(canvas, p.color));
      break;
    case OverlayKind::ring:
      target->DrawEllipse(D2D1::Ellipse(point(pointAt(frame, p, 0)), p.radius, p.radius), brushOf(canvas, p.color),
                          p.stroke);
      break;
    case OverlayKind::polygon:
      fillPolygon(canvas, frame, p);
      break;
    // Text and clip records are handled by drawPrimitive before it calls here; an unknown kind
    // draws nothing.
    default:
      break;
  }
}

// Returns the clip depth after the record; -1 once a pop came without its push, a drawing fault
// that fails the frame (Direct2D itself does not report it everywhere: Wine's lets it pass).
int drawPrimitive(OverlayCanvas& canvas, const OverlayFrame& frame, const OverlayPrimitive& p, int clips) {
  if (p.kind == OverlayKind::text) {
    drawOverlayText(canvas, p);
  } else if (p.kind == OverlayKind::pushClip) {
    canvas.target->PushAxisAlignedClip(rect(p.rect), D2D1_ANTIALIAS_MODE_PER_PRIMITIVE);
    return clips + 1;
  } else if (p.kind == OverlayKind::popClip) {
    // The caller keeps the depth and passes it back in: push, pop, pop gives 1, 0, -1. The
    // unmatched pop never reaches Direct2D.
    if (clips == 0) return -1;
    canvas.target->PopAxisAlignedClip();
    return clips - 1;
  } else {
    drawShape(canvas, frame, p);
  }
  return clips;
}

// Target and brush depend on the bitmap, so they go together. Clearing the pixels makes
// overlayImage return an empty image until a later draw succeeds.
void dropSurface(OverlayCanvas& canvas) {
  releaseCom(canvas.brush);
  releaseCom(canvas.target);
  releaseCom(canvas.bitmap);
  canvas.pixels.clear();
}

// The bitmap follows the frame's size; one that could not be made is tried again next frame.
bool ensureSurface(OverlayCanvas& canvas, int width, int height) {
  // Width and height keep their old values after a drop, so the null test is needed as well as the
  // size.
  if (canvas.target != nullptr && canvas.width == width && canvas.height == height) return true;
  dropSurface(canvas);
  // At 96 DPI one Direct2D unit is one pixel, which leaves frame.scale as the only scaling. The
  // pixel format has to agree with that of the WIC bitmap below.
  const D2D1_RENDER_TARGET_PROPERTIES properties = D2D1::RenderTargetProperties(
      D2D1_RENDER_TARGET_TYPE_DEFAULT, D2D1::PixelFormat(DXGI_FORMAT_B8G8R8A8_UNORM, D2D1_ALPHA_MODE_PREMULTIPLIED),
      96, 96);
  HRESULT result = canvas.imaging->CreateBitmap(static_cast<UINT>(width), static_cast<UINT>(height),
                                                GUID_WICPixelFormat32bppPBGRA, WICBitmapCacheOnLoad, &canvas.bitmap);
  if (SUCCEEDED(result)) result = canvas.factory->CreateWicBitmapRenderTarget(canvas.bitmap, &properties, &canvas.target);
  // The starting colour does not matter, as the brush is recoloured before each use.
  if (SUCCEEDED(result)) result = canvas.target->CreateSolidColorBrush(D2D1::ColorF(1, 1, 1, 1), &canvas.brush);
  if (FAILED(result)) {
    dropSurface(canvas);
    return false;
  }
  canvas.width = width;
  canvas.height = height;
  return true;
}

HRESULT copyPixels(OverlayCanvas& canvas) {
  // Rows are packed at four bytes a pixel: a 1920 by 1080 frame has a stride of 7680 and takes
  // 8,294,400 bytes.
  const UINT stride = static_cast<UINT>(canvas.width) * 4;
  canvas.pixels.resize(static_cast<std::size_t>(stride) * static_cast<std::size_t>(canvas.height));
  return canvas.bitmap->CopyPixels(nullptr, stride, static_cast<UINT>(canvas.pixels.size()), canvas.pixels.data());
}

}  // namespace

// COM must already be initialised on the calling thread, because the WIC factory comes from
// CoCreateInstance. Any failure hands the half-built canvas to overlayDestroy and returns null;
// failureCode is written only then. The bitmap is left to the first overlayDraw, which knows the
// size.
OverlayCanvas* overlayCreate(int& failureCode) {
  auto* canvas = new OverlayCanvas{};
  HRESULT result = D2D1CreateFactory(D2D1_FACTORY_TYPE_SINGLE_THREADED, &canvas->factory);
  if (SUCCEEDED(result)) result = createOverlayFonts(*canvas);
  if (SUCCEEDED(result)) {
    result = CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&canvas->imaging));
  }
  if (FAILED(result)) {
    overlayDestroy(canvas);
    failureCode = gpuStatus(result);
    return nullptr;
  }
  return canvas;
}

void overlayDestroy(OverlayCanvas* canvas) {
  if (canvas == nullptr) return;
  dropSurface(*canvas);
  releaseCom(canvas->imaging);
  destroyOverlayFonts(*canvas);
  releaseCom(canvas->factory);
  delete canvas;
}

OverlayResult overlayDraw(OverlayCanvas* canvas, const OverlayFrame& frame, int& failureCode) {
  // An empty frame counts as drawn and leaves the surface and the last pixels as they were.
  if (frame.width <= 0 || frame.height <= 0) return OverlayResult::drawn;
  // A lost surface is reported without setting failureCode; the next call tries to build it again.
  if (!ensureSurface(*canvas, frame.width, frame.height)) return OverlayResult::surfaceLost;
  ID2D1RenderTarget* target = canvas->target;
  target->BeginDraw();
  target->Clear(D2D1::ColorF(0, 0, 0, 0));
  target->SetTransform(D2D1::Matrix3x2F::Scale(frame.scale, frame.scale));
  int clips = 0;
  // The loop stops at the first unmatched pop, when the depth turns negative.
  for (std::size_t i = 0; i < frame.primitives.size() && clips >= 0; ++i) {
    clips = drawPrimitive(*canvas, frame, frame.primitives[i], clips);
  }
  // EndDraw reports an error for clips still pushed, so a depth of 2 is popped twice here; after
  // an unmatched pop nothing is left to do.
  for (int open = clips; open > 0; --open) target->PopAxisAlignedClip();  // a frame may leave clips open
  HRESULT result = target->EndDraw();
  if (clips < 0) result = popWithoutPush;
  // This is a failure status too, so it must be tested before the general check; otherwise a
  // surface that can be rebuilt would fail the frame.
  if (result == recreateTarget) {
    dropSurface(*canvas);
    return OverlayResult::surfaceLost;
  }
  if (SUCCEEDED(result)) result = copyPixels(*canvas);
  if (FAILED(result)) {
    failureCode = gpuStatus(result);
    return OverlayResult::failed;
  }
  return OverlayResult::drawn;
}

// The whole image is handed over (no covered rectangles): a GPU blends it in one draw.
OverlayImage overlayImage(OverlayCanvas* canvas) {
  if (canvas == nullptr || canvas->pixels.empty()) return {};
  // The pixels stay owned by the canvas, so the pointer holds only until the next overlayDraw or
  // overlayDestroy. Width and height fit them because a change of size clears the pixels first.
  return {canvas->pixels.data(), canvas->width, canvas->height, canvas->width * 4, nullptr, 0};
}
