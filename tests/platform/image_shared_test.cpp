// What each platform's image decoder and reducer must do alike.

#include <gtest/gtest.h>

#include <vector>

#include "image_fixture.h"

namespace {

TEST(ImageDecodeOnEveryPlatform, ExpandsRgbToRgbaWithOpaqueAlphaAndKeepsRowOrder) {
  const std::vector<std::uint8_t> png = encodePng(2, 2, 3, {255, 0, 0, 0, 255, 0, 0, 0, 255, 10, 20, 30});
  std::uint32_t width = 0, height = 0;
  ASSERT_EQ(imageProbe(png, width, height).code, 0);
  EXPECT_EQ(width, 2u);
  EXPECT_EQ(height, 2u);
  RgbaImage image;
  ASSERT_EQ(imageDecode(png, image).code, 0);
  // Each RGB triple gains an alpha of 255. The four pixels all differ, so swapped rows or columns
  // would show.
  EXPECT_EQ(image.pixels, (std::vector<std::uint8_t>{255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 10, 20, 30, 255}));
}

TEST(ImageDecodeOnEveryPlatform, KeepsStraightAlpha) {
  RgbaImage image;
  ASSERT_EQ(imageDecode(encodePng(1, 1, 4, {200, 100, 50, 128}), image).code, 0);
  // Colour must not be multiplied by alpha: 200 at alpha 128 would then come out near 100.
  EXPECT_EQ(image.pixels, (std::vector<std::uint8_t>{200, 100, 50, 128}));
}

TEST(ImageReduceOnEveryPlatform, KeepsTheMeanOfALargeNoisyImage) {
  // Neither 1500 to 1024 nor 3 to 2 is a whole ratio, so output pixels cover parts of source
  // pixels.
  const RgbaImage source =
      filledImage(1500, 3, [](std::uint32_t x, std::uint32_t y, int c) { return (x * 7 + y * 13 + c * 31) % 256; });
  const RgbaImage reduced = imageReduce(source, 1024, 2);
  EXPECT_EQ(reduced.width, 1024u);
  EXPECT_EQ(reduced.height, 2u);
  double before = 0, after = 0;
  for (std::uint8_t v : source.pixels) before += v;
  for (std::uint8_t v : reduced.pixels) after += v;
  // Weighing by area keeps the overall mean, and 1.0 leaves room for rounding to bytes.
  EXPECT_NEAR(before / double(source.pixels.size()), after / double(reduced.pixels.size()), 1.0);
}

}  // namespace
