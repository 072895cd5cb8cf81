// Direct3D 11 device and DXGI swap chain for the game window: creation with the WARP retry, the
// adapter's name, multisampling support, the back buffer and presentation.

#include "platform/gpu.h"

#include <string>

#include "platform/win32/gpu_internal.h"
#include "platform/win32/window_internal.h"

namespace {

// Builds and tears down the GpuDevice that the other drawing files work through, and moves
// finished frames to the window. Creation tries a driver, empties the same object on failure and
// tries the next, so teardown has to cope with a half-filled device. Each frame, the caller draws
// into the texture from gpuBackBuffer or into one of its own and hands it to gpuPresent, which
// copies when needed, closes the frame's timing and shows it. Status codes follow gpuStatus:
// negative is failure, and success may be a positive number.
constexpr wchar_t fallbackAdapterName[] = L"Adaptador Direct3D 11";
constexpr DXGI_FORMAT colorFormat = DXGI_FORMAT_B8G8R8A8_UNORM;

HRESULT createWithDriver(HWND window, D3D_DRIVER_TYPE driver, GpuDevice& out) {
  DXGI_SWAP_CHAIN_DESC chain{};
  chain.BufferDesc.Format = colorFormat;  // size 0 x 0: taken from the window
  // The swap chain itself is single-sampled; multisampled frames are drawn into separate targets
  // and brought down with gpuResolve.
  chain.SampleDesc.Count = 1;
  chain.BufferUsage = DXGI_USAGE_RENDER_TARGET_OUTPUT;
  chain.BufferCount = 2;
  chain.OutputWindow = window;
  chain.Windowed = TRUE;
  chain.SwapEffect = DXGI_SWAP_EFFECT_DISCARD;
  // Direct3D tries the levels in array order, so 11_1 is preferred and 11_0 is the least accepted.
  const D3D_FEATURE_LEVEL levels[] = {D3D_FEATURE_LEVEL_11_1, D3D_FEATURE_LEVEL_11_0};
  // BGRA support is what lets Direct2D draw on the swap chain's buffers.
  return D3D11CreateDeviceAndSwapChain(nullptr, driver, nullptr, D3D11_CREATE_DEVICE_BGRA_SUPPORT, levels, 2,
                                       D3D11_SDK_VERSION, &chain, &out.swapChain, &out.device, nullptr,
                                       &out.context);
}

// Accepts a partly created device, because releaseCom skips null pointers and nulls what it
// releases. boundColor and boundDepth are left alone: they are borrowed from textures and hold no
// reference here.
void releaseDevice(GpuDevice& device) {
  gpuReleaseTimers(device);
  // Bindings on the context keep their resources alive, so they are dropped while the context
  // still exists.
  if (device.context != nullptr) device.context->ClearState();
  releaseCom(device.depthBehind);
  releaseCom(device.context);
  releaseCom(device.swapChain);
  releaseCom(device.device);
}

// Zero quality levels means the format cannot be used at that sample count, even though the query
// itself succeeded.
bool hasQualityLevels(ID3D11Device* device, DXGI_FORMAT format, int samples) {
  UINT levels = 0;
  return SUCCEEDED(device->CheckMultisampleQualityLevels(format, static_cast<UINT>(samples), &levels)) &&
         levels > 0;
}

}  // namespace

GpuDevice* gpuCreateForWindow(HWND window, int& failureCode) {
  auto* device = new GpuDevice{};
  device->window = window;
  if (FAILED(createWithDriver(window, D3D_DRIVER_TYPE_HARDWARE, *device))) {
    // No usable hardware driver is not an error yet: the software rasteriser gets one try.
    releaseDevice(*device);
    // The second attempt reuses the same object, whose slots releaseDevice has just emptied; the
    // window handle survives that. failureCode is written only if this attempt fails too.
    const HRESULT result = createWithDriver(window, D3D_DRIVER_TYPE_WARP, *device);
    if (FAILED(result)) {
      releaseDevice(*device);
      delete device;
      failureCode = gpuStatus(result);
      return nullptr;
    }
  }
  return device;
}

GpuDevice* gpuCreate(PlatformWindow* window, int& failureCode) {
  return gpuCreateForWindow(window->hwnd, failureCode);
}

void gpuDestroy(GpuDevice* device) {
  if (device == nullptr) return;
  releaseDevice(*device);
  delete device;
}

int gpuKeepScreenMode(GpuDevice* device) {
  IDXGIFactory* factory = nullptr;
  // The window association must be set on the factory that made the swap chain, so it is fetched
  // as the chain's parent and not created anew.
  HRESULT result = device->swapChain->GetParent(__uuidof(IDXGIFactory), reinterpret_cast<void**>(&factory));
  if (SUCCEEDED(result)) result = factory->MakeWindowAssociation(device->window, DXGI_MWA_NO_ALT_ENTER);
  releaseCom(factory);
  return gpuStatus(result);
}

const char16_t* gpuInterfaceName() { return u"Direct3D 11"; }

std::u16string gpuAdapterName(GpuDevice* device) {
  IDXGIDevice* dxgiDevice = nullptr;
  IDXGIAdapter* adapter = nullptr;
  DXGI_ADAPTER_DESC description{};
  // The fallback name stays unless all three queries below succeed.
  std::wstring name = fallbackAdapterName;
  if (SUCCEEDED(device->device->QueryInterface(__uuidof(IDXGIDevice), reinterpret_cast<void**>(&dxgiDevice))) &&
      SUCCEEDED(dxgiDevice->GetAdapter(&adapter)) && SUCCEEDED(adapter->GetDesc(&description))) {
    name = description.Description;
  }
  releaseCom(adapter);
  releaseCom(dxgiDevice);
  // wchar_t is 16 bits on Windows, so each unit copies straight into a char16_t.
  return std::u16string(name.begin(), name.end());
}

// A GPU runs only the branch a pixel takes: the one program for all materials is the fast one.
bool gpuPrefersMaterialPrograms(GpuDevice*) { return false; }

// Colour and depth targets bound together need the same sample count, so both formats must support
// it. There is no step down: a request for 8 gives 8 or 1, not 4.
int gpuSupportedSamples(GpuDevice* device, int samples) {
  if (samples <= 1) return 1;
  return hasQualityLevels(device->device, colorFormat, samples) &&
                 hasQualityLevels(device->device, DXGI_FORMAT_D32_FLOAT, samples)
             ? samples
             : 1;
}

// ResizeBuffers fails while references to the back buffer remain, so the texture from
// gpuBackBuffer must be released first and fetched again afterwards.
int gpuResizeBackBuffer(GpuDevice* device, int width, int height) {
  // Buffer count and format stay as created.
  return gpuStatus(device->swapChain->ResizeBuffers(0, static_cast<UINT>(width), static_cast<UINT>(height),
                                                    DXGI_FORMAT_UNKNOWN, 0));
}

// Hands the caller a reference to the buffer and a new view, both to be given back with
// gpuRelease. The texture argument is overwritten only on success, without releasing what it held.
int gpuBackBuffer(GpuDevice* device, GpuTexture& texture) {
  GpuTexture made;
  HRESULT result =
      device->swapChain->GetBuffer(0, __uuidof(ID3D11Texture2D), reinterpret_cast<void**>(&made.texture));
  if (SUCCEEDED(result)) result = device->device->CreateRenderTargetView(made.texture, nullptr, &made.renderTarget);
  if (FAILED(result)) {
    gpuRelease(made);
    return gpuStatus(result);
  }
  D3D11_TEXTURE2D_DESC description{};
  made.texture->GetDesc(&description);
  made.width = static_cast<int>(description.Width);
  made.height = static_cast<int>(description.Height);
  texture = made;
  return 0;
}

void gpuDrawableSize(GpuDevice* device, int& width, int& height) {
  RECT client{};
  GetClientRect(device->window, &client);
  width = client.right - client.left;
  height = client.bottom - client.top;
}

int gpuPresent(GpuDevice* device, const GpuTexture& image) {
  ID3D11Texture2D* buffer = nullptr;
  // When the frame was drawn straight into the back buffer the pointers match and no copy is
  // needed. CopyResource otherwise needs an image of the same size, sample count and compatible
  // format.
  if (SUCCEEDED(device->swapChain->GetBuffer(0, __uuidof(ID3D11Texture2D), reinterpret_cast<void**>(&buffer))) &&
      buffer != image.texture && image.texture != nullptr) {
    device->context->CopyResource(buffer, image.texture);
  }
  releaseCom(buffer);
  // The timing interval ends before Present, so waiting for the display is not counted in it.
  gpuFinishTimerFrame(*device);
  const HRESULT result = device->swapChain->Present(1, 0);
  // A hidden or covered window is no failure; only the loop slows down.
  if (result == DXGI_STATUS_OCCLUDED) Sleep(50);
  // The occluded status is a positive success code, so callers must test for a negative result,
  // not for nonzero.
  return gpuStatus(result);
}
