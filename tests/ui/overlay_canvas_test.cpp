// The Linux overlay canvas: premultiplied BGRA pixels, row 0 at the top, the design scale,
// clipping, the text box rule and alignment.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "hud_states.h"
#include "platform/overlay.h"
#include "ui/ui.h"

namespace {

struct Canvas {
  OverlayCanvas* canvas = nullptr;
  Canvas() {
    int failure = 0;
    canvas = overlayCreate(failure);
  }
  ~Canvas() { overlayDestroy(canvas); }
};

std::array<std::uint8_t, 4> pixel(const OverlayImage& image, int x, int y) {
  const std::uint8_t* p = image.pixels + y * image.strideBytes + x * 4;
  return {p[0], p[1], p[2], p[3]};  // B, G, R, A
}

// The bounding box of every pixel with any coverage; left > right when there is none.
struct Ink {
  int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
};

Ink inkOf(const OverlayImage& image) {
  Ink ink;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      if (pixel(image, x, y)[3] == 0) continue;
      ink.left = std::min(ink.left, x);
      ink.right = std::max(ink.right, x);
      ink.top = std::min(ink.top, y);
      ink.bottom = std::max(ink.bottom, y);
    }
  }
  return ink;
}

OverlayPrimitive rect(OverlayKind kind, OverlayRect r, OverlayColor color = {}) {
  OverlayPrimitive p;
  p.kind = kind;
  p.rect = r;
  p.color = color;
  return p;
}

OverlayPrimitive text(OverlayRect box, std::u16string content, int style,
                      OverlayAlign align = OverlayAlign::leading) {
  OverlayPrimitive p = rect(OverlayKind::text, box, {1, 1, 1, 1});
  p.text = std::move(content);
  p.style = style;
  p.align = align;
  return p;
}

OverlayImage draw(Canvas& canvas, OverlayFrame frame) {
  int failure = 0;
  EXPECT_EQ(overlayDraw(canvas.canvas, frame, failure), OverlayResult::drawn);
  return overlayImage(canvas.canvas);
}

TEST(OverlayCanvas, FillIsPremultipliedBgraAtTheDesignScale) {
  Canvas canvas;
  ASSERT_NE(canvas.canvas, nullptr);
  OverlayFrame frame{8, 8, 2, {rect(OverlayKind::fillRect, {1, 1, 3, 3}, {1, 0.5f, 0, 0.5f})}, {}};
  const OverlayImage image = draw(canvas, frame);
  ASSERT_EQ(image.width, 8);
  ASSERT_EQ(image.height, 8);
  const auto inside = pixel(image, 2, 2);
  EXPECT_EQ(inside[0], 0);
  EXPECT_NEAR(inside[1], 64, 1);
  EXPECT_NEAR(inside[2], 128, 1);
  EXPECT_NEAR(inside[3], 128, 1);
  EXPECT_EQ(pixel(image, 5, 5), inside);
  EXPECT_EQ(pixel(image, 6, 6)[3], 0);
  EXPECT_EQ(pixel(image, 1, 1)[3], 0);
}

TEST(OverlayCanvas, EachFrameStartsClearAndFollowsTheSize) {
  Canvas canvas;
  ASSERT_NE(canvas.canvas, nullptr);
  draw(canvas, {64, 64, 1, {rect(OverlayKind::fillRect, {0, 0, 64, 64}, {1, 1, 1, 1})}, {}});
  EXPECT_EQ(inkOf(draw(canvas, {64, 64, 1, {rect(OverlayKind::fillRect, {40, 40, 41, 41}, {1, 1, 1, 1})}, {}})).left, 40);
  EXPECT_EQ(inkOf(draw(canvas, {64, 64, 1, {}, {}})).right, -1);
  draw(canvas, {8, 8, 1, {rect(OverlayKind::fillRect, {0, 0, 8, 8}, {1, 1, 1, 1})}, {}});
  const OverlayImage image = draw(canvas, {16, 4, 1, {}, {}});
  EXPECT_EQ(image.width, 16);
  EXPECT_EQ(image.height, 4);
  EXPECT_EQ(inkOf(image).right, -1);
}

TEST(OverlayCanvas, ClipHoldsUntilItsPop) {
  Canvas canvas;
  ASSERT_NE(canvas.canvas, nullptr);
  const OverlayImage image = draw(
      canvas,
      {16,
       16,
       2,
       {rect(OverlayKind::pushClip, {0, 0, 2, 8}), rect(OverlayKind::fillRect, {0, 0, 8, 4}, {1, 1, 1, 1}),
        rect(OverlayKind::popClip, {}), rect(OverlayKind::fillRect, {0, 6, 8, 8}, {1, 1, 1, 1})},
       {}});
  EXPECT_EQ(pixel(image, 3, 3)[3], 255);
  EXPECT_EQ(pixel(image, 4, 3)[3], 0) << "clipped at 2 units = 4 pixels";
  EXPECT_EQ(pixel(image, 15, 13)[3], 255) << "after the pop nothing clips";
}

TEST(OverlayCanvas, TextStaysInsideItsBox) {
  Canvas canvas;
  ASSERT_NE(canvas.canvas, nullptr);
  const Ink ink = inkOf(draw(canvas, {400, 200, 1, {text({10, 10, 60, 30}, u"Marvessa Quentos", 0)}, {}}));
  ASSERT_GE(ink.right, 0) << "the text drew something";
  EXPECT_GE(ink.left, 10);
  EXPECT_LT(ink.right, 60);
  EXPECT_GE(ink.top, 10);
  EXPECT_LT(ink.bottom, 30);
}

TEST(OverlayCanvas, CentredTextSitsInTheMiddleOfItsBox) {
  Canvas canvas;
  ASSERT_NE(canvas.canvas, nullptr);
  const OverlayRect box{0, 0, 300, 100};
  const Ink centred =
      inkOf(draw(canvas, {300, 100, 1, {text(box, u"Detenido", 0, OverlayAlign::centre)}, {}}));
  const Ink leading = inkOf(draw(canvas, {300, 100, 1, {text(box, u"Detenido", 0)}, {}}));
  ASSERT_GE(centred.right, 0);
  EXPECT_NEAR((centred.left + centred.right) / 2.0, 150, 4);
  EXPECT_LT(leading.left, 5);
}

TEST(OverlayCanvas, SpanishTextAndSymbolsDraw) {
  Canvas canvas;
  ASSERT_NE(canvas.canvas, nullptr);
  for (int style = 0; style < 5; ++style) {
    const Ink ink = inkOf(
        draw(canvas, {900, 120, 1, {text({0, 0, 900, 100}, u"Crítico · 750 € ↑ ← → ● │ Ñ", style)}, {}}));
    EXPECT_GE(ink.right, 100) << "style " << style;
  }
}

TEST(OverlayCanvas, LongTextWrapsAtTheBoxWidth) {
  Canvas canvas;
  ASSERT_NE(canvas.canvas, nullptr);
  const Ink one = inkOf(draw(canvas, {400, 200, 1, {text({0, 0, 400, 200}, u"Usa la puerta", 2)}, {}}));
  const Ink wrapped = inkOf(draw(canvas, {400, 200, 1, {text({0, 0, 60, 200}, u"Usa la puerta", 2)}, {}}));
  EXPECT_LT(wrapped.right, 60);
  EXPECT_GT(wrapped.bottom, one.bottom + 10) << "the words went onto more lines";
}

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

TEST(OverlayCanvas, DrawingFailureIsReportedWithACode) {
  Canvas canvas;
  ASSERT_NE(canvas.canvas, nullptr);
  int failure = 0;
  EXPECT_EQ(overlayDraw(canvas.canvas, {8, 8, 1, {rect(OverlayKind::popClip, {})}, {}}, failure),
            OverlayResult::failed);
  EXPECT_LT(failure, 0);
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
