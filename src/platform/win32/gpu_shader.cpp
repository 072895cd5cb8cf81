// One entry point of the HLSL text compiled with D3DCompile into a Direct3D 11 shader.

#include <d3dcompiler.h>

#include <string>

#include "platform/gpu.h"
#include "platform/win32/gpu_internal.h"

namespace {

const char* profile(GpuStage stage) { return stage == GpuStage::vertex ? "vs_5_0" : "ps_5_0"; }

std::string blobText(ID3DBlob* blob) {
  if (blob == nullptr || blob->GetBufferSize() == 0) return {};
  std::string text(static_cast<const char*>(blob->GetBufferPointer()), blob->GetBufferSize());
  while (!text.empty() && text.back() == '\0') text.pop_back();
  return text;
}

// No macros, no include handler, optimisation level 3 and nothing else.
HRESULT compile(std::string_view source, const char* sourceName, const char* entryPoint, GpuStage stage,
                ID3DBlob*& code, std::string& message) {
  ID3DBlob* errors = nullptr;
  const HRESULT result = D3DCompile(source.data(), source.size(), sourceName, nullptr, nullptr, entryPoint,
                                    profile(stage), D3DCOMPILE_OPTIMIZATION_LEVEL3, 0, &code, &errors);
  if (FAILED(result)) message = blobText(errors);
  releaseCom(errors);
  return result;
}

}  // namespace

int gpuCompileShader(GpuDevice* device, std::string_view source, const char* sourceName, const char* entryPoint,
                     GpuStage stage, GpuShader& shader, std::string& message) {
  GpuShader made;
  HRESULT result = compile(source, sourceName, entryPoint, stage, made.code, message);
  if (FAILED(result)) return gpuStatus(result);
  const void* bytes = made.code->GetBufferPointer();
  const SIZE_T size = made.code->GetBufferSize();
  if (stage == GpuStage::vertex) {
    result = device->device->CreateVertexShader(bytes, size, nullptr, &made.vertex);
  } else {
    result = device->device->CreatePixelShader(bytes, size, nullptr, &made.pixel);
    releaseCom(made.code);  // only a vertex stage's code is needed again (the input layout)
  }
  if (FAILED(result)) {
    gpuRelease(made);
    return gpuStatus(result);
  }
  shader = made;
  return 0;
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
