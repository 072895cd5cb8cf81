// PNG writing: adaptive row filters (none, sub, up, average, Paeth) and zlib's deflate.

#include <zlib.h>

#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "common.h"

namespace gen {

namespace {

// Builds a whole PNG byte stream in memory and writes it to disk. pngBytes packs the picture's
// RGBA into three or four bytes per pixel and passes each row, with the unfiltered row above it,
// through filterRow. The joined rows are then deflated as one stream and wrapped in chunks. A
// failed deflate or file write ends in std::runtime_error.
void appendU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(std::uint8_t(v >> shift));
}

void appendChunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data) {
  appendU32(out, std::uint32_t(data.size()));
  const std::size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  // The checksum covers the type and the data but not the length, so start is taken after the
  // length has been appended.
  appendU32(out, std::uint32_t(crc32(0, out.data() + start, uInt(out.size() - start))));
}

std::uint8_t paeth(int a, int b, int c) {
  const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  // Ties must fall to a, then b, then c, because a decoder repeats the same choice. With a = 10, b
  // = 20, c = 15, p is 15 and c wins at distance 0.
  return std::uint8_t(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

// Filters one row with each method and keeps the one with the smallest sum of signed bytes.
void filterRow(const std::uint8_t* row, const std::uint8_t* above, std::size_t length, int bpp,
               std::vector<std::uint8_t>& out) {
  std::vector<std::uint8_t> best, trial(length);
  long bestScore = -1;
  for (std::uint8_t method = 0; method < 5; ++method) {
    long score = 0;
    for (std::size_t i = 0; i < length; ++i) {
      // Neighbours outside the picture count as zero. They are read from the unfiltered rows,
      // which a decoder has rebuilt by then.
      const int a = i >= std::size_t(bpp) ? row[i - bpp] : 0, b = above ? above[i] : 0;
      const int c = above && i >= std::size_t(bpp) ? above[i - bpp] : 0;
      const int predictor = method == 0 ? 0 : method == 1 ? a : method == 2 ? b : method == 3 ? (a + b) / 2 : paeth(a, b, c);
      trial[i] = std::uint8_t(row[i] - predictor);
      // Residuals wrap modulo 256, so 250 stands for -6 and costs 6.
      score += std::abs(int(std::int8_t(trial[i])));
    }
    // The strict comparison keeps the lowest-numbered method on a tie; the negative start value
    // lets method 0 in.
    if (bestScore < 0 || score < bestScore) {
      bestScore = score;
      best = trial;
      // The method number leads the row, so each row takes length + 1 bytes in the stream.
      best.insert(best.begin(), method);
    }
  }
  out.insert(out.end(), best.begin(), best.end());
}

}  // namespace

std::vector<std::uint8_t> pngBytes(const Picture& picture, bool alpha) {
  const int bpp = alpha ? 4 : 3;
  const std::size_t length = std::size_t(picture.width) * bpp;
  std::vector<std::uint8_t> raw, rows(length * picture.height);
  for (std::size_t i = 0, n = std::size_t(picture.width) * picture.height; i < n; ++i)
    for (int c = 0; c < bpp; ++c) rows[i * bpp + c] = picture.rgba[i * 4 + c];
  for (int y = 0; y < picture.height; ++y)
    filterRow(&rows[y * length], y ? &rows[(y - 1) * length] : nullptr, length, bpp, raw);
  // compressBound gives the worst case; compress2 then overwrites packedSize with the real length,
  // hence the resize below.
  uLongf packedSize = compressBound(uLong(raw.size()));
  std::vector<std::uint8_t> packed(packedSize);
  if (compress2(packed.data(), &packedSize, raw.data(), uLong(raw.size()), 6) != Z_OK)
    throw std::runtime_error("deflate failed");
  packed.resize(packedSize);
  std::vector<std::uint8_t> header;
  appendU32(header, std::uint32_t(picture.width));
  appendU32(header, std::uint32_t(picture.height));
  // Eight bits per channel, colour type 6 (RGBA) or 2 (RGB), then standard compression, standard
  // filtering and no interlacing.
  header.insert(header.end(), {8, std::uint8_t(alpha ? 6 : 2), 0, 0, 0});
  std::vector<std::uint8_t> file{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  appendChunk(file, "IHDR", header);
  appendChunk(file, "IDAT", packed);
  appendChunk(file, "IEND", {});
  return file;
}

void writeBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

void writePng(const std::filesystem::path& path, const Picture& picture, bool alpha) {
  writeBytes(path, pngBytes(picture, alpha));
}

}  // namespace gen
