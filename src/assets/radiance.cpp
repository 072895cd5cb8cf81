// The Radiance RGBE reader for the sky panorama: new-style run-length rows only.

#include <cmath>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "assets/assets.h"

namespace {

// Decodes the sky's bytes into float texels in a single forward pass. One Reader is shared by
// every step, so the order is fixed: header lines up to a blank one, the resolution line, then the
// rows from top to bottom. Each row is unpacked into a reused byte buffer and converted to floats
// before the next is read. Bad or short data ends in an exception, so no partial image is
// returned.
[[noreturn]] void fail(const char* text) { throw std::runtime_error(text); }

[[noreturn]] void truncated() { fail("Imagen HDR truncada"); }

// A cursor over the record bytes.
struct Reader {
  std::span<const std::uint8_t> bytes;
  std::size_t position = 0;

  // The next line without its line feed (a carriage return stays), or nothing at the end.
  std::optional<std::string> line() {
    // Nothing means the end of the data, while a blank line gives an empty string; readHeader
    // stops at either.
    if (position >= bytes.size()) return std::nullopt;
    std::string text;
    while (position < bytes.size() && bytes[position] != '\n') text.push_back(char(bytes[position++]));
    if (position < bytes.size()) ++position;
    return text;
  }

  std::uint8_t byte() {
    if (position >= bytes.size()) truncated();
    return bytes[position++];
  }
};

void readHeader(Reader& reader) {
  const std::optional<std::string> first = reader.line();
  if (!first || !first->starts_with("#?RADIANCE")) fail("Cabecera HDR del cielo inválida");
  bool formatFound = false;
  while (std::optional<std::string> line = reader.line()) {
    // With CR LF line ends, a blank line still holds its carriage return.
    if (line->empty() || *line == "\r") break;
    if (line->starts_with("FORMAT=32-bit_rle_rgbe")) formatFound = true;
  }
  if (!formatFound) fail("Formato HDR del cielo inválido");
}

void readResolution(Reader& reader, HdrImage& image) {
  const std::optional<std::string> line = reader.line();
  // A missing line becomes empty text, so the extraction below fails and gives the same message as
  // a malformed line.
  std::istringstream tokens(line.value_or(""));
  std::string rows, columns;
  long long height = 0, width = 0;
  if (!(tokens >> rows >> height >> columns >> width) || rows != "-Y" || columns != "+X" || width < 8 ||
      width > 4096 || height < 4 || height > 2048)
    fail("Dimensiones HDR del cielo inválidas");
  image.width = std::uint32_t(width);
  image.height = std::uint32_t(height);
}

// One channel of one row: runs (count above 128) and literals, never past the row's end.
// `channel` points at the channel's byte of the row's first pixel (4 bytes per pixel).
void readChannel(Reader& reader, std::uint8_t* channel, std::size_t width) {
  std::size_t x = 0;
  while (x < width) {
    const std::uint8_t count = reader.byte();
    if (count == 0) fail("Datos HDR inválidos");
    const bool run = count > 128;
    // A count of 131 repeats the next byte 3 times; a count of 3, or any up to 128, copies that
    // many separate bytes.
    const std::size_t length = run ? count - 128u : count;
    // x never exceeds width here, so the subtraction cannot wrap and no write leaves the row.
    if (length > width - x) fail("Datos HDR inválidos");
    const std::uint8_t repeated = run ? reader.byte() : 0;
    for (std::size_t i = 0; i < length; ++i, ++x) channel[x * 4] = run ? repeated : reader.byte();
  }
}

void readRow(Reader& reader, std::uint32_t width, std::vector<std::uint8_t>& rgbe) {
  // Each row starts with 2, 2 and its width, high byte first: 1024 is stored as 4, 0.
  const std::uint8_t a = reader.byte(), b = reader.byte(), high = reader.byte(), low = reader.byte();
  if (a != 2 || b != 2 || (std::uint32_t(high) << 8 | low) != width) fail("Fila HDR del cielo inválida");
  // The row holds its four channels one after another; they are interleaved here, and each fills
  // the full width, so nothing of the previous row remains.
  for (std::size_t channel = 0; channel < 4; ++channel)
    readChannel(reader, rgbe.data() + channel, width);
}

std::array<float, 4> texel(const std::uint8_t* rgbe) {
  if (rgbe[3] == 0) return {0, 0, 0, 1};
  // The exponent's bias is 128, and 8 more divides the mantissa by 256: bytes 128, 64, 32 with
  // exponent 129 give f = 1/128, hence 1, 0.5 and 0.25.
  const float f = std::ldexp(1.0f, int(rgbe[3]) - 136);
  return {rgbe[0] * f, rgbe[1] * f, rgbe[2] * f, 1};
}

}  // namespace

HdrImage readRadiance(std::span<const std::uint8_t> bytes) {
  Reader reader{bytes};
  readHeader(reader);
  HdrImage image;
  readResolution(reader, image);
  image.texels.reserve(std::size_t(image.width) * image.height);
  std::vector<std::uint8_t> rgbe(std::size_t(image.width) * 4);
  for (std::uint32_t y = 0; y < image.height; ++y) {
    readRow(reader, image.width, rgbe);
    for (std::uint32_t x = 0; x < image.width; ++x) image.texels.push_back(texel(&rgbe[x * 4]));
  }
  return image;
}

HdrImage decodeSky(std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) fail("Cielo HDR vacío");
  return readRadiance(bytes);
}
