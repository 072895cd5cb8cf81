// Texture records: decoding with the size rules and the low-quality reduction, and the
// area-averaging reducer itself on small images whose pixels and sizes come from the input.

#include <algorithm>
#include <stdexcept>
#include <string>

#include "assets/assets.h"
#include "fuzz.h"
#include "platform/image.h"

namespace {

// A header of twenty bytes may declare 8192 x 8192 texels, which the decoder then fills from
// nothing: seconds per input under the sanitizers, and the fuzzer keeps such inputs. Above this
// many texels only the header is read; the size rules and the reduction are the same code below it.
constexpr std::uint64_t decodedTexelLimit = 1u << 20;

bool declaresHugeImage(std::span<const std::uint8_t> bytes) {
  std::uint32_t width = 0, height = 0;
  return imageProbe(bytes, width, height).code >= 0 && width <= 8192 && height <= 8192 &&
         std::uint64_t(width) * height > decodedTexelLimit;
}

void decode(std::span<const std::uint8_t> bytes, int quality) {
  if (declaresHugeImage(bytes)) return;
  try {
    const RgbaImage image = decodeTexture(bytes, quality);
    require(image.width >= 1 && image.width <= 8192 && image.height >= 1 && image.height <= 8192,
            "a decoded texture has a size inside the limits");
    require(quality != 0 || std::max(image.width, image.height) <= 1024, "low quality keeps 1024 texels a side");
    require(image.pixels.size() == std::size_t(image.width) * image.height * 4, "four bytes per pixel");
  } catch (const std::runtime_error& error) {
    require(oneOf(error.what(), {"Tamaño de textura comprimida fuera de rango", "Tamaño de textura fuera de rango",
                                 "Abrir textura del paquete (-1)", "Leer textura (-1)"}),
            "a texture fails only with its own messages");
  }
}

// Sizes from the first three bytes, then the pixels (repeated to fill the image).
void reduce(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < 4) return;
  RgbaImage source;
  source.width = 1 + bytes[0] % 48;
  source.height = 1 + bytes[1] % 48;
  const std::uint32_t width = 1 + bytes[2] % source.width, height = 1 + bytes[3] % source.height;
  const std::span<const std::uint8_t> pixels = bytes.subspan(4);
  source.pixels.resize(std::size_t(source.width) * source.height * 4);
  for (std::size_t i = 0; i < source.pixels.size(); ++i) source.pixels[i] = pixels.empty() ? 0 : pixels[i % pixels.size()];
  const RgbaImage reduced = imageReduce(source, width, height);
  require(reduced.width == width && reduced.height == height && reduced.pixels.size() == std::size_t(width) * height * 4,
          "the reduction has the asked size");
  for (int channel = 0; channel < 4; ++channel) {
    std::uint8_t low = 255, high = 0;
    for (std::size_t i = std::size_t(channel); i < source.pixels.size(); i += 4)
      low = std::min(low, source.pixels[i]), high = std::max(high, source.pixels[i]);
    for (std::size_t i = std::size_t(channel); i < reduced.pixels.size(); i += 4)
      require(reduced.pixels[i] >= low && reduced.pixels[i] <= high, "an average stays inside its sources' range");
  }
}

}  // namespace

// The first byte picks the path: the high bit the reducer, else bit 0 the quality of a decode.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::span<const std::uint8_t> rest(data + 1, size - 1);
  if (data[0] & 0x80) reduce(rest);
  else decode(rest, data[0] & 1);
  return 0;
}
