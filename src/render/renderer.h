#pragma once
// The graphics member group of Game: the device of the game window and its frame.

#include <stdexcept>
#include <string>

struct Game;
struct GpuDevice;
struct PlatformWindow;

// Member of Game — built at start-up step 3, released at shut-down.
struct Renderer {
  GpuDevice* device = nullptr;
  int quality = 1;  // 0 low, 1 medium, 2 high; fixed for the run
  int width = 0, height = 0;  // back-buffer size in pixels
};

// The start-up exception for a failed step: "Step (code)"; non-negative codes pass.
void checkStatus(long status, const char* stepName);
// Creates the device for the window; raises the start-up exception on failure.
void createRenderer(Renderer& renderer, PlatformWindow* window, int quality);
// Follows the window's client size; nothing when the size is unchanged or zero (minimised).
void resizeRenderer(Renderer& renderer, int width, int height);
// Draws and presents one frame of the game.
void renderFrame(Game& game);
void shutdownRenderer(Renderer& renderer);
// The adapter's description for the start-up log line.
std::u16string adapterName(const Renderer& renderer);
