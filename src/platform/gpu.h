#pragma once
// The 3-D device of the game window: an OpenGL 4.5 core context on Linux, Direct3D 11 on Windows.

#include <string>

struct PlatformWindow;
struct GpuDevice;

// Creates the device for the window with vertical sync, or returns null; failureCode then holds
// a negative code for the "Step (code)" message.
GpuDevice* gpuCreate(PlatformWindow* window, int& failureCode);
void gpuDestroy(GpuDevice* device);
// The driver's description of the adapter, e.g. "llvmpipe (LLVM 15.0.6, 256 bits)".
std::u16string gpuAdapterName(GpuDevice* device);
// Fills the whole window with one colour (linear 0..1 components).
void gpuClearWindow(GpuDevice* device, float red, float green, float blue);
// Shows the finished frame, waiting for the vertical blank.
void gpuPresent(GpuDevice* device);

// The interface overlay's layer: a window-sized texture and the program that blends it.
struct OverlayImage;
struct GpuOverlayLayer;
// Creates the layer for the device, or returns null with a negative failureCode.
GpuOverlayLayer* gpuCreateOverlayLayer(GpuDevice* device, int& failureCode);
void gpuDestroyOverlayLayer(GpuOverlayLayer* layer);
// Uploads the image and blends it premultiplied-over the finished frame in the framebuffer bound
// for drawing (the window's own, or the frame image that is presented next), just before
// presenting. Returns 0, or a negative code when the device reported an error.
int gpuCompositeOverlay(GpuDevice* device, GpuOverlayLayer* layer, const OverlayImage& image);
