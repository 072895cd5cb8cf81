// The program's icon: Duv Izezuze's harbour beacon at dusk, its lamp throwing two beams over the
// water, on a rounded tile. Every layer is a shape in unit coordinates (u right, v down), sampled
// several times per pixel, so each size is drawn sharp rather than scaled from another.

#include "icon.h"

namespace gen {

namespace {

constexpr float horizon = 0.68f;
constexpr float towerX = 0.33f;  // the beacon's axis
constexpr float lampV = 0.265f;  // the centre of its lamp room

// Which details a size can show: fine ones would only turn into noise at small sizes.
struct Detail {
  bool stripes, skyline, windows, rim;
};

Detail detailFor(int size) { return {size >= 24, size >= 32, size >= 64, size >= 32}; }

void paint(Rgb& colour, Rgb layer, float alpha) { colour = mix(colour, layer, clamp01(alpha)); }

bool inBox(float u, float v, float left, float top, float right, float bottom) {
  return u >= left && u < right && v >= top && v < bottom;
}

// Signed distance to a rounded square centred in the unit square (negative inside).
float roundedSquareDistance(float u, float v, float halfSide, float radius) {
  const float dx = std::max(std::abs(u - 0.5f) - (halfSide - radius), 0.0f);
  const float dy = std::max(std::abs(v - 0.5f) - (halfSide - radius), 0.0f);
  return std::hypot(dx, dy) - radius;
}

void skyAndSun(Rgb& colour, float u, float v) {
  const float t = clamp01(v / horizon);
  colour = mix(hexColor(0x101F2D), hexColor(0x7F4B53), std::pow(t, 1.4f));
  const float glow = 1 - std::hypot(u - 0.70f, (v - 0.64f) * 1.1f) / 0.40f;
  if (glow > 0) paint(colour, hexColor(0xF38567), 0.85f * glow * glow);
  if (std::hypot(u - 0.70f, v - (horizon - 0.035f)) < 0.075f) colour = hexColor(0xF9C27E);
}

// Distant towers along the horizon behind the beacon, some with lit windows.
void skyline(Rgb& colour, float u, float v, const Detail& detail) {
  if (!detail.skyline || u < 0.46f || v >= horizon) return;
  const int column = int((u - 0.46f) / 0.055f);
  const float height = 0.025f + 0.075f * hash01(column, 0, 0x1C0Eu);
  if (v < horizon - height) return;
  colour = hexColor(0x2B2A3C);
  if (!detail.windows) return;
  const float x = std::fmod(u - 0.46f, 0.055f) / 0.055f, y = std::fmod(horizon - v, 0.022f) / 0.022f;
  const int row = int((horizon - v) / 0.022f);
  if (x > 0.2f && x < 0.45f && y > 0.35f && y < 0.75f && hash01(column, row, 0x1C0Fu) < 0.45f)
    colour = hexColor(0xC9916A);
}

// The harbour water, with the sun's and the lamp's reflections broken into ripples.
void water(Rgb& colour, float u, float v, const Detail& detail) {
  if (v < horizon) return;
  const float depth = clamp01((v - horizon) / (1 - horizon));
  colour = mix(hexColor(0x1B2B36), hexColor(0x0A1721), depth);
  const float spread = 0.05f + 0.10f * depth;
  const float sun = 1 - std::abs(u - 0.70f) / spread;
  const float ripple = detail.skyline ? 0.5f + 0.5f * std::sin(v * 160 + hash01(int(v * 90), 0, 0x5EA) * 6) : 0.7f;
  if (sun > 0) paint(colour, hexColor(0xEB9D72), sun * ripple * (1 - depth * 0.8f));
}

// The two beams of the lamp, bright at the lamp and fading over the harbour.
void beams(Rgb& colour, float u, float v) {
  const float dx = u - towerX, dy = v - lampV, distance = std::hypot(dx, dy);
  const float halo = 1 - distance / 0.13f;
  if (halo > 0) paint(colour, hexColor(0x9DF7DF), 0.6f * halo * halo);
  const float angle = std::atan2(-dy, dx);  // radians, counter-clockwise from +u
  const float right = 1 - smoothstep(0.06f, 0.13f, std::abs(angle - 0.10f));
  const float left = 1 - smoothstep(0.05f, 0.11f, std::abs(std::abs(angle) - (pi - 0.14f)));
  const float fade = 1 - smoothstep(0.05f, 0.95f, distance);
  paint(colour, hexColor(0x6DECCB), 0.55f * std::max(right, left) * fade);
}

// The beacon on the end of its pier: a striped tower, gallery, lamp room and roof.
void beacon(Rgb& colour, float u, float v, const Detail& detail) {
  if (inBox(u, v, 0.08f, horizon - 0.015f, 0.58f, horizon + 0.04f)) {
    colour = hexColor(0x161E2B);
    if (detail.rim && v < horizon - 0.015f + 0.01f) colour = hexColor(0x748890);
  }
  const float t = (horizon - v) / (horizon - 0.33f);  // 0 at the foot, 1 under the gallery
  const float halfWidth = lerp(0.085f, 0.05f, t);
  if (t >= 0 && t <= 1 && std::abs(u - towerX) < halfWidth) {
    const bool red = detail.stripes ? int(t * 5) % 2 == 1 : t > 0.45f && t < 0.7f;
    colour = red ? hexColor(0xC94A4F) : hexColor(0xE9EEF0);
    if (u < towerX - halfWidth * 0.25f) colour = colour * 0.62f;  // the side away from the sun
    if (detail.windows && v > horizon - 0.075f && std::abs(u - towerX) < 0.022f) colour = hexColor(0x1C2635);
  }
  if (inBox(u, v, towerX - 0.085f, 0.305f, towerX + 0.085f, 0.335f)) colour = hexColor(0x1C2635);
  if (inBox(u, v, towerX - 0.05f, 0.225f, towerX + 0.05f, 0.305f)) {
    colour = hexColor(0xC8FFF0);
    if (detail.windows && std::abs(u - towerX) < 0.006f) colour = hexColor(0x1C2635);
  }
  const float roof = (v - 0.15f) / (0.225f - 0.15f);  // 0 at the apex, 1 at the eaves
  if (roof >= 0 && roof <= 1 && std::abs(u - towerX) < 0.068f * roof) colour = hexColor(0x1C2635);
}

// The tile's colour and coverage at one sample point.
Rgb iconSample(float u, float v, const Detail& detail, float margin, float& alpha) {
  const float edge = roundedSquareDistance(u, v, 0.5f - margin, 0.19f);
  alpha = edge < 0 ? 1.0f : 0.0f;
  Rgb colour;
  skyAndSun(colour, u, v);
  skyline(colour, u, v, detail);
  water(colour, u, v, detail);
  beams(colour, u, v);
  beacon(colour, u, v, detail);
  if (detail.rim && edge > -0.012f) paint(colour, hexColor(0x3A5260), 0.8f);
  return colour;
}

}  // namespace

Picture drawIcon(int size) {
  const Detail detail = detailFor(size);
  const float margin = size <= 24 ? 1.0f / float(size) : 0.055f;
  const int samples = size <= 64 ? 8 : size <= 256 ? 4 : 3;  // per axis and pixel
  Picture picture(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      Rgb sum;
      float coverage = 0;
      for (int sy = 0; sy < samples; ++sy)
        for (int sx = 0; sx < samples; ++sx) {
          const float u = (float(x) + (float(sx) + 0.5f) / float(samples)) / float(size);
          const float v = (float(y) + (float(sy) + 0.5f) / float(samples)) / float(size);
          float alpha = 0;
          const Rgb colour = iconSample(u, v, detail, margin, alpha);
          sum = sum + colour * alpha;
          coverage += alpha;
        }
      // Straight (not premultiplied) colour, as PNG stores it.
      picture.set(x, y, coverage > 0 ? sum * (1 / coverage) : Rgb{}, coverage / float(samples * samples));
    }
  return picture;
}

}  // namespace gen
