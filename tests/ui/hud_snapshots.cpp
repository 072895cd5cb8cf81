// Draws each named heads-up display state with the Linux overlay over the game's backdrop
// colour and writes it as a PPM image: hud_snapshots FOLDER WIDTH HEIGHT.

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "hud_states.h"
#include "platform/overlay.h"
#include "ui/ui.h"

namespace {

// Premultiplied-over onto the backdrop the game clears its frame to.
void writePpm(const std::string& path, const OverlayImage& image) {
  std::ofstream out(path, std::ios::binary);
  out << "P6\n" << image.width << ' ' << image.height << "\n255\n";
  const int backdrop[3] = {5, 6, 9};
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const std::uint8_t* p = image.pixels + y * image.strideBytes + x * 4;
      const int keep = 255 - p[3];
      const char rgb[3] = {static_cast<char>(p[2] + backdrop[0] * keep / 255),
                           static_cast<char>(p[1] + backdrop[1] * keep / 255),
                           static_cast<char>(p[0] + backdrop[2] * keep / 255)};
      out.write(rgb, 3);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: hud_snapshots FOLDER WIDTH HEIGHT\n");
    return 2;
  }
  int failure = 0;
  OverlayCanvas* canvas = overlayCreate(failure);
  if (canvas == nullptr) {
    std::fprintf(stderr, "no overlay canvas (%d)\n", failure);
    return 1;
  }
  const int width = std::atoi(argv[2]), height = std::atoi(argv[3]);
  for (const HudState& state : hudStates()) {
    Game game;
    state.set(game);
    game.renderer.width = width;
    game.renderer.height = height;
    OverlayFrame frame;
    layoutOverlay(game, frame);
    if (overlayDraw(canvas, frame, failure) != OverlayResult::drawn) return 1;
    writePpm(std::string(argv[1]) + "/hud_" + state.name + "_" + argv[2] + "x" + argv[3] + ".ppm",
             overlayImage(canvas));
  }
  overlayDestroy(canvas);
  return 0;
}
