// OpenGL 4.5 core context through SDL, entry points through libepoxy.

#include "platform/gpu.h"

#include <epoxy/gl.h>

#include "text/utf.h"
#include "platform/linux/window_internal.h"

struct GpuDevice {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
};

GpuDevice* gpuCreate(PlatformWindow* window, int& failureCode) {
  SDL_GLContext context = SDL_GL_CreateContext(window->sdl);
  if (context == nullptr) {
    failureCode = -1;
    return nullptr;
  }
  if (epoxy_gl_version() < 45) {
    SDL_GL_DeleteContext(context);
    failureCode = -2;
    return nullptr;
  }
  // Vertical sync; a driver that refuses it still presents, only faster.
  SDL_GL_SetSwapInterval(1);
  return new GpuDevice{window->sdl, context};
}

void gpuDestroy(GpuDevice* device) {
  if (device == nullptr) return;
  SDL_GL_DeleteContext(device->context);
  delete device;
}

std::u16string gpuAdapterName(GpuDevice*) {
  const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  return utf16FromUtf8OrLatin1(renderer != nullptr ? renderer : "");
}

void gpuClearWindow(GpuDevice* device, float red, float green, float blue) {
  int width = 0, height = 0;
  SDL_GL_GetDrawableSize(device->window, &width, &height);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  glClearColor(red, green, blue, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
}

void gpuPresent(GpuDevice* device) { SDL_GL_SwapWindow(device->window); }
