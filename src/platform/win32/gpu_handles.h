#pragma once
// PLACEHOLDER until the Direct3D 11 back end lands: the gpu service's handles with the fields the
// renderer sets. The back end replaces this file with its own device objects.

#include <cstdint>

struct GpuTexture {
  void* resource = nullptr;
  int width = 0, height = 0;
  int samples = 1;
  bool depth = false;
};
struct GpuBuffer {
  void* buffer = nullptr;
  std::uint32_t bytes = 0;
};
struct GpuShader {
  void* shader = nullptr;
  bool vertexStage = false;
};
struct GpuSampler {
  void* state = nullptr;
};
struct GpuRasterizer {
  bool exists = false;
  float depthBias = 0;
  float slopeDepthBias = 0;
};
struct GpuInputLayout {
  void* layout = nullptr;
};
