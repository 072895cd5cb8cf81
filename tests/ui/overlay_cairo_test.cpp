// The Linux overlay canvas beyond the common contract: a lost image and the covered rectangles
// that keep the blend small.

#include "hud_states.h"
#include "overlay_canvas.h"
#include "ui/ui.h"

namespace {

using namespace overlay_test;

// An image Cairo cannot make costs that frame only; the next one draws normally.
TEST(OverlayCanvas, LostImageIsMadeAgainNextFrame) {
  Canvas canvas;
  ASSERT_NE(canvas.canvas, nullptr);
  int failure = 0;
  EXPECT_EQ(overlayDraw(canvas.canvas, {40000, 8, 1, {}, {}}, failure), OverlayResult::surfaceLost);
  EXPECT_EQ(overlayImage(canvas.canvas).pixels, nullptr);
  const OverlayImage image =
      draw(canvas, {8, 8, 1, {rect(OverlayKind::fillRect, {0, 0, 8, 8}, {1, 1, 1, 1})}, {}});
  ASSERT_NE(image.pixels, nullptr);
  EXPECT_EQ(pixel(image, 4, 4)[3], 255);
}

bool covered(const OverlayImage& image, int x, int y) {
  for (std::size_t i = 0; i < image.coveredCount; ++i) {
    const OverlayPixelRect& r = image.covered[i];
    if (x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height) return true;
  }
  return false;
}

// Only the covered rectangles are blended over the frame: every drawn pixel must lie in one.
TEST(OverlayCanvas, CoveredRectanglesHoldEveryDrawnPixel) {
  Canvas canvas;
  ASSERT_NE(canvas.canvas, nullptr);
  for (const auto& [width, height] : {std::pair{1280, 720}, {1920, 1080}, {800, 496}}) {
    for (const HudState& state : hudStates()) {
      SCOPED_TRACE(state.name + " at " + std::to_string(width));
      Game game;
      state.set(game);
      game.renderer.width = width;
      game.renderer.height = height;
      OverlayFrame frame;
      layoutOverlay(game, frame);
      const OverlayImage image = draw(canvas, frame);
      long area = 0;
      for (std::size_t i = 0; i < image.coveredCount; ++i)
        area += long{image.covered[i].width} * image.covered[i].height;
      // The arrest card and the menus darken the whole screen; the rest leaves most of it empty.
      const bool darkensAll = state.name == "arrested" || state.name == "weapon_wheel" ||
                              state.name == "inventory" || state.name == "admin_panel";
      if (!darkensAll) {
        EXPECT_LT(area, long{width} * height * 3 / 4);
      }
      int uncovered = 0;
      for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
          if (pixel(image, x, y)[3] != 0 && !covered(image, x, y)) ++uncovered;
        }
      }
      EXPECT_EQ(uncovered, 0);
    }
  }
}

}  // namespace
