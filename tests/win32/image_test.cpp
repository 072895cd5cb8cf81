// WIC decoding to RGBA and the Fant reduction.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../platform/png_fixture.h"
#include "platform/image.h"

namespace {

TEST(WicDecode, ExpandsRgbToRgbaWithOpaqueAlphaAndKeepsRowOrder) {
  const auto bytes = encodePng(2, 2, 3, {255, 0, 0, 0, 255, 0, 0, 0, 255, 10, 20, 30});
  std::uint32_t width = 0, height = 0;
  ASSERT_EQ(imageProbe(bytes, width, height).code, 0);
  EXPECT_EQ(width, 2u);
  EXPECT_EQ(height, 2u);
  RgbaImage image;
  ASSERT_EQ(imageDecode(bytes, image).code, 0);
  EXPECT_EQ(image.pixels, (std::vector<std::uint8_t>{255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 10, 20, 30, 255}));
}

TEST(WicDecode, KeepsStraightAlpha) {
  const auto bytes = encodePng(1, 1, 4, {200, 100, 50, 128});
  RgbaImage image;
  ASSERT_EQ(imageDecode(bytes, image).code, 0);
  EXPECT_EQ(image.pixels, (std::vector<std::uint8_t>{200, 100, 50, 128}));
}

TEST(WicDecode, ReportsTheDecoderStepWithTheSystemStatus) {
  const std::vector<std::uint8_t> garbage{'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'};
  std::uint32_t width = 0, height = 0;
  const ImageStatus probe = imageProbe(garbage, width, height);
  EXPECT_LT(probe.code, 0);
  EXPECT_STREQ(probe.step, "Abrir textura del paquete");
  RgbaImage image;
  EXPECT_STREQ(imageDecode(garbage, image).step, "Abrir textura del paquete");
}

RgbaImage filled(std::uint32_t width, std::uint32_t height, auto value) {
  RgbaImage image{width, height, std::vector<std::uint8_t>(std::size_t(width) * height * 4)};
  for (std::uint32_t y = 0; y < height; ++y)
    for (std::uint32_t x = 0; x < width; ++x)
      for (int c = 0; c < 4; ++c) image.pixels[(std::size_t(y) * width + x) * 4 + c] = std::uint8_t(value(x, y, c));
  return image;
}

TEST(FantReduce, GivesTheAskedSizeAndKeepsAUniformColour) {
  const RgbaImage source = filled(300, 200, [](std::uint32_t, std::uint32_t, int c) { return 40u + 50 * unsigned(c); });
  const RgbaImage reduced = imageReduce(source, 150, 77);
  ASSERT_EQ(reduced.width, 150u);
  ASSERT_EQ(reduced.height, 77u);
  ASSERT_EQ(reduced.pixels.size(), 150u * 77 * 4);
  for (std::size_t i = 0; i < reduced.pixels.size(); ++i) ASSERT_EQ(reduced.pixels[i], 40 + 50 * (i % 4)) << i;
}

TEST(FantReduce, KeepsTheMeanOfALargeNoisyImage) {
  const RgbaImage source = filled(1500, 3, [](std::uint32_t x, std::uint32_t y, int c) { return (x * 7 + y * 13 + c * 31) % 256; });
  const RgbaImage reduced = imageReduce(source, 1024, 2);
  EXPECT_EQ(reduced.width, 1024u);
  EXPECT_EQ(reduced.height, 2u);
  double before = 0, after = 0;
  for (std::uint8_t v : source.pixels) before += v;
  for (std::uint8_t v : reduced.pixels) after += v;
  EXPECT_NEAR(before / double(source.pixels.size()), after / double(reduced.pixels.size()), 1.0);
}

}  // namespace
