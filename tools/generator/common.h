#pragma once
// Shared pieces of the asset generator: maths, hashing, tileable noise, images and their files.
// Everything is deterministic: the same program writes the same bytes on every run.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace gen {

inline constexpr float pi = 3.14159265358979f;

inline float clamp01(float x) { return std::clamp(x, 0.0f, 1.0f); }
inline float lerp(float a, float b, float t) { return a + (b - a) * t; }
inline float smoothstep(float e0, float e1, float x) {
  const float t = clamp01((x - e0) / (e1 - e0));
  return t * t * (3 - 2 * t);
}

struct Rgb {
  float r = 0, g = 0, b = 0;
};
inline Rgb operator+(Rgb a, Rgb b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
inline Rgb operator*(Rgb a, float k) { return {a.r * k, a.g * k, a.b * k}; }
inline Rgb operator*(Rgb a, Rgb b) { return {a.r * b.r, a.g * b.g, a.b * b.b}; }
inline Rgb mix(Rgb a, Rgb b, float t) { return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t)}; }
// A colour from 0xRRGGBB in display (sRGB) values 0..1.
inline Rgb hexColor(std::uint32_t rgb) {
  return {float(rgb >> 16 & 255) / 255, float(rgb >> 8 & 255) / 255, float(rgb & 255) / 255};
}

// Integer hash to 0..1 of up to three lattice coordinates and a seed.
inline std::uint32_t hashBits(std::int32_t x, std::int32_t y, std::uint32_t seed, std::int32_t z = 0) {
  std::uint32_t h = std::uint32_t(x) * 0x8da6b343u ^ std::uint32_t(y) * 0xd8163841u ^ std::uint32_t(z) * 0xcb1ab31fu ^
                    seed * 0x9e3779b9u;
  h ^= h >> 16;
  h *= 0x7feb352du;
  h ^= h >> 15;
  h *= 0x846ca68bu;
  h ^= h >> 16;
  return h;
}
inline float hash01(std::int32_t x, std::int32_t y, std::uint32_t seed, std::int32_t z = 0) {
  return float(hashBits(x, y, seed, z) >> 8) / 16777216.0f;
}

// Value noise on a lattice that repeats every `period` cells in x and y (coordinates in cells).
float tileNoise(float x, float y, int period, std::uint32_t seed);
// Fractal sum of tileNoise: `octaves` layers, each twice the frequency (so the period holds).
float tileFbm(float x, float y, int period, int octaves, std::uint32_t seed, float gain = 0.5f);

// Nearest and second-nearest feature point of a tileable jittered grid (coordinates in cells).
struct Cell {
  float f1 = 0, f2 = 0;  // distances in cells
  std::uint32_t id = 0;  // hash of the nearest point's cell
};
Cell tileCells(float x, float y, int period, std::uint32_t seed, float jitter = 0.9f);

// A square, tiling scalar field (heights, masks) of size × size samples.
struct Field {
  int size = 0;
  std::vector<float> v;
  explicit Field(int n) : size(n), v(std::size_t(n) * n, 0.0f) {}
  float& at(int x, int y) { return v[std::size_t((y % size + size) % size) * size + (x % size + size) % size]; }
  float at(int x, int y) const { return v[std::size_t((y % size + size) % size) * size + (x % size + size) % size]; }
};

// 8-bit RGBA pixels, rows top-down.
struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;
  Picture(int w, int h) : width(w), height(h), rgba(std::size_t(w) * h * 4, 255) {}
  void set(int x, int y, Rgb c, float alpha = 1);
  Rgb get(int x, int y) const;
};

// A grey picture of a 0..1 mask.
Picture maskPicture(const Field& mask);
// Tangent-space normal map of a height field (heights in texels of relief, +v is down the rows).
Picture normalPicture(const Field& height, float strength);

// PNG files (RGBA, or RGB when `alpha` is false), compressed with zlib.
std::vector<std::uint8_t> pngBytes(const Picture& picture, bool alpha);
void writePng(const std::filesystem::path& path, const Picture& picture, bool alpha);
void writeBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);

}  // namespace gen
