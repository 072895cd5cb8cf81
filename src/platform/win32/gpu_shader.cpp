// One entry point of the HLSL text compiled with D3DCompile into a Direct3D 11 shader.

#include <d3dcompiler.h>

#include <string>
#include <system_error>
#include <thread>
#include <vector>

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

// The stage object from compiled code; only a vertex stage keeps its code (the input layout is
// validated against it).
HRESULT createStage(ID3D11Device* device, GpuStage stage, GpuShader& made) {
  const void* bytes = made.code->GetBufferPointer();
  const SIZE_T size = made.code->GetBufferSize();
  if (stage == GpuStage::vertex) return device->CreateVertexShader(bytes, size, nullptr, &made.vertex);
  const HRESULT result = device->CreatePixelShader(bytes, size, nullptr, &made.pixel);
  releaseCom(made.code);
  return result;
}

}  // namespace

// D3DCompile may run on several threads at once: each entry point compiles on its own, and the
// stages are then made here in the batch's order.
void gpuCompileShaders(GpuDevice* device, const char* sourceName, std::span<GpuShaderBuild> builds) {
  std::vector<GpuShader> made(builds.size());
  std::vector<std::thread> threads;
  threads.reserve(builds.size());
  for (std::size_t i = 0; i < builds.size(); ++i) {
    auto run = [&builds, &made, sourceName, i] {
      GpuShaderBuild& build = builds[i];
      build.status = gpuStatus(compile(build.source, sourceName, build.entryPoint, build.stage, made[i].code,
                                       build.message));
    };
    try {
      threads.emplace_back(run);
    } catch (const std::system_error&) {
      run();  // no thread to be had: this one does it
    }
  }
  for (std::thread& thread : threads) thread.join();
  for (std::size_t i = 0; i < builds.size(); ++i) {
    GpuShaderBuild& build = builds[i];
    if (build.status >= 0) build.status = gpuStatus(createStage(device->device, build.stage, made[i]));
    if (build.status < 0) {
      gpuRelease(made[i]);
      continue;
    }
    gpuRelease(*build.shader);
    *build.shader = made[i];
  }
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
