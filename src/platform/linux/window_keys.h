#pragma once
// Translation of SDL key codes into the game's Windows virtual-key codes.

#include <SDL.h>

// The virtual-key code for an SDL key, or 0 when the game has no use for it.
int virtualKeyFromSdl(SDL_Keycode key);
