// The shader batch of both back ends: every entry point compiles on a thread of its own (the
// compilers need no device and keep no shared state), and the stages are made on the device's
// thread when the batch is finished.

#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "platform/gpu.h"
#include "platform/gpu_shader_steps.h"

struct GpuShaderBatch {
  std::vector<GpuShaderBuild> builds;
  std::vector<GpuCompiledStage> compiled;
  std::vector<std::thread> threads;
};

GpuShaderBatch* gpuStartShaders(GpuDevice*, const char* sourceName, std::vector<GpuShaderBuild> builds) {
  auto* batch = new GpuShaderBatch{std::move(builds), {}, {}};
  batch->compiled.resize(batch->builds.size());
  batch->threads.reserve(batch->builds.size());
  for (std::size_t i = 0; i < batch->builds.size(); ++i) {
    auto compile = [batch, sourceName, i] {
      GpuShaderBuild& build = batch->builds[i];
      build.status = gpuCompileStage(build, sourceName, batch->compiled[i], build.message);
    };
    try {
      batch->threads.emplace_back(compile);
    } catch (const std::system_error&) {
      compile();  // no thread to be had: this one does it
    }
  }
  return batch;
}

std::vector<GpuShaderBuild> gpuFinishShaders(GpuDevice* device, GpuShaderBatch* batch) {
  for (std::thread& thread : batch->threads) thread.join();
  for (std::size_t i = 0; i < batch->builds.size(); ++i) {
    GpuShaderBuild& build = batch->builds[i];
    if (build.status < 0) continue;
    GpuShader made;
    build.status = gpuMakeStage(device, build.stage, batch->compiled[i], made, build.message);
    if (build.status < 0) continue;
    gpuRelease(*build.shader);
    *build.shader = made;
  }
  std::vector<GpuShaderBuild> builds = std::move(batch->builds);
  delete batch;
  return builds;
}
