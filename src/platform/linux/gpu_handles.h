#pragma once
// OpenGL object names behind the gpu service's handles; 0 is an empty handle.

#include <cstdint>
#include <string>

// A 2-D texture; in GL it is its own shader view and render-target view.
struct GpuTexture {
  std::uint32_t id = 0;
  int width = 0, height = 0;
  int samples = 1;
  bool depth = false;
};
struct GpuBuffer {
  std::uint32_t id = 0;
  std::uint32_t bytes = 0;
  std::uint32_t indexBytes = 4;  // an index buffer's bytes per index, 2 or 4
};
// One separable program holding one entry point of the shader text.
struct GpuShader {
  std::uint32_t program = 0;
  bool vertexStage = false;
};
// An entry point translated to GLSL, before its program is made on the context's thread.
struct GpuCompiledStage {
  std::string glsl;
};
struct GpuSampler {
  std::uint32_t id = 0;
};
// GL has no rasterizer objects: the fixed-function settings applied when it is set.
struct GpuRasterizer {
  bool exists = false;
  float depthBias = 0;       // in units of the smallest depth step, as Direct3D's DepthBias
  float slopeDepthBias = 0;  // times the depth slope of the triangle
};
struct GpuInputLayout {
  std::uint32_t vertexArray = 0;
  std::uint32_t stride = 0;  // bytes per vertex
};

inline bool gpuHasTexture(const GpuTexture& texture) { return texture.id != 0; }
