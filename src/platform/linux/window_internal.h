#pragma once
// The Linux window record, shared by the window and the OpenGL context code.

#include <SDL.h>

struct PlatformWindow {
  SDL_Window* sdl = nullptr;
};
