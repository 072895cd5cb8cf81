// One entry point of the HLSL text compiled with D3DCompile into a Direct3D 11 shader; the compiled
// code is the form that the shared batch hands to the device's thread.

#include <d3dcompiler.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/gpu.h"
#include "platform/gpu_shader_steps.h"
#include "platform/win32/gpu_internal.h"

namespace {

const char* profile(GpuStage stage) { return stage == GpuStage::vertex ? "vs_5_0" : "ps_5_0"; }

std::string blobText(ID3DBlob* blob) {
  if (blob == nullptr || blob->GetBufferSize() == 0) return {};
  std::string text(static_cast<const char*>(blob->GetBufferPointer()), blob->GetBufferSize());
  while (!text.empty() && text.back() == '\0') text.pop_back();
  return text;
}

// No macros, no include handler, optimisation level 3 and nothing else. The message is the
// compiler's error, or its warnings when it succeeds.
HRESULT compile(std::string_view source, const char* sourceName, const char* entryPoint, GpuStage stage,
                ID3DBlob*& code, std::string& message) {
  ID3DBlob* errors = nullptr;
  const HRESULT result = D3DCompile(source.data(), source.size(), sourceName, nullptr, nullptr, entryPoint,
                                    profile(stage), D3DCOMPILE_OPTIMIZATION_LEVEL3, 0, &code, &errors);
  message = blobText(errors);
  releaseCom(errors);
  return result;
}

}  // namespace

int gpuCompileStage(const GpuShaderBuild& build, const char* sourceName, GpuCompiledStage& compiled,
                    std::string& message) {
  const HRESULT result = compile(build.source, sourceName, build.entryPoint, build.stage, compiled.code, message);
  if (FAILED(result)) releaseCom(compiled.code);
  return gpuStatus(result);
}

// Only a vertex stage keeps its code: the input layout is validated against it.
int gpuMakeStage(GpuDevice* device, GpuStage stage, GpuCompiledStage& compiled, GpuShader& made, std::string&) {
  ID3DBlob* code = std::exchange(compiled.code, nullptr);
  const void* bytes = code->GetBufferPointer();
  const SIZE_T size = code->GetBufferSize();
  if (stage == GpuStage::vertex) {
    const HRESULT result = device->device->CreateVertexShader(bytes, size, nullptr, &made.vertex);
    if (SUCCEEDED(result)) {
      made.code = code;
    } else {
      releaseCom(code);
    }
    return gpuStatus(result);
  }
  const HRESULT result = device->device->CreatePixelShader(bytes, size, nullptr, &made.pixel);
  releaseCom(code);
  return gpuStatus(result);
}

void gpuRelease(GpuShader& shader) {
  releaseCom(shader.code);
  releaseCom(shader.pixel);
  releaseCom(shader.vertex);
}

// Direct3D's own form of a stage is its compiled code: the text is its disassembly.
int gpuTranslateShader(std::string_view source, const char* sourceName, const char* entryPoint, GpuStage stage,
                       std::string& text, std::string& message) {
  ID3DBlob* code = nullptr;
  HRESULT result = compile(source, sourceName, entryPoint, stage, code, message);
  if (FAILED(result)) return gpuStatus(result);
  ID3DBlob* listing = nullptr;
  result = D3DDisassemble(code->GetBufferPointer(), code->GetBufferSize(), 0, nullptr, &listing);
  if (SUCCEEDED(result)) text = blobText(listing);
  releaseCom(listing);
  releaseCom(code);
  return gpuStatus(result);
}
