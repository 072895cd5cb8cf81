// OpenGL 4.5 core context through SDL, entry points through libepoxy; present and queries.

#include "platform/gpu.h"

#include "platform/linux/gpu_internal.h"
#include "text/utf.h"

namespace {

void createDeviceObjects(GpuDevice& device) {
  // Direct3D's conventions: clip depth 0..1 and the origin at the top left, so the shader text
  // and the C++ maths are the same on both platforms.
  glClipControl(GL_UPPER_LEFT, GL_ZERO_TO_ONE);
  glDisable(GL_FRAMEBUFFER_SRGB);
  glCreateFramebuffers(1, &device.targetFramebuffer);
  glCreateFramebuffers(1, &device.blitSource);
  glCreateFramebuffers(1, &device.blitDestination);
  glCreateProgramPipelines(1, &device.pipeline);
  glBindProgramPipeline(device.pipeline);
  glCreateVertexArrays(1, &device.emptyVertexArray);
  glBindVertexArray(device.emptyVertexArray);
  for (auto& pass : device.timers) glCreateQueries(GL_TIME_ELAPSED, gpuTimerFrames, pass.data());
}

bool formatHasSamples(GLenum format, int samples) {
  GLint count = 0;
  glGetInternalformativ(GL_TEXTURE_2D_MULTISAMPLE, format, GL_NUM_SAMPLE_COUNTS, 1, &count);
  if (count <= 0) return false;
  std::array<GLint, 16> counts{};
  glGetInternalformativ(GL_TEXTURE_2D_MULTISAMPLE, format, GL_SAMPLES,
                        static_cast<GLsizei>(counts.size()), counts.data());
  for (int i = 0; i < count && i < static_cast<int>(counts.size()); ++i) {
    if (counts[static_cast<std::size_t>(i)] == samples) return true;
  }
  return false;
}

}  // namespace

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
  auto* device = new GpuDevice{};
  device->window = window->sdl;
  device->context = context;
  createDeviceObjects(*device);
  return device;
}

void gpuDestroy(GpuDevice* device) {
  if (device == nullptr) return;
  for (auto& pass : device->timers) glDeleteQueries(gpuTimerFrames, pass.data());
  glDeleteVertexArrays(1, &device->emptyVertexArray);
  glDeleteProgramPipelines(1, &device->pipeline);
  glDeleteFramebuffers(1, &device->blitDestination);
  glDeleteFramebuffers(1, &device->blitSource);
  glDeleteFramebuffers(1, &device->targetFramebuffer);
  SDL_GL_DeleteContext(device->context);
  delete device;
}

const char16_t* gpuInterfaceName() { return u"OpenGL 4.5"; }

std::u16string gpuAdapterName(GpuDevice*) {
  const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  // A driver that names no adapter still gets a name in the start-up line.
  if (renderer == nullptr || *renderer == '\0') return u"Adaptador OpenGL 4.5";
  return utf16FromUtf8OrLatin1(renderer);
}

// Mesa's software rasteriser is what this back end mostly meets, and a GPU loses nothing by the
// split either, so the Linux path always builds the per-material programs.
bool gpuPrefersMaterialPrograms(GpuDevice*) { return true; }

int gpuSupportedSamples(GpuDevice*, int samples) {
  if (samples <= 1) return 1;
  return formatHasSamples(GL_RGBA8, samples) && formatHasSamples(GL_DEPTH_COMPONENT32F, samples)
             ? samples
             : 1;
}

// SDL changes no screen mode by itself.
int gpuKeepScreenMode(GpuDevice*) { return 0; }

// The presented image is an ordinary texture that gpuPresent blits to the window.
int gpuResizeBackBuffer(GpuDevice* device, int width, int height) {
  device->backBufferWidth = width;
  device->backBufferHeight = height;
  return 0;
}

int gpuBackBuffer(GpuDevice* device, GpuTexture& texture) {
  return gpuCreateTarget(device, device->backBufferWidth, device->backBufferHeight, GpuFormat::color8, 1,
                         texture);
}

void gpuDrawableSize(GpuDevice* device, int& width, int& height) {
  SDL_GL_GetDrawableSize(device->window, &width, &height);
}

int gpuPresent(GpuDevice* device, const GpuTexture& image) {
  // The window's framebuffer is bottom-up while our images are top-down: swap y in the blit.
  glNamedFramebufferTexture(device->blitSource, GL_COLOR_ATTACHMENT0, image.id, 0);
  int width = 0, height = 0;
  gpuDrawableSize(device, width, height);
  glBlitNamedFramebuffer(device->blitSource, 0, 0, 0, image.width, image.height, 0, height, width, 0,
                         GL_COLOR_BUFFER_BIT, GL_NEAREST);
  SDL_GL_SwapWindow(device->window);
  device->timerFrame = (device->timerFrame + 1) % gpuTimerFrames;
  const GLenum error = glGetError();
  return error == GL_NO_ERROR ? 0 : -static_cast<int>(error);
}
