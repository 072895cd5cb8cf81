// PLACEHOLDER until the Direct2D/DirectWrite overlay lands: overlayCreate fails with E_NOTIMPL,
// so a start that got this far stops through the start-up error path instead of drawing nothing.

#include "platform/overlay.h"

#include <windows.h>

OverlayCanvas* overlayCreate(int& failureCode) {
  failureCode = static_cast<int>(E_NOTIMPL);
  return nullptr;
}
void overlayDestroy(OverlayCanvas*) {}
OverlayResult overlayDraw(OverlayCanvas*, const OverlayFrame&, int& failureCode) {
  failureCode = static_cast<int>(E_NOTIMPL);
  return OverlayResult::failed;
}
OverlayImage overlayImage(OverlayCanvas*) { return {}; }
