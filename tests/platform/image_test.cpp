// Image decoding through stb_image and the area-averaging reducer (what only Linux does).

#include <gtest/gtest.h>

#include "image_fixture.h"

namespace {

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

TEST(ImageReduce, AveragesWholeBlocks) {
  // Columns alternate 0 and 200: halving the width averages each pair to 100.
  const RgbaImage source = filledImage(4, 2, [](std::uint32_t x, std::uint32_t, int c) { return c == 3 ? 255 : (x % 2) * 200; });
  const RgbaImage reduced = imageReduce(source, 2, 1);
  ASSERT_EQ(reduced.pixels.size(), 8u);
  EXPECT_EQ(reduced.pixels, (std::vector<std::uint8_t>{100, 100, 100, 255, 100, 100, 100, 255}));
}

TEST(ImageReduce, WeighsPartlyCoveredPixelsByTheirArea) {
  // Three pixels 0, 90, 180 into two: [0, 1.5) averages 0 and half of 90 -> 30; [1.5, 3) -> 150.
  const RgbaImage source = filledImage(3, 1, [](std::uint32_t x, std::uint32_t, int) { return x * 90; });
  const RgbaImage reduced = imageReduce(source, 2, 1);
  EXPECT_EQ(reduced.pixels[0], 30);
  EXPECT_EQ(reduced.pixels[4], 150);
}

}  // namespace
