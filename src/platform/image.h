#pragma once
// Decoding of compressed images (PNG and the other common formats) and their reduction.

#include <cstdint>
#include <span>
#include <vector>

// 8-bit RGBA pixels, red first, rows top-down with a pitch of width · 4 bytes.
struct RgbaImage {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::vector<std::uint8_t> pixels;
};

// Outcome of an imaging call: code 0 on success, else a negative code and the step that failed.
struct ImageStatus {
  int code = 0;
  const char* step = "";
};

// Reads only the header: the pixel size of the image in `bytes`.
ImageStatus imageProbe(std::span<const std::uint8_t> bytes, std::uint32_t& width, std::uint32_t& height);

// Decodes the whole image into `image` as 8-bit RGBA.
ImageStatus imageDecode(std::span<const std::uint8_t> bytes, RgbaImage& image);

// Scales `source` down (or to the same size) to width × height by averaging the covered area of
// every source pixel; both sizes must be at least 1. Where the system's scaler does the work
// (Windows), its failure raises the start-up error "Reducir textura (code)" or its other step.
RgbaImage imageReduce(const RgbaImage& source, std::uint32_t width, std::uint32_t height);
