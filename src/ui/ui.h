#pragma once
// The interface overlay: everything the player reads, drawn over the finished 3-D frame, and
// the prompt rules that the interaction key shares with the heads-up display.

#include <cstdint>
#include <string>

#include "platform/overlay.h"

struct Game;
struct Float3;
struct GpuDevice;
struct GpuOverlayLayer;

// Member of Game — the canvas (fonts, image) and the GPU layer are built at start-up right after
// the renderer and released before it; the frame's records are rebuilt every frame.
struct Overlay {
  OverlayCanvas* canvas = nullptr;
  GpuOverlayLayer* layer = nullptr;
  OverlayFrame frame;
};

// Builds the five text styles and the GPU layer; raises the start-up exception ("Fuente" or
// "Superficie de interfaz" with the code) on failure.
void createOverlay(Overlay& overlay, GpuDevice* device);
void shutdownOverlay(Overlay& overlay);

// Draws the whole overlay for the current frame and blends it over the window's frame; called
// by the main loop after renderFrame, before presentFrame. A lost image costs one frame; any
// other failure raises the exception "Interfaz (code)".
void drawOverlay(Game& game);
// The records of the current frame: design scale, rain, one main layer, the open text panel.
void layoutOverlay(const Game& game, OverlayFrame& frame);

// The door, exit or counter prompt, or empty.
std::u16string interiorPrompt(const Game& game);
// The story or job prompt for the player standing or driving at a point, or empty.
std::u16string missionPrompt(const Game& game, const Float3& player);
