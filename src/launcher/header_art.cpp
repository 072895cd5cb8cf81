// The header picture: dusk sky, sun glow, a far skyline, near buildings with lit windows, the
// water with reflections, the pier and its lamps, darkened on the left for the title.

#include <cmath>

#include "launcher/painter.h"

namespace {

// Paints the header picture from back to front, so later layers cover the lower edges of earlier
// ones. Heights, lit windows and water streaks come from modular arithmetic on loop counters
// instead of random numbers, so repainting gives the same picture. The shapes use design
// coordinates and may run past this rectangle, because paintHeaderArt clips to it.
constexpr CanvasRect artRect{32, 76, 896, 308};

std::uint32_t opaque(std::uint32_t red, std::uint32_t green, std::uint32_t blue) {
  // Packs 0xAARRGGBB without masking, so each part must stay within 0 to 255 or it spills into its
  // neighbour.
  return 0xFF000000u | (red << 16) | (green << 8) | blue;
}

void paintTowers(Painter& painter) {
  for (int i = 0; i <= 36; ++i) {
    // Scatters the heights without repeats, since 53 and 61 share no factor. For i = 1, h is 53,
    // giving a tower 87.31 high and 18.48 wide with its foot at y = 281.
    const int h = (53 * i) % 61;
    const float height = 1.27f * float(h) + 20;
    painter.fill({405.0f + 15.0f * float(i), 281 - height, 0.16f * float(h) + 10, height},
                 opaque(std::uint32_t(84 - h / 5), 0x38, 0x4A));
  }
}

struct Building {
  float x, y, width, depth;
};

constexpr Building buildings[] = {{502, 222, 27, 15}, {539, 186, 25, 10}, {575, 224, 46, 16}, {624, 169, 28, 10},
                                  {668, 195, 38, 10}, {699, 234, 32, 12}, {737, 211, 31, 10}, {778, 152, 38, 11},
                                  {808, 119, 39, 12}, {855, 183, 32, 12}, {903, 106, 41, 15}};

void paintWindows(Painter& painter, int i, const Building& b, float base) {
  const float right = b.x + b.width;
  for (float wy = b.y + 13; wy < base - 8; wy += 8) {
    for (float wx = b.x + 6; wx < right - 3; wx += 7) {
      // Five of the thirteen remainders light a window, and remainder 4 makes it teal. The first
      // window of building 0 is at (508, 235): 119380 % 13 is 1, so it is lit in the warm colour.
      const long k = (71L * i + long(std::floor(wx * wy))) % 13;
      if (k < 5) painter.fill({wx, wy, 2.6f, 2}, k == 4 ? 0xFF61ADAA : 0xFFC9916A);
    }
  }
}

void paintBuildings(Painter& painter) {
  for (int i = 0; i < 11; ++i) {
    const Building& b = buildings[i];
    // The feet end at 295, 301 or 307 plus 5, at or below y = 300; paintWater, coming later,
    // covers what reaches under its top edge at 301.
    const float right = b.x + b.width, base = 295.0f + 6.0f * float(i % 3);
    painter.polygon({{right, b.y}, {right + b.depth, b.y + 9}, {right + b.depth, base}, {right, base + 5}},
                    0xFF1C2635);
    painter.fill({b.x, b.y, b.width, base + 5 - b.y}, opaque(std::uint32_t(i + 16), 0x19, 0x27));
    painter.fill({b.x, b.y, b.width, 1}, 0xFF6B4F5A);
    if (i % 3 == 1) {
      painter.fill({b.x + b.width / 2, b.y - 19, 1, 19}, 0xFF18202E);
      painter.fill({b.x + b.width / 2 - 1, b.y - 20, 3, 2}, 0xFFF57270);
    }
    paintWindows(painter, i, b, base);
  }
}

void paintWater(Painter& painter) {
  painter.gradient(CanvasKind::linearGradient, {32, 301, 896, 83}, true, {{0, 0xFF15232B}, {1, 0xFF0A1721}});
  painter.fill({444, 301, 484, 2}, 0xFF35474A);
  for (int i = 0; i < 112; ++i) {
    // Alpha runs from 23 to 94. Streak 1 gets alpha 54 and lies at (481, 323), 5 wide.
    const std::uint32_t alpha = std::uint32_t(0x17 + (31 * i) % 72);
    const std::uint32_t rgb = i % 4 == 0 ? 0xEB9D72 : 0x5CB3B0;
    painter.fill({float(420 + (61 * i) % 505), float(306 + (17 * i) % 75), float(i % 22 + 4), 1}, (alpha << 24) | rgb);
  }
}

void paintPier(Painter& painter) {
  painter.polygon({{488, 322}, {629, 299}, {928, 320}, {928, 343}}, 0xFF161E2B);
  painter.polyline({{488, 322}, {629, 299}, {928, 320}}, 0xFF748890, 1.25f);
  for (int i = 0; i < 10; ++i) {
    // The step of 1.98 down per 29 across follows the pier's edge, which falls 21 over 299, so the
    // lamps stay on it.
    const float x = 653.0f + 29.0f * float(i), y = 301.0f + 1.98f * float(i);
    painter.fill({x, y - 9, 1, 10}, 0xFF2D3A42);
    painter.fill({x - 1, y - 10, 5, 1.9f}, 0xFFF9B071);
  }
}

}  // namespace

void paintHeaderArt(Painter& painter) {
  painter.pushClip(artRect);
  painter.gradient(CanvasKind::linearGradient, artRect, true, {{0, 0xFF101F2D}, {1, 0xFF7F4B53}});
  painter.gradient(CanvasKind::radialGradient, {622, 72, 290, 284}, true, {{0, 0xD2F38567}, {1, 0x00F07F67}});
  paintTowers(painter);
  paintBuildings(painter);
  paintWater(painter);
  paintPier(painter);
  // Fades to the same colour at zero alpha, so only the opacity changes towards the right.
  painter.gradient(CanvasKind::linearGradient, {32, 76, 770, 308}, false,
                   {{0, 0xFF0C1621}, {0.45f, 0xE60C1621}, {1, 0x000C1621}});
  painter.popClip();
  // Drawn after the clip is lifted, so the outer half of the line is not cut off.
  painter.outline(artRect, colourLine, 1);
}
