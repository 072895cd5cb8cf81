#include "render/renderer.h"

#include <string>

#include "platform/gpu.h"
#include "platform/window.h"
#include "shell/game.h"
#include "ui/ui.h"

void checkStatus(long status, const char* stepName) {
  if (status >= 0) return;
  throw std::runtime_error(std::string(stepName) + " (" + std::to_string(status) + ")");
}

void createRenderer(Renderer& renderer, PlatformWindow* window, int quality) {
  renderer = Renderer{};
  renderer.quality = quality;
  int failure = 0;
  renderer.device = gpuCreate(window, failure);
  if (renderer.device == nullptr) checkStatus(failure < 0 ? failure : -1, "Direct3D 11");
  const WindowRect client = windowClientRect(window);
  renderer.width = client.right - client.left;
  renderer.height = client.bottom - client.top;
}

void resizeRenderer(Renderer& renderer, int width, int height) {
  if (width <= 0 || height <= 0 || (width == renderer.width && height == renderer.height)) return;
  renderer.width = width;
  renderer.height = height;
}

void renderFrame(Game& game) {
  // Until the scene passes exist the frame is the night-harbour backdrop colour.
  gpuClearWindow(game.renderer.device, 0.018f, 0.024f, 0.036f);
  drawOverlay(game);
  gpuPresent(game.renderer.device);
}

void shutdownRenderer(Renderer& renderer) {
  gpuDestroy(renderer.device);
  renderer.device = nullptr;
}

std::u16string adapterName(const Renderer& renderer) { return gpuAdapterName(renderer.device); }
