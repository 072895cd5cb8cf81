// One entry point of the HLSL text compiled with D3DCompile into a Direct3D 11 shader.

#include <d3dcompiler.h>

#include <string>
#include <system_error>
#include <thread>
#include <utility>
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

struct GpuShaderBatch {
  std::vector<GpuShaderBuild> builds;
  std::vector<GpuShader> made;
  std::vector<std::thread> threads;
};

// D3DCompile needs no device and may run on several threads at once: each entry point compiles
// on its own thread, and the stages are made when the batch is finished.
GpuShaderBatch* gpuStartShaders(GpuDevice*, const char* sourceName, std::vector<GpuShaderBuild> builds) {
  auto* batch = new GpuShaderBatch{std::move(builds), {}, {}};
  batch->made.resize(batch->builds.size());
  batch->threads.reserve(batch->builds.size());
  for (std::size_t i = 0; i < batch->builds.size(); ++i) {
    auto run = [batch, sourceName, i] {
      GpuShaderBuild& build = batch->builds[i];
      build.status = gpuStatus(compile(build.source, sourceName, build.entryPoint, build.stage,
                                       batch->made[i].code, build.message));
    };
    try {
      batch->threads.emplace_back(run);
    } catch (const std::system_error&) {
      run();  // no thread to be had: this one does it
    }
  }
  return batch;
}

std::vector<GpuShaderBuild> gpuFinishShaders(GpuDevice* device, GpuShaderBatch* batch) {
  for (std::thread& thread : batch->threads) thread.join();
  for (std::size_t i = 0; i < batch->builds.size(); ++i) {
    GpuShaderBuild& build = batch->builds[i];
    GpuShader& made = batch->made[i];
    if (build.status >= 0) build.status = gpuStatus(createStage(device->device, build.stage, made));
    if (build.status < 0) {
      gpuRelease(made);
      continue;
    }
    gpuRelease(*build.shader);
    *build.shader = made;
  }
  std::vector<GpuShaderBuild> builds = std::move(batch->builds);
  delete batch;
  return builds;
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
