// An overcast evening over the harbour: low sun over the water, a broken cloud deck lit from
// below, hills and the far coast on the horizon, the sea under it.

#include <fstream>
#include <stdexcept>

#include "sky.h"

namespace gen {

namespace {

// Paints an equirectangular sky in linear radiance, one texel at a time, and encodes it as a
// Radiance file. makeSky samples skyTexel at texel centres; skyTexel turns u and v into a
// direction, returns sea colour below the horizon, and otherwise lays clouds over sky and
// sunlight, with the land silhouette last. The clamped cosine of the angle to the sun, toward, is
// shared by the sky, sunlight and cloud layers so that their warm sides agree. writeRadiance
// converts each row to RGBE and run-length codes its four channels separately.
struct Direction {
  float x, y, z;
};

// The game reads u = frac(0.145 + atan2(z, x) / 2π) and v = 0.5 − asin(y) / π.
constexpr float sunAzimuth = 0.22f, sunElevation = 0.085f;
// This has unit length, so its dot product with a unit view direction is the cosine of the angle
// between them.
const Direction sun{std::cos(sunElevation) * std::cos(sunAzimuth), std::sin(sunElevation),
                    std::cos(sunElevation) * std::sin(sunAzimuth)};

// The offset centres the origin in the 4096-unit tile. The widest use, in sea, reaches about 3660
// in x and 4048 in y, so the pattern does not repeat within the panorama.
float noise2(float x, float y, int octaves, std::uint32_t seed) { return tileFbm(x + 2048, y + 2048, 4096, octaves, seed); }

Rgb clearSky(const Direction& d, float toward) {
  const float up = std::max(0.0f, d.y);
  const Rgb zenith{0.16f, 0.22f, 0.34f}, coolHorizon{0.52f, 0.55f, 0.6f}, warmHorizon{1.15f, 0.72f, 0.42f};
  const Rgb horizon = mix(coolHorizon, warmHorizon, std::pow(toward, 3.0f));
  return mix(horizon, zenith, std::pow(up, 0.45f));
}

Rgb sunLight(float toward) {
  // As cosines these limits mean a full disc within about 0.31 degrees of the sun's centre, fading
  // out by about 0.44.
  const float disc = smoothstep(0.99997f, 0.999985f, toward);
  return Rgb{1.0f, 0.78f, 0.52f} * (0.9f * std::pow(toward, 12.0f) + 5.0f * std::pow(toward, 300.0f) + 9000.0f * disc);
}

// The cloud deck, projected on a plane above the harbour; returns cover 0..1 and its colour.
float clouds(const Direction& d, float toward, Rgb& colour) {
  // The 0.06 keeps the divisor above zero at the horizon, where the projection stretches by at
  // most about 16.7. This relies on d.y not being negative.
  const float px = d.x / (d.y + 0.06f), pz = d.z / (d.y + 0.06f);
  const float warpX = noise2(px * 0.6f, pz * 0.6f, 3, 71) * 1.2f, warpZ = noise2(px * 0.6f, pz * 0.6f, 3, 72) * 1.2f;
  const float density = noise2(px * 1.3f + warpX, pz * 1.3f + warpZ, 6, 73);
  // The second factor fades the deck out towards the horizon, where the projection squeezes the
  // noise hardest.
  const float cover = smoothstep(0.38f, 0.62f, density) * smoothstep(0.0f, 0.06f, d.y);
  const float thick = smoothstep(0.5f, 0.8f, density);
  const Rgb belly{0.20f, 0.21f, 0.25f}, lit{1.6f, 1.05f, 0.66f};
  const float rim = (1 - thick) * std::pow(toward, 6.0f);
  colour = mix(Rgb{0.42f, 0.43f, 0.48f}, belly, thick) + lit * (rim * 1.4f + 0.25f * std::pow(toward, 2.0f));
  return cover;
}

// Height (radians above the horizon) of the hills and the far coast away from the open sea.
float skyline(float azimuth) {
  // The remainder wraps the azimuth to -π..π. Without it the right edge of the panorama, near
  // 5.37, would count as land while the left edge, near -0.91, is almost open sea, and a seam
  // would show.
  const float land = smoothstep(0.9f, 1.5f, std::abs(std::remainder(azimuth, 2 * pi)));
  // One turn spans 64 units, the period of the hill noise, and 1024 after the factor 16 below, so
  // both patterns join up across the seam.
  const float a = azimuth / (2 * pi) * 64;
  const float hills = 0.012f + 0.05f * tileFbm(a, 0.5f, 64, 5, 74);
  const float buildings = 0.006f * smoothstep(0.55f, 0.6f, tileNoise(a * 16, 3.5f, 1024, 75));
  return land * (hills + buildings) + (1 - land) * 0.0015f;
}

Rgb sea(const Direction& d, float azimuth, const Rgb& horizon) {
  const float depth = -d.y;
  const Rgb water{0.035f, 0.055f, 0.07f};
  // Reflection is complete at the horizon, where depth is 0, and drops to 0.02 looking straight
  // down.
  const float fresnel = 0.02f + 0.98f * std::pow(1 - depth, 5.0f);
  const float ripple = noise2(azimuth * 300, depth * 2000, 3, 76);
  // The glitter column is a Gaussian around the sun's azimuth, 0.04 radians wide at the horizon
  // and widening with depth.
  const float column = std::exp(-std::pow(std::remainder(azimuth - sunAzimuth, 2 * pi) / (0.04f + 0.5f * depth), 2.0f));
  const float glitter = column * std::exp(-depth / 0.12f) * smoothstep(0.55f, 0.8f, ripple) * 40;
  return mix(water, horizon, fresnel * 0.8f) + Rgb{1.0f, 0.75f, 0.5f} * glitter;
}

Rgb skyTexel(float u, float v) {
  const float azimuth = (u - 0.145f) * 2 * pi, elevation = (0.5f - v) * pi;
  const Direction d{std::cos(elevation) * std::cos(azimuth), std::sin(elevation), std::cos(elevation) * std::sin(azimuth)};
  const float toward = std::max(0.0f, d.x * sun.x + d.y * sun.y + d.z * sun.z);
  const Rgb open = clearSky(d, toward);
  // This return also keeps negative d.y out of clouds. Here open is the plain horizon colour,
  // since clearSky clamps the height to zero, and it serves as the reflection.
  if (elevation < 0) return sea(d, azimuth, open);
  Rgb cloudColour;
  const float cover = clouds(d, toward, cloudColour);
  // Cover dims sunlight twice, by the factor and by the mix: at cover 0.5 about 0.515 × 0.5 = 0.26
  // of it remains.
  Rgb colour = mix(open + sunLight(toward) * (1 - cover * 0.97f), cloudColour, cover);
  const float ridge = skyline(azimuth);
  if (elevation < ridge) {
    // Right under the ridge line the land keeps 30 percent of the sky colour; 0.07 radians lower
    // it has reached its darkest tone.
    const float haze = smoothstep(0.0f, 0.07f, ridge - elevation);
    colour = mix(mix(open, Rgb{0.09f, 0.1f, 0.12f}, 0.7f), Rgb{0.05f, 0.055f, 0.07f}, haze);
  }
  return colour;
}

void appendChannel(std::vector<std::uint8_t>& out, const std::vector<std::uint8_t>& channel) {
  std::size_t i = 0;
  const std::size_t n = channel.size();
  while (i < n) {
    std::size_t run = 1;
    while (i + run < n && run < 127 && channel[i + run] == channel[i]) ++run;
    if (run >= 4) {
      // A count byte above 128 marks a run, which is why runs stop at 127: five bytes of 9 become
      // 133, 9.
      out.push_back(std::uint8_t(128 + run));
      out.push_back(channel[i]);
      i += run;
      continue;
    }
    // Literals up to the next run of four or 128 bytes.
    std::size_t end = i;
    // No run of four starts at i, or the branch above would have taken it, so at least one byte is
    // consumed. The count is therefore 1 to 128 and the outer loop always advances.
    while (end < n && end - i < 128) {
      if (end + 3 < n && channel[end] == channel[end + 1] && channel[end] == channel[end + 2] && channel[end] == channel[end + 3])
        break;
      ++end;
    }
    out.push_back(std::uint8_t(end - i));
    out.insert(out.end(), channel.begin() + std::ptrdiff_t(i), channel.begin() + std::ptrdiff_t(end));
    i = end;
  }
}

std::array<std::uint8_t, 4> rgbe(const Rgb& c) {
  const float largest = std::max({c.r, c.g, c.b});
  // An exponent byte of zero means black, and the early return avoids dividing by zero below.
  if (largest < 1e-32f) return {0, 0, 0, 0};
  int exponent = 0;
  // frexp yields a fraction in 0.5..1, so the largest channel lands in 128..255. For 1.6 it gives
  // 0.8 and exponent 1, a scale of 128, and bytes 204 and 129.
  const float mantissa = std::frexp(largest, &exponent) * 256 / largest;
  return {std::uint8_t(c.r * mantissa), std::uint8_t(c.g * mantissa), std::uint8_t(c.b * mantissa), std::uint8_t(exponent + 128)};
}

}  // namespace

HdrPicture makeSky(int width, int height) {
  HdrPicture sky{width, height, std::vector<Rgb>(std::size_t(width) * height)};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) sky.texels[std::size_t(y) * width + x] = skyTexel((x + 0.5f) / width, (y + 0.5f) / height);
  return sky;
}

void writeRadiance(const std::filesystem::path& path, const HdrPicture& sky) {
  const std::string header = "#?RADIANCE\n# Duv Izezuze harbour, evening overcast\nFORMAT=32-bit_rle_rgbe\n\n-Y " +
                             std::to_string(sky.height) + " +X " + std::to_string(sky.width) + "\n";
  std::vector<std::uint8_t> out(header.begin(), header.end());
  std::array<std::vector<std::uint8_t>, 4> channels;
  for (auto& c : channels) c.resize(std::size_t(sky.width));
  for (int y = 0; y < sky.height; ++y) {
    for (int x = 0; x < sky.width; ++x) {
      const auto bytes = rgbe(sky.texels[std::size_t(y) * sky.width + x]);
      for (int c = 0; c < 4; ++c) channels[c][std::size_t(x)] = bytes[c];
    }
    // Two bytes of 2 and the big-endian width announce a new-style row. The format allows this
    // form for widths of 8 to 32767 only.
    out.insert(out.end(), {2, 2, std::uint8_t(sky.width >> 8), std::uint8_t(sky.width & 255)});
    for (const auto& c : channels) appendChannel(out, c);
  }
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(out.data()), std::streamsize(out.size()));
  if (!file) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace gen
