#pragma once
// The Direct3D 11 state behind GpuDevice, shared by the gpu*.cpp files of the Windows layer.

#include <windows.h>

#include <d3d11.h>
#include <dxgi.h>

#include <array>

#include "platform/gpu.h"

// The timestamp queries of one frame's passes inside one disjoint interval.
struct GpuTimerFrame {
  ID3D11Query* disjoint = nullptr;
  std::array<ID3D11Query*, gpuPassSlots> begin{}, end{};
  std::array<bool, gpuPassSlots> issued{};
  bool open = false;  // the disjoint interval has begun and not yet ended
};

struct GpuDevice {
  HWND window = nullptr;
  ID3D11Device* device = nullptr;
  ID3D11DeviceContext* context = nullptr;
  IDXGISwapChain* swapChain = nullptr;
  ID3D11RenderTargetView* boundColor = nullptr;  // what the clears act on
  ID3D11DepthStencilView* boundDepth = nullptr;
  ID3D11DepthStencilState* depthBehind = nullptr;  // made on first use
  UINT vertexStride = 0;  // bytes per vertex of the input layout set
  std::array<GpuTimerFrame, gpuTimerFrames> timers{};
  std::array<double, gpuPassSlots> passMilliseconds{};
  int timerFrame = 0;
  int activePass = -1;
};

// Ends the frame's timing interval and moves on to the next frame's queries (called by present).
void gpuFinishTimerFrame(GpuDevice& device);
void gpuReleaseTimers(GpuDevice& device);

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
