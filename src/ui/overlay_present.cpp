// The overlay's platform side: fonts and GPU layer at start-up, and each frame's drawing and
// blending over the finished 3-D frame.

#include "platform/gpu.h"
#include "render/renderer.h"
#include "ui/ui_local.h"

void createOverlay(Overlay& overlay, GpuDevice* device) {
  int failure = 0;
  overlay.canvas = overlayCreate(failure);
  if (overlay.canvas == nullptr) checkStatus(failure < 0 ? failure : -1, "Fuente");
  overlay.layer = gpuCreateOverlayLayer(device, failure);
  if (overlay.layer == nullptr) checkStatus(failure < 0 ? failure : -1, "Superficie de interfaz");
}

void shutdownOverlay(Overlay& overlay) {
  gpuDestroyOverlayLayer(overlay.layer);
  overlayDestroy(overlay.canvas);
  overlay.layer = nullptr;
  overlay.canvas = nullptr;
}

void drawOverlay(Game& game) {
  Overlay& overlay = game.overlay;
  if (overlay.canvas == nullptr || overlay.layer == nullptr) return;
  // A minimised window has no frame to draw on, and the last image must not be blended again.
  if (game.renderer.width <= 0 || game.renderer.height <= 0) return;
  layoutOverlay(game, overlay.frame);
  int failure = 0;
  const OverlayResult result = overlayDraw(overlay.canvas, overlay.frame, failure);
  // A lost image is made again by the next frame's draw; this frame goes without the overlay.
  if (result == OverlayResult::surfaceLost) return;
  if (result == OverlayResult::failed) checkStatus(failure < 0 ? failure : -1, "Interfaz");
  checkStatus(gpuCompositeOverlay(game.renderer.device, overlay.layer, overlayImage(overlay.canvas)),
              "Interfaz");
}
