// The platform's overlay canvas (Cairo and Pango on Linux, Direct2D and DirectWrite on Windows):
// premultiplied BGRA pixels, row 0 at the top, the design scale, clipping, the text box rule and
// alignment.

#include "overlay_canvas.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

using namespace overlay_test;

// At scale 2 the units 1 to 3 cover pixels 2 to 5. Half alpha is multiplied into the colour: red 1
// becomes 128, green 0.5 becomes 64 and blue stays 0, stored blue first.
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
  // Pixel 5 is the last one inside, while 6 and 1 are the nearest ones outside, so a fill that is
  // off by one pixel fails on one side.
  EXPECT_EQ(pixel(image, 5, 5), inside);
  EXPECT_EQ(pixel(image, 6, 6)[3], 0);
  EXPECT_EQ(pixel(image, 1, 1)[3], 0);
}

TEST(OverlayCanvas, EachFrameStartsClearAndFollowsTheSize) {
  Canvas canvas;
  ASSERT_NE(canvas.canvas, nullptr);
  // The whole image is painted white first, so that anything left over from it would show up in
  // the next, nearly empty frame.
  draw(canvas, {64, 64, 1, {rect(OverlayKind::fillRect, {0, 0, 64, 64}, {1, 1, 1, 1})}, {}});
  EXPECT_EQ(inkOf(draw(canvas, {64, 64, 1, {rect(OverlayKind::fillRect, {40, 40, 41, 41}, {1, 1, 1, 1})}, {}})).left, 40);
  // A right edge of -1 is the starting value of Ink and means that no pixel has any coverage.
  EXPECT_EQ(inkOf(draw(canvas, {64, 64, 1, {}, {}})).right, -1);
  draw(canvas, {8, 8, 1, {rect(OverlayKind::fillRect, {0, 0, 8, 8}, {1, 1, 1, 1})}, {}});
  // 16 by 4 has as many pixels as the 8 by 8 before it, so a canvas that compared only the amount
  // of memory would keep the old shape.
  const OverlayImage image = draw(canvas, {16, 4, 1, {}, {}});
  EXPECT_EQ(image.width, 16);
  EXPECT_EQ(image.height, 4);
  EXPECT_EQ(inkOf(image).right, -1);
}

TEST(OverlayCanvas, ClipHoldsUntilItsPop) {
  Canvas canvas;
  ASSERT_NE(canvas.canvas, nullptr);
  // The first fill asks for 16 by 8 pixels, but the clip leaves the 4 leftmost columns. The
  // second, after the pop, covers rows 12 to 15 at full width.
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
  // The box is only 50 by 20 units, and at scale 1 a unit is a pixel. Its right and bottom edges
  // are exclusive, so the last allowed pixel is (59, 29).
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
  // The same text without centring has to start at the left edge, which shows that the alignment
  // made the difference and not the box.
  const Ink leading = inkOf(draw(canvas, {300, 100, 1, {text(box, u"Detenido", 0)}, {}}));
  ASSERT_GE(centred.right, 0);
  // The ink's middle may be up to 4 pixels off 150, because the blank space beside the first and
  // last letters need not be equal.
  EXPECT_NEAR((centred.left + centred.right) / 2.0, 150, 4);
  EXPECT_LT(leading.left, 5);
}

TEST(OverlayCanvas, SpanishTextAndSymbolsDraw) {
  Canvas canvas;
  ASSERT_NE(canvas.canvas, nullptr);
  for (int style = 0; style < 5; ++style) {
    const Ink ink = inkOf(
        draw(canvas, {900, 120, 1, {text({0, 0, 900, 100}, u"Crítico · 750 € ↑ ← → ● │ Ñ", style)}, {}}));
    // A low bar that any drawn line of this length passes; whether each symbol has its own glyph
    // is tested separately below.
    EXPECT_GE(ink.right, 100) << "style " << style;
  }
}
// The alpha of every pixel of one character drawn alone in a style.
std::vector<std::uint8_t> coverageOf(Canvas& canvas, std::u16string character, int style) {
  // The image size and the text box are the same for every call, so two results can be compared
  // pixel by pixel. Each holds 120 × 100 = 12000 values, row by row from the top.
  const OverlayImage image = draw(canvas, {120, 100, 1, {text({10, 10, 110, 90}, std::move(character), style)}, {}});
  std::vector<std::uint8_t> alpha;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) alpha.push_back(pixel(image, x, y)[3]);
  return alpha;
}

// Every style draws the game's accents and symbols as themselves: an accented capital carries
// its accent above the plain letter, and a symbol is neither empty nor the box drawn for a
// character that no face has (a private-use code point).
TEST(OverlayCanvas, AccentedCapitalsAndSymbolsDrawAsThemselves) {
  Canvas canvas;
  ASSERT_NE(canvas.canvas, nullptr);
  const std::pair<char16_t, char16_t> accented[] = {{u'Ó', u'O'}, {u'Ú', u'U'}, {u'Í', u'I'},
                                                    {u'É', u'E'}, {u'Á', u'A'}, {u'Ñ', u'N'}};
  const char16_t symbols[] = {u'↑', u'→', u'←', u'●', u'│', u'€', u'·'};
  for (int style = 0; style < 5; ++style) {
    for (const auto& [capital, plain] : accented) {
      const Ink withAccent = inkOf(draw(canvas, {120, 100, 1, {text({10, 10, 110, 90}, {capital}, style)}, {}}));
      const Ink without = inkOf(draw(canvas, {120, 100, 1, {text({10, 10, 110, 90}, {plain}, style)}, {}}));
      // Row 0 is at the top, so a higher mark has a smaller value. The accent must rise at least
      // two pixels above the plain letter; a single pixel could be mere edge smoothing.
      EXPECT_LT(withAccent.top, without.top - 1) << "style " << style << ": no accent over " << char(plain);
    }
    // The reference box is drawn anew for each style, since its size and shape can change with the
    // font.
    const std::vector<std::uint8_t> missing = coverageOf(canvas, u"\uE000", style);
    for (const char16_t symbol : symbols) {
      const std::vector<std::uint8_t> drawn = coverageOf(canvas, {symbol}, style);
      // If all the alpha values are zero, the symbol left no ink.
      EXPECT_NE(std::count(drawn.begin(), drawn.end(), 0), std::ptrdiff_t(drawn.size()))
          << "style " << style << ": U+" << std::hex << int(symbol) << " drew nothing";
      EXPECT_NE(drawn, missing) << "style " << style << ": U+" << std::hex << int(symbol) << " drew the missing-glyph box";
    }
  }
}

TEST(OverlayCanvas, LongTextWrapsAtTheBoxWidth) {
  Canvas canvas;
  ASSERT_NE(canvas.canvas, nullptr);
  // The wide box holds the words on one line and serves as the reference for the 60 unit box.
  const Ink one = inkOf(draw(canvas, {400, 200, 1, {text({0, 0, 400, 200}, u"Usa la puerta", 2)}, {}}));
  const Ink wrapped = inkOf(draw(canvas, {400, 200, 1, {text({0, 0, 60, 200}, u"Usa la puerta", 2)}, {}}));
  EXPECT_LT(wrapped.right, 60);
  // The ink must reach more than 10 pixels lower, which a slight shift of the same single line
  // would not do.
  EXPECT_GT(wrapped.bottom, one.bottom + 10) << "the words went onto more lines";
}

TEST(OverlayCanvas, DrawingFailureIsReportedWithACode) {
  Canvas canvas;
  ASSERT_NE(canvas.canvas, nullptr);
  int failure = 0;
  // A pop with no push before it is an error in the frame. The canvas must report it as failed,
  // which is distinct from surfaceLost, and set a negative code.
  EXPECT_EQ(overlayDraw(canvas.canvas, {8, 8, 1, {rect(OverlayKind::popClip, {})}, {}}, failure),
            OverlayResult::failed);
  EXPECT_LT(failure, 0);
}

// The layout grows its panels by what this reports, so it must be what drawing does: a text that
// wraps has more lines and reaches lower, and the ink drawn stays within the measured room.
TEST(OverlayCanvas, MeasuredTextHoldsTheInkItDraws) {
  Canvas canvas;
  ASSERT_NE(canvas.canvas, nullptr);
  // The one-line case has to stay first, because the two-line case compares its height with the
  // one measured there.
  const struct {
    std::u16string text;
    int lines;
  } cases[] = {{u"Dani ha reparado tu Zidav UV.", 1},
               {u"AVISO · Las pruebas de radio del puerto se hacen en la caseta.", 2}};
  float oneLine = 0;
  for (const auto& c : cases) {
    // 551 is also the width of the box drawn below, from 10 to 561, so measuring and drawing break
    // the lines at the same place.
    const OverlayTextSize size = overlayMeasureText(canvas.canvas, c.text, 1, 551);
    EXPECT_EQ(size.lines, c.lines);
    EXPECT_LE(size.width, 551);
    if (c.lines == 1) oneLine = size.height;
    const Ink ink = inkOf(draw(canvas, {640, 120, 1, {text({10, 10, 561, 110}, c.text, 1)}, {}}));
    ASSERT_GE(ink.right, ink.left);
    EXPECT_GE(ink.left, 10);
    EXPECT_GE(ink.top, 10);
    // The box starts at 10, so the measured size is added to that. One extra pixel allows for
    // smoothed glyph edges.
    EXPECT_LE(ink.right, 10 + size.width + 1);
    EXPECT_LE(ink.bottom, 10 + size.height + 1);
    if (c.lines == 2) {
      EXPECT_NEAR(size.height, 2 * oneLine, 1);
      EXPECT_GT(ink.bottom, 10 + oneLine);  // the second line is really drawn below the first
    }
  }
  // Empty text takes up no line, and a null canvas is accepted and also reports no lines.
  EXPECT_EQ(overlayMeasureText(canvas.canvas, u"", 1, 551).lines, 0);
  EXPECT_EQ(overlayMeasureText(nullptr, u"Nublado", 1, 551).lines, 0);
}

}  // namespace
