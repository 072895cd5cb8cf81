// Image records into pixels: size limits, the low-quality reduction and the slot table.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include <stb_image_write.h>

#include "assets/assets.h"

namespace {

// Writes grey PNGs in memory and passes them to decodeTexture, checking the size and pixels of the
// result or the message of the refusal. The reduction rule is also tested alone through
// textureSize, without decoding an image. The last test compares the table of texture slots with
// fixed lists of records and slots.
std::vector<std::uint8_t> grayPng(int width, int height) {
  std::vector<std::uint8_t> pixels(std::size_t(width) * height);
  for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = std::uint8_t(i * 11);
  std::vector<std::uint8_t> bytes;
  // stb_image_write may hand over the file in several pieces, so each call appends. The lambda
  // captures nothing because it must convert to a plain function pointer; the vector travels
  // through the context argument.
  const auto append = [](void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    out->insert(out->end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
  };
  stbi_write_png_to_func(append, &bytes, width, height, 1, pixels.data(), width);
  return bytes;
}

// Quality 1 is the default because it leaves the size alone.
std::string failure(const std::vector<std::uint8_t>& bytes, int quality = 1) {
  try {
    decodeTexture(bytes, quality);
    return "decoded";
  } catch (const std::runtime_error& error) {
    return error.what();
  }
}

// The shorter side is scaled by the same factor, cut down to a whole number and kept at 1 or more:
// 7 * 1024 / 1025 is 6.99 and gives 6, while 1 * 1024 / 4000 is 0.256 and gives 1. Images that
// already fit, such as 800x600, are not enlarged.
TEST(TextureSize, LowQualityBringsTheLongerSideToExactly1024) {
  const struct {
    std::uint32_t w, h, expectedW, expectedH;
  } cases[] = {{2048, 512, 1024, 256}, {1500, 3, 1024, 2}, {4000, 1, 1024, 1}, {3, 1500, 2, 1024},
               {1024, 1024, 1024, 1024}, {1025, 7, 1024, 6}, {800, 600, 800, 600}};
  for (const auto& c : cases) {
    EXPECT_EQ(textureSize(c.w, c.h, 0), (std::array<std::uint32_t, 2>{c.expectedW, c.expectedH})) << c.w << "x" << c.h;
    EXPECT_EQ(textureSize(c.w, c.h, 2), (std::array<std::uint32_t, 2>{c.w, c.h}));
  }
}

TEST(DecodeTexture, ReducesAtQualityZeroOnlyAndExpandsToRgba) {
  const std::vector<std::uint8_t> png = grayPng(2048, 512);
  const RgbaImage low = decodeTexture(png, 0);
  EXPECT_EQ(low.width, 1024u);
  EXPECT_EQ(low.height, 256u);
  EXPECT_EQ(low.pixels.size(), 1024u * 256 * 4);
  const RgbaImage full = decodeTexture(png, 1);
  EXPECT_EQ(full.width, 2048u);
  // Pixel 5 was written as 5 * 11 = 55 and now starts at byte 20, with an opaque alpha added as
  // its fourth byte.
  EXPECT_EQ(full.pixels[4 * 5], std::uint8_t(5 * 11));
  EXPECT_EQ(full.pixels[4 * 5 + 3], 255);
}

TEST(DecodeTexture, RefusesSizesAndBytesOutOfRange) {
  EXPECT_EQ(failure({}), "Tamaño de textura comprimida fuera de rango");
  // The limit applies to the stored size. Quality 0 would shrink 8193 to 1024, yet the image is
  // still refused.
  for (int quality : {0, 1, 2}) {
    EXPECT_EQ(failure(grayPng(8193, 1), quality), "Tamaño de textura fuera de rango");
    EXPECT_EQ(failure(grayPng(1, 8193), quality), "Tamaño de textura fuera de rango");
  }
  // The code is the platform's: -1 from stb_image, the imaging component's status on Windows.
  EXPECT_THAT(failure({'n', 'o', 'p', 'e'}),
              testing::AllOf(testing::StartsWith("Abrir textura del paquete (-"), testing::EndsWith(")")));
}

TEST(TextureSlots, CoverEveryImageRecordOnceWithTheColourFlag) {
  std::set<std::size_t> records;
  std::set<int> slots, srgbSlots;
  for (const TextureSlot& t : textureSlots) {
    records.insert(t.record);
    slots.insert(t.slot);
    if (t.srgb) srgbSlots.insert(t.slot);
  }
  // The gaps, 5 and 10 to 15, are records that no texture slot uses.
  EXPECT_EQ(records, (std::set<std::size_t>{0, 1, 2, 3, 4, 6, 7, 8, 9, 16, 17, 18, 19, 20}));
  // As many distinct slots as records, so two records don't share a slot.
  EXPECT_EQ(slots.size(), 14u);
  EXPECT_EQ(slots.count(skySlot), 0u);
  EXPECT_EQ(srgbSlots, (std::set<int>{2, 6, 8, 11, 13}));
}

}  // namespace
