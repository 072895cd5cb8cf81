// The overlay layer on Direct3D 11: Direct2D draws the overlay image premultiplied-over the bound
// colour target (the swap chain's back buffer in the game) through that target's DXGI surface.

#include <d2d1.h>

#include "platform/gpu.h"
#include "platform/overlay.h"
#include "platform/win32/gpu_internal.h"

struct GpuOverlayLayer {
  ID2D1Factory* factory = nullptr;
};

namespace {

// The surface's render target holds the back buffer, which must be free again before the swap
// chain is resized: so target and bitmap live for one composite only.
HRESULT blend(ID2D1Factory* factory, IDXGISurface* surface, const OverlayImage& image) {
  const D2D1_PIXEL_FORMAT format{DXGI_FORMAT_B8G8R8A8_UNORM, D2D1_ALPHA_MODE_IGNORE};
  const D2D1_RENDER_TARGET_PROPERTIES properties =
      D2D1::RenderTargetProperties(D2D1_RENDER_TARGET_TYPE_DEFAULT, format, 96, 96);
  ID2D1RenderTarget* target = nullptr;
  HRESULT result = factory->CreateDxgiSurfaceRenderTarget(surface, &properties, &target);
  if (FAILED(result)) return result;
  ID2D1Bitmap* bitmap = nullptr;
  const D2D1_BITMAP_PROPERTIES bitmapProperties{{DXGI_FORMAT_B8G8R8A8_UNORM, D2D1_ALPHA_MODE_PREMULTIPLIED}, 96, 96};
  result = target->CreateBitmap(D2D1::SizeU(static_cast<UINT32>(image.width), static_cast<UINT32>(image.height)),
                                image.pixels, static_cast<UINT32>(image.strideBytes), &bitmapProperties, &bitmap);
  if (SUCCEEDED(result)) {
    target->BeginDraw();
    const D2D1_RECT_F whole = D2D1::RectF(0, 0, static_cast<float>(image.width), static_cast<float>(image.height));
    target->DrawBitmap(bitmap, whole, 1.0f, D2D1_BITMAP_INTERPOLATION_MODE_NEAREST_NEIGHBOR, whole);
    result = target->EndDraw();
  }
  releaseCom(bitmap);
  releaseCom(target);
  // A target Direct2D wants recreated is made anew by the next composite anyway.
  return result == static_cast<HRESULT>(D2DERR_RECREATE_TARGET) ? S_OK : result;
}

}  // namespace

GpuOverlayLayer* gpuCreateOverlayLayer(GpuDevice*, int& failureCode) {
  auto* layer = new GpuOverlayLayer{};
  const HRESULT result = D2D1CreateFactory(D2D1_FACTORY_TYPE_SINGLE_THREADED, &layer->factory);
  if (FAILED(result)) {
    delete layer;
    failureCode = gpuStatus(result);
    return nullptr;
  }
  return layer;
}

void gpuDestroyOverlayLayer(GpuOverlayLayer* layer) {
  if (layer == nullptr) return;
  releaseCom(layer->factory);
  delete layer;
}

int gpuCompositeOverlay(GpuDevice* device, GpuOverlayLayer* layer, const OverlayImage& image) {
  if (layer == nullptr || image.pixels == nullptr || image.width <= 0 || image.height <= 0) return 0;
  if (device->boundColor == nullptr) return 0;
  ID3D11Resource* resource = nullptr;
  device->boundColor->GetResource(&resource);
  IDXGISurface* surface = nullptr;
  HRESULT result = resource->QueryInterface(__uuidof(IDXGISurface), reinterpret_cast<void**>(&surface));
  if (SUCCEEDED(result)) result = blend(layer->factory, surface, image);
  releaseCom(surface);
  releaseCom(resource);
  return gpuStatus(result);
}
