// Draws the programs' icon (the harbour beacon: a lit lantern over dark water) and writes it as a
// Windows icon file with 16, 32, 48 and 256 pixel images, each an uncompressed 32-bit bitmap.
// Usage: mq_windows_icon <output .ico>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <vector>

namespace {

struct Colour {
  float r, g, b, a;
};

Colour mix(Colour under, Colour over, float amount) {
  const float t = std::clamp(amount, 0.0f, 1.0f) * over.a;
  return {under.r + (over.r - under.r) * t, under.g + (over.g - under.g) * t, under.b + (over.b - under.b) * t,
          under.a + (1 - under.a) * t};
}

// Coverage of a shape edge at signed distance d (pixels, negative inside), one pixel wide.
float cover(float d) { return std::clamp(0.5f - d, 0.0f, 1.0f); }

float roundedSquare(float x, float y, float half, float radius) {
  const float qx = std::fabs(x) - (half - radius), qy = std::fabs(y) - (half - radius);
  const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
  return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

// The colour at a point of the unit design square (-1..1, y down), `pixel` design units wide.
Colour shade(float x, float y, float pixel) {
  const Colour sea{0.04f, 0.16f, 0.27f, 1}, sky{0.10f, 0.33f, 0.47f, 1}, stone{0.93f, 0.90f, 0.82f, 1},
      lamp{1.0f, 0.78f, 0.25f, 1}, glow{1.0f, 0.85f, 0.45f, 1};
  Colour colour{0, 0, 0, 0};
  colour = mix(colour, y < 0.35f ? sky : sea, cover(roundedSquare(x, y, 0.94f, 0.22f) / pixel));
  colour = mix(colour, glow, 0.45f * cover((std::hypot(x, y + 0.45f) - 0.62f) / pixel) *
                                 std::clamp(1 - std::hypot(x, y + 0.45f) / 0.62f, 0.0f, 1.0f));
  // The tower narrows upwards from the quay to the lantern.
  const float towerHalf = 0.13f + (y + 0.2f) * 0.12f;
  const float tower = std::max({std::fabs(x) - towerHalf, -0.2f - y, y - 0.62f});
  colour = mix(colour, stone, cover(tower / pixel));
  const float band = std::max(std::fabs(x) - towerHalf, std::fabs(y - 0.22f) - 0.07f);
  colour = mix(colour, Colour{0.75f, 0.16f, 0.14f, 1}, cover(band / pixel));
  colour = mix(colour, lamp, cover((std::hypot(x, y + 0.42f) - 0.17f) / pixel));
  const float quay = std::max(std::fabs(x) - 0.62f, std::fabs(y - 0.7f) - 0.08f);
  colour = mix(colour, stone, cover(quay / pixel));
  return colour;
}

// One icon image: BITMAPINFOHEADER (height doubled for the mask), BGRA rows bottom-up, then the
// all-clear AND mask (rows padded to 4 bytes); the alpha channel carries the shape.
std::vector<std::uint8_t> iconImage(int size) {
  std::vector<std::uint8_t> out;
  auto put32 = [&](std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(std::uint8_t(value >> shift));
  };
  auto put16 = [&](std::uint16_t value) {
    out.push_back(std::uint8_t(value));
    out.push_back(std::uint8_t(value >> 8));
  };
  put32(40);
  put32(std::uint32_t(size));
  put32(std::uint32_t(size * 2));
  put16(1);
  put16(32);
  for (int i = 0; i < 6; ++i) put32(0);
  const float pixel = 2.0f / float(size);
  for (int row = size - 1; row >= 0; --row) {
    for (int column = 0; column < size; ++column) {
      const Colour c = shade(-1 + (float(column) + 0.5f) * pixel, -1 + (float(row) + 0.5f) * pixel, pixel);
      // Icons hold straight (not premultiplied) colour.
      auto byte = [](float v) { return std::uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
      out.push_back(byte(c.b));
      out.push_back(byte(c.g));
      out.push_back(byte(c.r));
      out.push_back(byte(c.a));
    }
  }
  const int maskRow = ((size + 31) / 32) * 4;
  out.insert(out.end(), std::size_t(maskRow * size), 0);
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: mq_windows_icon <output .ico>\n");
    return 2;
  }
  const int sizes[] = {16, 32, 48, 256};
  std::vector<std::vector<std::uint8_t>> images;
  for (int size : sizes) images.push_back(iconImage(size));
  std::vector<std::uint8_t> file = {0, 0, 1, 0, std::uint8_t(images.size()), 0};
  std::uint32_t offset = std::uint32_t(6 + 16 * images.size());
  for (std::size_t i = 0; i < images.size(); ++i) {
    const std::uint8_t side = sizes[i] >= 256 ? 0 : std::uint8_t(sizes[i]);  // 0 means 256
    const std::uint32_t bytes = std::uint32_t(images[i].size());
    const std::uint8_t entry[16] = {side, side, 0, 0, 1, 0, 32, 0,
                                    std::uint8_t(bytes), std::uint8_t(bytes >> 8), std::uint8_t(bytes >> 16), std::uint8_t(bytes >> 24),
                                    std::uint8_t(offset), std::uint8_t(offset >> 8), std::uint8_t(offset >> 16), std::uint8_t(offset >> 24)};
    file.insert(file.end(), entry, entry + 16);
    offset += bytes;
  }
  for (const auto& image : images) file.insert(file.end(), image.begin(), image.end());
  std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
  if (!out) {
    std::fprintf(stderr, "cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
