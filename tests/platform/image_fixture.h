#pragma once
// Images for the decoding and reduction tests of either platform.

#include <stb_image_write.h>

#include <cstdint>
#include <vector>

#include "platform/image.h"

// PNG bytes of a small image, written with stb.
inline std::vector<std::uint8_t> encodePng(int width, int height, int channels, const std::vector<std::uint8_t>& pixels) {
  std::vector<std::uint8_t> bytes;
  const auto append = [](void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    out->insert(out->end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
  };
  stbi_write_png_to_func(append, &bytes, width, height, channels, pixels.data(), width * channels);
  return bytes;
}

// An image whose channel c at (x, y) is value(x, y, c).
inline RgbaImage filledImage(std::uint32_t width, std::uint32_t height, auto value) {
  RgbaImage image{width, height, std::vector<std::uint8_t>(std::size_t(width) * height * 4)};
  for (std::uint32_t y = 0; y < height; ++y)
    for (std::uint32_t x = 0; x < width; ++x)
      for (int c = 0; c < 4; ++c) image.pixels[(std::size_t(y) * width + x) * 4 + c] = std::uint8_t(value(x, y, c));
  return image;
}
