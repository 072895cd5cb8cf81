#pragma once
// The Linux window record, shared by the window and the OpenGL context code.

#include <SDL.h>

struct PlatformWindow {
  SDL_Window* sdl = nullptr;
  int minimumOuterWidth = 0, minimumOuterHeight = 0;  // pixels, frame included
  int minimumClientWidth = 0, minimumClientHeight = 0;  // what SDL was last given
  // The frame added by the last windowOuterRect, so that leaving full screen takes exactly that
  // frame off again (zero while hidden: the window manager frames a window only once it is shown).
  bool absoluteMotion = false;  // captured, but relative mode refused: motion from pointer steps
  int frameLeft = 0, frameTop = 0, frameRight = 0, frameBottom = 0;
};
