#pragma once
// The OpenGL state behind GpuDevice, shared by the gpu*.cpp files of the Linux layer.

#include <array>

#include <epoxy/gl.h>

#include "platform/gpu.h"
#include "platform/linux/window_internal.h"

struct GpuDevice {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  GLuint targetFramebuffer = 0;  // the targets the passes draw into, re-attached per bind
  GLuint blitSource = 0;         // resolve and present read from here
  GLuint blitDestination = 0;
  GLuint pipeline = 0;           // separable programs, one stage each
  GLuint emptyVertexArray = 0;   // bound when no input layout is set
  GLuint vertexArray = 0;        // the input layout currently set
  GLsizei vertexStride = 0;      // and its bytes per vertex
  std::array<std::array<GLuint, gpuTimerFrames>, gpuPassSlots> timers{};
  std::array<std::array<bool, gpuTimerFrames>, gpuPassSlots> timerIssued{};
  std::array<double, gpuPassSlots> passMilliseconds{};
  int backBufferWidth = 0, backBufferHeight = 0;  // the frame image's size, set by resizing
  int timerFrame = 0;
  int activePass = -1;
};

// Objects outlive the context when their owners are released after the device (meshes): the
// context's deletion already freed them, so releasing then only clears the handle.
inline bool gpuContextAlive() { return SDL_GL_GetCurrentContext() != nullptr; }

// Texture units: register t with sampler s reads unit t + 20 s; textures read only with Load use
// unit t. Every texture is bound to its three units, every sampler to its twenty.
inline constexpr int gpuTextureRegisters = 20;
inline constexpr int gpuSamplerRegisters = 3;

// The vertex-stage input location of a semantic: POSITION 0, NORMAL 1, COLOR 2, TEXCOORD n at
// 3 + n. The shader translation and the input layouts both place attributes by it.
int gpuVertexInputLocation(const char* semantic, int semanticIndex);
