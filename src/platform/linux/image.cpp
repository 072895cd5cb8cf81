// Image decoding with stb_image and an area-averaging reducer (the stand-in for a Fant scaler).

#include "platform/image.h"

#include <stb_image.h>

#include <algorithm>
#include <climits>
#include <cstring>

namespace {

constexpr int decodeFailed = -1;
constexpr int inputTooLarge = -2;

// stb_image takes the length as an int, so this has to be checked before the size is cast.
bool fitsDecoder(std::span<const std::uint8_t> bytes) { return bytes.size() <= std::size_t(INT_MAX); }

// One destination sample of a 1-D area average: the source range and the weight of each end.
struct Span1D {
  std::uint32_t first = 0, last = 0;  // inclusive source indices
  double firstWeight = 0, lastWeight = 0, scale = 0;
};

// Reducing 5 pixels to 2 gives a ratio of 2.5. Index 0 covers 0 to 2.5: pixels 0 to 2 with weights
// 1, 1 and 0.5, and a scale of 0.4 that brings their sum to 1. The target size must not be 0.
Span1D coverage(std::uint32_t index, std::uint32_t sourceSize, std::uint32_t targetSize) {
  const double ratio = double(sourceSize) / targetSize;
  const double begin = index * ratio, end = (index + 1) * ratio;
  Span1D span;
  span.first = std::uint32_t(begin);
  // The small step back keeps an end that falls on a pixel boundary from taking in the next pixel:
  // an end of 2 gives last 1. The minimum guards the image's edge against rounding.
  span.last = std::min(sourceSize - 1, std::uint32_t(end - 1e-9));
  span.firstWeight = span.first + 1 - begin;
  span.lastWeight = end - span.last;
  // When both ends lie in one pixel, its weight is the length of the range itself, as when 2
  // pixels are spread over 4.
  if (span.first == span.last) span.firstWeight = span.lastWeight = end - begin;
  span.scale = 1.0 / (end - begin);
  return span;
}

double weightAt(const Span1D& span, std::uint32_t i) {
  if (i == span.first) return span.firstWeight;
  if (i == span.last) return span.lastWeight;
  return 1.0;
}

// Averages along rows (stride 4 between pixels) into a floating-point image of the new width.
std::vector<double> reduceRows(const RgbaImage& source, std::uint32_t width) {
  // The height is still the source's; imageReduce averages the columns afterwards. Keeping doubles
  // means values are rounded only once, at the end.
  std::vector<double> rows(std::size_t(width) * source.height * 4, 0.0);
  for (std::uint32_t x = 0; x < width; ++x) {
    const Span1D span = coverage(x, source.width, width);
    for (std::uint32_t y = 0; y < source.height; ++y) {
      double* out = &rows[(std::size_t(y) * width + x) * 4];
      for (std::uint32_t i = span.first; i <= span.last; ++i) {
        const std::uint8_t* in = &source.pixels[(std::size_t(y) * source.width + i) * 4];
        const double w = weightAt(span, i) * span.scale;
        for (int c = 0; c < 4; ++c) out[c] += in[c] * w;
      }
    }
  }
  return rows;
}

}  // namespace

// Reads the size without decoding the pixels. On failure, width and height are left as they were.
ImageStatus imageProbe(std::span<const std::uint8_t> bytes, std::uint32_t& width, std::uint32_t& height) {
  if (!fitsDecoder(bytes)) return {inputTooLarge, "Abrir textura del paquete"};
  int w = 0, h = 0, channels = 0;
  if (!stbi_info_from_memory(bytes.data(), int(bytes.size()), &w, &h, &channels))
    return {decodeFailed, "Abrir textura del paquete"};
  width = std::uint32_t(w);
  height = std::uint32_t(h);
  return {};
}

ImageStatus imageDecode(std::span<const std::uint8_t> bytes, RgbaImage& image) {
  if (!fitsDecoder(bytes)) return {inputTooLarge, "Leer textura"};
  int w = 0, h = 0, channels = 0;
  // The 4 asks for RGBA whatever the file holds; channels receives the file's own count and is not
  // used.
  stbi_uc* pixels = stbi_load_from_memory(bytes.data(), int(bytes.size()), &w, &h, &channels, 4);
  if (!pixels) return {decodeFailed, "Leer textura"};
  image.width = std::uint32_t(w);
  image.height = std::uint32_t(h);
  image.pixels.assign(std::size_t(w) * std::size_t(h) * 4, 0);
  // The pixels are copied because stb_image's buffer must go back through stbi_image_free.
  std::memcpy(image.pixels.data(), pixels, image.pixels.size());
  stbi_image_free(pixels);
  return {};
}

// An area average can be split by axis: rows first, then columns over the narrowed result. Both
// target sizes must be above 0.
RgbaImage imageReduce(const RgbaImage& source, std::uint32_t width, std::uint32_t height) {
  const std::vector<double> rows = reduceRows(source, width);
  RgbaImage result{width, height, std::vector<std::uint8_t>(std::size_t(width) * height * 4, 0)};
  for (std::uint32_t y = 0; y < height; ++y) {
    const Span1D span = coverage(y, source.height, height);
    for (std::uint32_t x = 0; x < width; ++x) {
      double sum[4] = {0, 0, 0, 0};
      for (std::uint32_t i = span.first; i <= span.last; ++i) {
        const double* in = &rows[(std::size_t(i) * width + x) * 4];
        const double w = weightAt(span, i) * span.scale;
        for (int c = 0; c < 4; ++c) sum[c] += in[c] * w;
      }
      std::uint8_t* out = &result.pixels[(std::size_t(y) * width + x) * 4];
      // The cast cuts off the fraction, so adding 0.5 rounds to nearest: 127.6 becomes 128. The
      // cap keeps a sum at the top of the range within a byte.
      for (int c = 0; c < 4; ++c) out[c] = std::uint8_t(std::min(255.0, sum[c] + 0.5));
    }
  }
  return result;
}
