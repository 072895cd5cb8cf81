// The Radiance sky reader: header and resolution rules, run-length rows, texels, truncation.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include <stb_image.h>

#include "assets/assets.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Builds small Radiance files byte by byte and checks the texels or the exact error message that
// readRadiance gives for them. A file is a text header closed by a blank line, a resolution line,
// and then rows that each start with a four-byte marker followed by the red, green, blue and
// exponent channels, packed separately. The helpers join these parts with operator+, and failure
// turns a refusal into text. The last test compares a stored file with the PNG it was made from.
Bytes text(const std::string& s) { return Bytes(s.begin(), s.end()); }

// Takes the left side by value and appends to that copy, so shared pieces such as standardHeader
// stay unchanged through a chain of sums.
Bytes operator+(Bytes a, const Bytes& b) {
  for (std::uint8_t byte : b) a.push_back(byte);
  return a;
}

// The empty line at the end closes the header; the resolution line has to follow directly.
const Bytes standardHeader = text("#?RADIANCE\n# made by hand\nFORMAT=32-bit_rle_rgbe\nEXPOSURE=1.0\n\n");

// The marker is 2, 2 and then the width with its high byte first: 200 gives 0, 200 and 4096 gives
// 16, 0.
Bytes rowStart(std::uint32_t width) { return {2, 2, std::uint8_t(width >> 8), std::uint8_t(width & 0xFF)}; }

// One row whose four channels are each a single run of `value[c]` (widths up to 127).
Bytes uniformRow(std::uint32_t width, std::array<std::uint8_t, 4> value) {
  Bytes row = rowStart(width);
  for (std::uint8_t v : value) {
    // A count above 128 means a run of count minus 128 copies of the next byte, so width 8 is
    // written as 136. A width of 128 would no longer fit in the byte.
    row.push_back(std::uint8_t(128 + width));
    row.push_back(v);
  }
  return row;
}

Bytes image(std::uint32_t width, std::uint32_t height, std::array<std::uint8_t, 4> value) {
  Bytes out = standardHeader + text("-Y " + std::to_string(height) + " +X " + std::to_string(width) + "\n");
  for (std::uint32_t y = 0; y < height; ++y) out = out + uniformRow(width, value);
  return out;
}

// Returns "read" when the file is accepted, so a case that should fail but doesn't shows up as a
// plain text mismatch.
std::string failure(const Bytes& bytes) {
  try {
    readRadiance(bytes);
    return "read";
  } catch (const std::runtime_error& error) {
    return error.what();
  }
}

TEST(ReadRadiance, ConvertsTexelsByTheExponentRule) {
  Bytes bytes = standardHeader + text("-Y 4 +X 8\n");
  // Row 0 mixes literals: pixel 0 is (128, 64, 32, 129), pixel 1 has exponent 0.
  Bytes row = rowStart(8);
  // Count 2 announces two literal bytes, 128 and 200; count 134 then repeats 7 six times, which
  // fills the 8 pixels.
  row.insert(row.end(), {2, 128, 200, 128 + 6, 7});   // red
  row.insert(row.end(), {2, 64, 200, 128 + 6, 7});    // green
  row.insert(row.end(), {2, 32, 200, 128 + 6, 7});    // blue
  row.insert(row.end(), {2, 129, 0, 128 + 6, 136});   // exponent
  bytes = bytes + row + uniformRow(8, {1, 2, 3, 137}) + uniformRow(8, {0, 0, 0, 0}) + uniformRow(8, {255, 0, 9, 128});
  const HdrImage hdr = readRadiance(bytes);
  ASSERT_EQ(hdr.width, 8u);
  ASSERT_EQ(hdr.height, 4u);
  ASSERT_EQ(hdr.texels.size(), 32u);
  using T = std::array<float, 4>;
  // A channel is its byte times 2^(exponent - 136). With exponent 129 the factor is 1/128, so 128,
  // 64, 32 become 1, 0.5, 0.25.
  EXPECT_EQ(hdr.texels[0], (T{1.0f, 0.5f, 0.25f, 1}));
  // Exponent 0 means black, even though the three colour bytes are 200 here.
  EXPECT_EQ(hdr.texels[1], (T{0, 0, 0, 1}));
  EXPECT_EQ(hdr.texels[2], (T{7, 7, 7, 1}));
  // Row 1, pixel 5: exponent 137 doubles the bytes 1, 2, 3.
  EXPECT_EQ(hdr.texels[8 + 5], (T{2, 4, 6, 1}));
  EXPECT_EQ(hdr.texels[16], (T{0, 0, 0, 1}));
  // Last pixel of the last row: exponent 128 divides by 256.
  EXPECT_EQ(hdr.texels[31], (T{255.0f / 256, 0, 9.0f / 256, 1}));
}

TEST(ReadRadiance, CountsOf128AreLiteralsAnd129AreRuns) {
  const std::uint32_t width = 200;
  Bytes bytes = standardHeader + text("-Y 4 +X 200\n");
  // Red: 128 literals 0..127, a run of 129 (one byte 77), then 71 times 250; exponent 136 (f = 1).
  Bytes row = rowStart(width);
  // 128 is the largest literal count. Read as a run it would have length zero, so this value tests
  // which side of the boundary it falls on.
  row.push_back(128);
  for (int i = 0; i < 128; ++i) row.push_back(std::uint8_t(i));
  // 129 is the shortest run, one copy of 77, and 199 is a run of 71; with the literals that makes
  // 128 + 1 + 71 = 200.
  row.insert(row.end(), {129, 77, 128 + 71, 250});
  // A run covers at most 127 pixels, so 200 pixels take two runs of 100.
  row.insert(row.end(), {128 + 100, 0, 128 + 100, 0});      // green
  row.insert(row.end(), {128 + 100, 0, 128 + 100, 0});      // blue
  row.insert(row.end(), {128 + 100, 136, 128 + 100, 136});  // exponent
  for (int y = 0; y < 4; ++y) bytes = bytes + row;
  const HdrImage hdr = readRadiance(bytes);
  EXPECT_EQ(hdr.texels[0][0], 0.0f);
  EXPECT_EQ(hdr.texels[127][0], 127.0f);
  EXPECT_EQ(hdr.texels[128][0], 77.0f);
  EXPECT_EQ(hdr.texels[129][0], 250.0f);
  EXPECT_EQ(hdr.texels[199][0], 250.0f);
  // The same pixel in row 3 shows that each row starts exactly where the one before ended.
  EXPECT_EQ(hdr.texels[3 * 200 + 128][0], 77.0f);
}

TEST(ReadRadiance, HeaderRules) {
  const struct {
    std::string header;
    const char* expected;
  } cases[] = {
      {"", "Cabecera HDR del cielo inválida"},
      {"#?RGBE\nFORMAT=32-bit_rle_rgbe\n\n-Y 4 +X 8\n", "Cabecera HDR del cielo inválida"},
      {"#?RADIANCE\n# no format line\n\n-Y 4 +X 8\n", "Formato HDR del cielo inválido"},
      {"#?RADIANCE\nFORMAT=32-bit_rle_xyze\n\n-Y 4 +X 8\n", "Formato HDR del cielo inválido"},
      {"#?RADIANCE\n\nFORMAT=32-bit_rle_rgbe\n-Y 4 +X 8\n", "Formato HDR del cielo inválido"},
  };
  // In the last case the format line comes after the blank line, when the header is already over,
  // so it does not count.
  for (const auto& c : cases) EXPECT_EQ(failure(text(c.header) + uniformRow(8, {1, 1, 1, 128})), c.expected) << c.header;
  // Carriage returns stay part of lines: "\r" alone ends the header, the format line still counts.
  Bytes crlf = text("#?RADIANCE\r\nFORMAT=32-bit_rle_rgbe\r\n\r\n-Y 4 +X 8\r\n");
  // All four rows are needed, since missing rows would be reported as truncation.
  for (int y = 0; y < 4; ++y) crlf = crlf + uniformRow(8, {1, 1, 1, 128});
  EXPECT_EQ(readRadiance(crlf).width, 8u);
}

// Only the order -Y height +X width is accepted, with widths from 8 to 4096 and heights from 4 to
// 2048. The refused sizes lie just outside these limits.
TEST(ReadRadiance, ResolutionWordsAndLimits) {
  for (const char* line : {"+Y 4 +X 8", "-Y 4 -X 8", "+X 8 -Y 4", "-Y 4 +X 7", "-Y 3 +X 8", "-Y 2049 +X 8",
                           "-Y 4 +X 4097", "-Y four +X 8", "-Y 4", ""}) {
    // No row data follows, so the dimensions must be refused before any row is read, or the
    // message would be the one for truncation.
    EXPECT_EQ(failure(standardHeader + text(std::string(line) + "\n")), "Dimensiones HDR del cielo inválidas") << line;
  }
  EXPECT_EQ(readRadiance(image(8, 2048, {1, 1, 1, 128})).height, 2048u);
  // 4096 = 32 · 127 + 32: each channel is 32 runs of 127 and one of 32.
  Bytes wide = standardHeader + text("-Y 4 +X 4096\n");
  for (int y = 0; y < 4; ++y) {
    wide = wide + rowStart(4096);
    for (int c = 0; c < 4; ++c) {
      // 255 is the longest run, 127 pixels.
      for (int k = 0; k < 32; ++k) wide.insert(wide.end(), {255, 1});
      wide.insert(wide.end(), {128 + 32, 1});
    }
  }
  EXPECT_EQ(readRadiance(wide).width, 4096u);
}

TEST(ReadRadiance, RowAndDataFaults) {
  const Bytes head = standardHeader + text("-Y 4 +X 8\n");
  Bytes otherWidth = uniformRow(8, {1, 1, 1, 128});
  // Byte 3 is the low byte of the width in the marker: the row now claims 9 pixels in an image of
  // 8.
  otherWidth[3] = 9;
  // Two plain four-byte pixels without the 2, 2 marker; uncompressed rows are not accepted.
  const Bytes flat{10, 20, 30, 128, 10, 20, 30, 128};
  const Bytes zeroCount = rowStart(8) + Bytes{0, 5};
  const Bytes runTooLong = rowStart(8) + Bytes{128 + 9, 5};
  // The first packet fills 4 of the 8 pixels and the second brings 5 more. All its bytes are
  // present, so the fault is the overrun of the channel and not missing data.
  const Bytes literalTooLong = rowStart(8) + Bytes{4, 1, 2, 3, 4, 5, 1, 2, 3, 4, 5};
  EXPECT_EQ(failure(head + otherWidth), "Fila HDR del cielo inválida");
  EXPECT_EQ(failure(head + flat), "Fila HDR del cielo inválida");
  EXPECT_EQ(failure(head + zeroCount), "Datos HDR inválidos");
  EXPECT_EQ(failure(head + runTooLong), "Datos HDR inválidos");
  EXPECT_EQ(failure(head + literalTooLong), "Datos HDR inválidos");
}

TEST(ReadRadiance, EndOfDataInsideTheRowsIsTruncation) {
  const Bytes whole = image(8, 4, {1, 2, 3, 130});
  // A row of width 8 takes 12 bytes: the marker and four pairs of count and value. The cuts fall
  // before the first row, inside its marker, between a count and its value, and before the very
  // last byte.
  const std::size_t rowsStart = whole.size() - 4 * uniformRow(8, {1, 2, 3, 130}).size();
  for (std::size_t cut : {rowsStart, rowsStart + 2, rowsStart + 5, whole.size() - 1})
    EXPECT_EQ(failure(Bytes(whole.begin(), whole.begin() + std::ptrdiff_t(cut))), "Imagen HDR truncada") << cut;
}

TEST(ReadRadiance, EmptySkyRecordIsRefused) {
  EXPECT_THAT([] { decodeSky({}); },
              testing::ThrowsMessage<std::runtime_error>(testing::StrEq("Cielo HDR vacío")));
}

// A file that can't be opened gives an empty vector and no exception, which is why the test checks
// for emptiness first.
Bytes readFile(const std::string& name) {
  std::ifstream in(std::string(MQ_FIXTURES) + "/" + name, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// ImageMagick wrote this file from the PNG beside it; its texels are the PNG's values / 255.
TEST(ReadRadiance, ReadsAFileWrittenByImageMagick) {
  const Bytes hdrBytes = readFile("imagemagick-plasma.hdr"), pngBytes = readFile("imagemagick-plasma.png");
  ASSERT_FALSE(hdrBytes.empty());
  int w = 0, h = 0, channels = 0;
  // The final 3 makes stb_image deliver three channels whatever the PNG holds, so texel i starts
  // at byte 3 * i.
  stbi_uc* png = stbi_load_from_memory(pngBytes.data(), int(pngBytes.size()), &w, &h, &channels, 3);
  ASSERT_NE(png, nullptr);
  const HdrImage hdr = readRadiance(hdrBytes);
  ASSERT_EQ(hdr.width, std::uint32_t(w));
  ASSERT_EQ(hdr.height, std::uint32_t(h));
  for (std::size_t i = 0; i < hdr.texels.size(); ++i) {
    // The three channels share one exponent, chosen for the largest. Its byte is at least 128, so
    // one step is at most largest / 128: with a largest value of 0.5 the tolerance is about
    // 0.0039. The small constant covers black texels, where that term is zero.
    const float largest = std::max({hdr.texels[i][0], hdr.texels[i][1], hdr.texels[i][2]});
    for (int c = 0; c < 3; ++c)
      ASSERT_NEAR(hdr.texels[i][c], png[i * 3 + c] / 255.0f, largest / 128 + 1e-6f) << "texel " << i << " channel " << c;
    ASSERT_EQ(hdr.texels[i][3], 1.0f);
  }
  stbi_image_free(png);
}

}  // namespace
