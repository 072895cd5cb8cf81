#pragma once
// The Direct3D 11 state behind GpuDevice, shared by the gpu*.cpp files of the Windows layer.

#include <windows.h>

#include <d3d11.h>
#include <dxgi.h>

#include "platform/gpu.h"

struct GpuDevice {
  HWND window = nullptr;
  ID3D11Device* device = nullptr;
  ID3D11DeviceContext* context = nullptr;
  IDXGISwapChain* swapChain = nullptr;
  ID3D11RenderTargetView* boundColor = nullptr;  // what the clears act on
  ID3D11DepthStencilView* boundDepth = nullptr;
};

// Creates device, context and swap chain for a window handle (the hardware driver, then once
// more the WARP software driver); null with the second attempt's code in failureCode.
GpuDevice* gpuCreateForWindow(HWND window, int& failureCode);

template <typename Com>
void releaseCom(Com*& object) {
  if (object != nullptr) object->Release();
  object = nullptr;
}

// HRESULT as the layer's status: failures are negative, success codes pass.
inline int gpuStatus(HRESULT result) { return static_cast<int>(result); }
