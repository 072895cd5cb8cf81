// Noise, pictures and normal maps of the asset generator.

#include "common.h"

namespace gen {

namespace {

// The quintic has zero slope and zero curvature at 0 and 1, so neighbouring noise cells join
// without a crease.
float fade(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }

// In C++ -1 % 8 is -1; adding the period and reducing again gives 7. The period must be positive.
int wrap(int i, int period) { return (i % period + period) % period; }

}  // namespace

float tileNoise(float x, float y, int period, std::uint32_t seed) {
  const float fx = std::floor(x), fy = std::floor(y);
  const int ix = int(fx), iy = int(fy);
  const float tx = fade(x - fx), ty = fade(y - fy);
  // With period 8, cell 7 blends corners 7 and 0, which is what makes the right edge meet the
  // left.
  const int x0 = wrap(ix, period), x1 = wrap(ix + 1, period), y0 = wrap(iy, period), y1 = wrap(iy + 1, period);
  const float a = hash01(x0, y0, seed), b = hash01(x1, y0, seed), c = hash01(x0, y1, seed), d = hash01(x1, y1, seed);
  return lerp(lerp(a, b, tx), lerp(c, d, tx), ty);
}

float tileFbm(float x, float y, int period, int octaves, std::uint32_t seed, float gain) {
  float sum = 0, amplitude = 1, total = 0;
  for (int o = 0; o < octaves; ++o) {
    // A seed of its own keeps a layer from repeating the lattice values of the one before.
    sum += tileNoise(x, y, period, seed + std::uint32_t(o) * 131u) * amplitude;
    total += amplitude;
    amplitude *= gain;
    x *= 2;
    y *= 2;
    period *= 2;
  }
  // Brings the sum back to 0..1: three octaves at gain 0.5 weigh 1.75 in total. At least one
  // octave is needed, or this divides zero by zero.
  return sum / total;
}

Cell tileCells(float x, float y, int period, std::uint32_t seed, float jitter) {
  const int ix = int(std::floor(x)), iy = int(std::floor(y));
  Cell best{1e9f, 1e9f, 0};
  // A jittered point next door can be nearer than the one in the sample's own cell, so the
  // neighbours are searched too.
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      const int cx = ix + dx, cy = iy + dy;
      // The hash takes the wrapped cell but the position below keeps the unwrapped one, so
      // distances stay right across the seam.
      const int wx = wrap(cx, period), wy = wrap(cy, period);
      const float px = cx + 0.5f + (hash01(wx, wy, seed, 1) - 0.5f) * jitter;
      const float py = cy + 0.5f + (hash01(wx, wy, seed, 2) - 0.5f) * jitter;
      const float d = std::hypot(x - px, y - py);
      if (d < best.f1) {
        // The former nearest point becomes the second nearest, so this must happen before f1 is
        // overwritten.
        best.f2 = best.f1;
        best.f1 = d;
        best.id = hashBits(wx, wy, seed, 3);
      } else if (d < best.f2) {
        best.f2 = d;
      }
    }
  return best;
}

void Picture::set(int x, int y, Rgb c, float alpha) {
  // Unlike Field::at, coordinates don't wrap here: x and y must lie inside the picture.
  std::uint8_t* p = &rgba[(std::size_t(y) * width + x) * 4];
  // Adding 0.5 rounds to nearest, since the cast truncates: 0.5 becomes 128.
  p[0] = std::uint8_t(clamp01(c.r) * 255 + 0.5f);
  p[1] = std::uint8_t(clamp01(c.g) * 255 + 0.5f);
  p[2] = std::uint8_t(clamp01(c.b) * 255 + 0.5f);
  p[3] = std::uint8_t(clamp01(alpha) * 255 + 0.5f);
}

Rgb Picture::get(int x, int y) const {
  const std::uint8_t* p = &rgba[(std::size_t(y) * width + x) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f};
}

Picture maskPicture(const Field& mask) {
  Picture p(mask.size, mask.size);
  for (int y = 0; y < mask.size; ++y)
    for (int x = 0; x < mask.size; ++x) {
      const float m = mask.at(x, y);
      p.set(x, y, {m, m, m});
    }
  return p;
}

Picture normalPicture(const Field& height, float strength) {
  Picture p(height.size, height.size);
  for (int y = 0; y < height.size; ++y)
    for (int x = 0; x < height.size; ++x) {
      // Central difference over two texels, hence the half. Field::at wraps, so border texels read
      // the opposite edge and the map tiles.
      const float du = (height.at(x + 1, y) - height.at(x - 1, y)) * 0.5f * strength;
      const float dv = (height.at(x, y + 1) - height.at(x, y - 1)) * 0.5f * strength;
      const float inv = 1 / std::sqrt(du * du + dv * dv + 1);
      // Packs the unit normal (-du, -dv, 1) from -1..1 into 0..1: flat ground gives bytes 128,
      // 128, 255.
      p.set(x, y, {0.5f - 0.5f * du * inv, 0.5f - 0.5f * dv * inv, 0.5f + 0.5f * inv});
    }
  return p;
}

}  // namespace gen
