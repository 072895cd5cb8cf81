// PLACEHOLDER until the Direct3D 11 back end lands: the program links and stops at its first
// graphics step with "Direct3D 11 (-2147467263)" (E_NOTIMPL) through the start-up error path.
// Nothing here draws; every call after a failed gpuCreate is unreachable.

#include "platform/gpu.h"

#include <windows.h>

namespace {

// Satisfies the gpu interface with functions that do no graphics work. Functions that return a
// status give one shared negative code, queries give a neutral value such as one sample or an
// empty name, and commands return at once. No function reads its device or keeps state between
// calls, so their order has no effect.
constexpr int notImplemented = static_cast<int>(E_NOTIMPL);

}  // namespace

GpuDevice* gpuCreate(PlatformWindow*, int& failureCode) {
  // Null says only that creation failed; the number for the caller's message travels separately in
  // failureCode.
  failureCode = notImplemented;
  return nullptr;
}
void gpuDestroy(GpuDevice*) {}
std::u16string gpuAdapterName(GpuDevice*) { return {}; }
// One sample means no multisampling, whatever count was asked for.
int gpuSupportedSamples(GpuDevice*, int) { return 1; }
// The output handle is not written, so an empty texture passed in stays empty and leaves nothing
// to release.
int gpuCreateTarget(GpuDevice*, int, int, GpuFormat, int, GpuTexture&) { return notImplemented; }
int gpuCreateImage(GpuDevice*, int, int, const std::uint8_t*, bool, GpuTexture&) { return notImplemented; }
int gpuCreateFloatImage(GpuDevice*, int, int, const float*, GpuTexture&) { return notImplemented; }
void gpuRelease(GpuTexture&) {}
int gpuCreateVertexBuffer(GpuDevice*, const void*, std::size_t, GpuBuffer&) { return notImplemented; }
int gpuCreateConstantBuffer(GpuDevice*, std::size_t, GpuBuffer&) { return notImplemented; }
void gpuUpdateBuffer(GpuDevice*, const GpuBuffer&, const void*) {}
void gpuRelease(GpuBuffer&) {}
int gpuCreateSampler(GpuDevice*, GpuSamplerKind, GpuSampler&) { return notImplemented; }
void gpuRelease(GpuSampler&) {}
int gpuCreateInputLayout(GpuDevice*, GpuInputLayout&) { return notImplemented; }
void gpuRelease(GpuInputLayout&) {}
bool gpuPrefersMaterialPrograms(GpuDevice*) { return false; }
void gpuCompileShaders(GpuDevice*, const char*, std::span<GpuShaderBuild> builds) {
  // The batch has no return value, so the failure goes into each build; one left untouched would
  // keep the status it came with.
  for (GpuShaderBuild& build : builds) build.status = notImplemented;
}
void gpuRelease(GpuShader&) {}
int gpuTranslateShader(std::string_view, const char*, const char*, GpuStage, std::string&, std::string&) {
  // Neither output string is written, so the status alone carries the failure.
  return notImplemented;
}
void gpuSetTargets(GpuDevice*, const GpuTexture*, const GpuTexture*) {}
void gpuClearColor(GpuDevice*, float, float, float, float) {}
void gpuClearDepth(GpuDevice*, float) {}
void gpuSetViewport(GpuDevice*, int, int) {}
void gpuSetRasterizer(GpuDevice*, const GpuRasterizer&) {}
void gpuSetShaders(GpuDevice*, const GpuShader*, const GpuShader*) {}
void gpuSetInputLayout(GpuDevice*, const GpuInputLayout*) {}
void gpuBindConstants(GpuDevice*, int, const GpuBuffer&) {}
void gpuBindTexture(GpuDevice*, int, const GpuTexture*) {}
void gpuBindSampler(GpuDevice*, int, const GpuSampler*) {}
void gpuDraw(GpuDevice*, const GpuBuffer*, std::uint32_t) {}
void gpuDrawRange(GpuDevice*, const GpuBuffer&, std::uint32_t, std::uint32_t) {}
void gpuResolve(GpuDevice*, const GpuTexture&, const GpuTexture&) {}
int gpuPresent(GpuDevice*, const GpuTexture&) { return notImplemented; }
// Both outputs are written because there is no status to warn the caller, who would otherwise read
// whatever the variables held.
void gpuDrawableSize(GpuDevice*, int& width, int& height) { width = height = 0; }
void gpuBeginPass(GpuDevice*, int) {}
void gpuEndPass(GpuDevice*) {}
double gpuPassMilliseconds(GpuDevice*, int) { return 0; }
GpuOverlayLayer* gpuCreateOverlayLayer(GpuDevice*, int& failureCode) {
  failureCode = notImplemented;
  return nullptr;
}
void gpuDestroyOverlayLayer(GpuOverlayLayer*) {}
// Reports failure even for a null layer, where the Direct3D 11 version returns 0 and draws
// nothing.
int gpuCompositeOverlay(GpuDevice*, GpuOverlayLayer*, const OverlayImage&) { return notImplemented; }
