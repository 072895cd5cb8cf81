// Image records into pixels ready to upload: the size rules and the low-quality reduction.

#include <algorithm>
#include <stdexcept>
#include <string>

#include "assets/assets.h"

namespace {

constexpr std::uint32_t maxSide = 8192;
constexpr std::uint32_t lowQualitySide = 1024;

// A failed imaging step reads as its name and the code, e.g. "Leer textura (-1)".
void checkImage(ImageStatus status) {
  if (status.code < 0) throw std::runtime_error(std::string(status.step) + " (" + std::to_string(status.code) + ")");
}

}  // namespace

std::array<std::uint32_t, 2> textureSize(std::uint32_t width, std::uint32_t height, int quality) {
  const std::uint64_t longer = std::max(width, height);
  if (quality != 0 || longer <= lowQualitySide) return {width, height};
  // Integer arithmetic, so the longer side becomes exactly 1024 and no side becomes 0.
  const auto scaled = [&](std::uint64_t side) {
    return std::uint32_t(std::max<std::uint64_t>(1, side * lowQualitySide / longer));
  };
  return {scaled(width), scaled(height)};
}

RgbaImage decodeTexture(std::span<const std::uint8_t> bytes, int quality) {
  if (bytes.empty() || bytes.size() > 0xFFFFFFFFu) throw std::runtime_error("Tamaño de textura comprimida fuera de rango");
  std::uint32_t width = 0, height = 0;
  checkImage(imageProbe(bytes, width, height));
  if (width < 1 || width > maxSide || height < 1 || height > maxSide)
    throw std::runtime_error("Tamaño de textura fuera de rango");
  RgbaImage image;
  checkImage(imageDecode(bytes, image));
  const auto [targetWidth, targetHeight] = textureSize(width, height, quality);
  if (targetWidth != width || targetHeight != height) image = imageReduce(image, targetWidth, targetHeight);
  return image;
}
