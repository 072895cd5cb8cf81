// WIC decoding to RGBA and the Fant reduction (what only Windows does).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../platform/image_fixture.h"

namespace {

TEST(WicDecode, ReportsTheDecoderStepWithTheSystemStatus) {
  const std::vector<std::uint8_t> garbage{'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'};
  std::uint32_t width = 0, height = 0;
  const ImageStatus probe = imageProbe(garbage, width, height);
  // WIC statuses are HRESULT values, which are negative on failure.
  EXPECT_LT(probe.code, 0);
  EXPECT_STREQ(probe.step, "Abrir textura del paquete");
  RgbaImage image;
  EXPECT_STREQ(imageDecode(garbage, image).step, "Abrir textura del paquete");
}

TEST(FantReduce, GivesTheAskedSizeAndKeepsAUniformColour) {
  // Channel c is 40 + 50 * c everywhere, so the four channels hold 40, 90, 140 and 190 and a
  // mix-up between them would show.
  const RgbaImage source = filledImage(300, 200, [](std::uint32_t, std::uint32_t, int c) { return 40u + 50 * unsigned(c); });
  // The width halves exactly but 200 to 77 rows is a ratio of about 2.6, so rows are weighted
  // unevenly and the colour must still come out unchanged.
  const RgbaImage reduced = imageReduce(source, 150, 77);
  ASSERT_EQ(reduced.width, 150u);
  ASSERT_EQ(reduced.height, 77u);
  ASSERT_EQ(reduced.pixels.size(), 150u * 77 * 4);
  for (std::size_t i = 0; i < reduced.pixels.size(); ++i) ASSERT_EQ(reduced.pixels[i], 40 + 50 * (i % 4)) << i;
}

}  // namespace
