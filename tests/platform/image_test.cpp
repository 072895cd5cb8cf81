// Image decoding through stb_image and the area-averaging reducer.

#include <gtest/gtest.h>

#include "platform/image.h"
#include "png_fixture.h"

namespace {

TEST(ImageDecode, ExpandsRgbToRgbaWithOpaqueAlphaAndKeepsRowOrder) {
  const std::vector<std::uint8_t> rgb{255, 0, 0, 0, 255, 0, 0, 0, 255, 10, 20, 30};  // 2 x 2
  const std::vector<std::uint8_t> png = encodePng(2, 2, 3, rgb);
  std::uint32_t width = 0, height = 0;
  ASSERT_EQ(imageProbe(png, width, height).code, 0);
  EXPECT_EQ(width, 2u);
  EXPECT_EQ(height, 2u);
  RgbaImage image;
  ASSERT_EQ(imageDecode(png, image).code, 0);
  EXPECT_EQ(image.pixels, (std::vector<std::uint8_t>{255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 10, 20, 30, 255}));
}

TEST(ImageDecode, ReportsTheFailedStepWithANegativeCode) {
  const std::vector<std::uint8_t> garbage{'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'};
  std::uint32_t width = 0, height = 0;
  const ImageStatus probe = imageProbe(garbage, width, height);
  EXPECT_LT(probe.code, 0);
  EXPECT_STREQ(probe.step, "Abrir textura del paquete");
  RgbaImage image;
  const ImageStatus decode = imageDecode(garbage, image);
  EXPECT_LT(decode.code, 0);
  EXPECT_STREQ(decode.step, "Leer textura");
}

RgbaImage filled(std::uint32_t width, std::uint32_t height, auto value) {
  RgbaImage image{width, height, std::vector<std::uint8_t>(std::size_t(width) * height * 4)};
  for (std::uint32_t y = 0; y < height; ++y)
    for (std::uint32_t x = 0; x < width; ++x)
      for (int c = 0; c < 4; ++c) image.pixels[(std::size_t(y) * width + x) * 4 + c] = value(x, y, c);
  return image;
}

TEST(ImageReduce, AveragesWholeBlocks) {
  // Columns alternate 0 and 200: halving the width averages each pair to 100.
  const RgbaImage source = filled(4, 2, [](std::uint32_t x, std::uint32_t, int c) { return c == 3 ? 255 : (x % 2) * 200; });
  const RgbaImage reduced = imageReduce(source, 2, 1);
  ASSERT_EQ(reduced.pixels.size(), 8u);
  EXPECT_EQ(reduced.pixels, (std::vector<std::uint8_t>{100, 100, 100, 255, 100, 100, 100, 255}));
}

TEST(ImageReduce, WeighsPartlyCoveredPixelsByTheirArea) {
  // Three pixels 0, 90, 180 into two: [0, 1.5) averages 0 and half of 90 -> 30; [1.5, 3) -> 150.
  const RgbaImage source = filled(3, 1, [](std::uint32_t x, std::uint32_t, int) { return x * 90; });
  const RgbaImage reduced = imageReduce(source, 2, 1);
  EXPECT_EQ(reduced.pixels[0], 30);
  EXPECT_EQ(reduced.pixels[4], 150);
}

TEST(ImageReduce, KeepsTheMeanOfALargeNoisyImage) {
  const RgbaImage source = filled(1500, 3, [](std::uint32_t x, std::uint32_t y, int c) { return (x * 7 + y * 13 + c * 31) % 256; });
  const RgbaImage reduced = imageReduce(source, 1024, 2);
  EXPECT_EQ(reduced.width, 1024u);
  EXPECT_EQ(reduced.height, 2u);
  double before = 0, after = 0;
  for (std::uint8_t v : source.pixels) before += v;
  for (std::uint8_t v : reduced.pixels) after += v;
  EXPECT_NEAR(before / source.pixels.size(), after / reduced.pixels.size(), 0.6);
}

}  // namespace
