#pragma once
// The two steps of building one shader entry point that each back end provides to the shared
// batch (platform/gpu_shader_batch.cpp): compiling, which needs no device and may run on any
// thread, and making the stage object, on the device's thread. GpuCompiledStage, the back end's
// form between them, is declared in its gpu_handles.h.

#include <string>

#include "platform/gpu.h"

// Compiles the build's entry point into `compiled`; the message is the compiler's error, or its
// warnings when it succeeds. On failure `compiled` holds nothing.
int gpuCompileStage(const GpuShaderBuild& build, const char* sourceName, GpuCompiledStage& compiled,
                    std::string& message);
// Makes the stage from a compiled entry point, consuming `compiled` whatever the outcome; on
// failure `made` stays empty.
int gpuMakeStage(GpuDevice* device, GpuStage stage, GpuCompiledStage& compiled, GpuShader& made,
                 std::string& message);
