// Street surfaces: the asphalt wear mask, the plaster cover mask and the granite paving.

#include "surfaces.h"

namespace gen {

GridCell gridCell(float u, float v, int columns, int rows, float shift) {
  GridCell g;
  const float fy = v * rows;
  g.row = int(std::floor(fy));
  const float fx = u * columns + (g.row % 2 ? shift : 0);
  g.column = int(std::floor(fx));
  g.x = fx - g.column;
  g.y = fy - g.row;
  g.column = (g.column % columns + columns) % columns;
  g.row = (g.row % rows + rows) % rows;  // rows is even, so the shift parity survives the wrap
  const float aspect = float(rows) / columns;  // cell width in cell heights
  g.edge = std::min(std::min(g.x, 1 - g.x) * aspect, std::min(g.y, 1 - g.y));
  return g;
}

namespace {

// Meandering hairline cracks: where a fractal field crosses its middle value, kept only where a
// second, coarser field allows (so cracks run for a while and stop).
float crackLines(float u, float v, int period, std::uint32_t seed, float width, float amount) {
  const float ridge = std::abs(tileFbm(u * period, v * period, period, 5, seed) - 0.5f);
  const float allowed = smoothstep(1 - amount, 1 - amount + 0.08f, tileFbm(u * 3, v * 3, 3, 3, seed + 1));
  return allowed * (1 - smoothstep(width * 0.4f, width, ridge));
}

}  // namespace

SurfaceImages makeAsphalt(int size) {
  // One repeat is about 3.2 m: aggregate of 4-15 mm, polished and dusty areas, oil stains, a few
  // meandering cracks and the broad dark lines of sealed ones.
  Field wear(size), height(size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float u = (x + 0.5f) / size, v = (y + 0.5f) / size;
      const Cell stone = tileCells(u * 260, v * 260, 260, 11);
      const float pebble = smoothstep(0.5f, 0.2f, stone.f1);  // exposed stone tops
      const float stoneTone = hash01(int(stone.id & 4095), 1, 12);
      const float quartz = pebble * smoothstep(0.7f, 0.85f, stoneTone);
      const float fines = tileFbm(u * 128, v * 128, 128, 3, 13);
      const float patches = tileFbm(u * 4, v * 4, 4, 4, 14);
      const float polish = smoothstep(0.5f, 0.75f, tileFbm(u * 5, v * 5, 5, 4, 15));
      const float repair = crackLines(u, v, 2, 16, 0.035f, 0.3f);  // sealant over old cracks
      const float stain = smoothstep(0.62f, 0.8f, tileFbm(u * 7, v * 7, 7, 5, 17));
      const float crack = crackLines(u, v, 3, 18, 0.012f, 0.45f) * (1 - repair);
      const float w = 0.44f + 0.2f * (patches - 0.5f) + 0.12f * (pebble - 0.5f) * (1 - 0.6f * repair) + 0.22f * quartz +
                      0.12f * (fines - 0.5f) + 0.12f * polish * (1 - repair) - 0.16f * repair - 0.1f * stain - 0.3f * crack;
      wear.at(x, y) = clamp01(w);
      height.at(x, y) = 1.8f * pebble * (1 - 0.6f * repair) + 0.6f * fines - 3.0f * crack + 0.8f * repair + 1.0f * patches;
    }
  return {maskPicture(wear), normalPicture(height, 1.3f)};
}

SurfaceImages makePlaster(int size) {
  // One repeat is about 2.8 m of rendered wall: trowel sweeps, stipple, rain runs, hairline
  // cracks and a few small places where the render has come away.
  Field cover(size), height(size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float u = (x + 0.5f) / size, v = (y + 0.5f) / size;
      const float sweep = tileFbm(u * 6 + tileFbm(u * 3, v * 3, 3, 2, 21) * 2, v * 14, 6, 3, 22);  // trowel arcs
      const float stipple = tileFbm(u * 192, v * 192, 192, 2, 23);
      const float blotch = tileFbm(u * 5, v * 5, 5, 5, 24);
      const float chips = tileFbm(u * 8, v * 8, 8, 5, 25);
      const float spall = smoothstep(0.77f, 0.79f, chips), spallRim = smoothstep(0.75f, 0.77f, chips) - spall;
      const float crack = crackLines(u, v, 4, 26, 0.01f, 0.35f);
      const float wash = tileFbm(u * 3, v * 24, 3, 3, 27);  // rain runs down the wall
      float c = 0.72f + 0.14f * (blotch - 0.5f) + 0.08f * (stipple - 0.5f) + 0.05f * (sweep - 0.5f) -
                0.04f * smoothstep(0.6f, 0.85f, wash) - 0.22f * crack;
      c = lerp(c, 0.32f + 0.12f * stipple, spall);
      cover.at(x, y) = clamp01(c);
      height.at(x, y) = 1.4f * sweep + 0.9f * stipple - 3.0f * spall + 1.2f * spallRim - 2.0f * crack;
    }
  return {maskPicture(cover), normalPicture(height, 1.0f)};
}

SurfaceImages makePaving(int size) {
  // One repeat is about 1.85 m: 8 × 8 granite setts of 23 cm, each a little domed and chipped.
  Field height(size);
  Picture image(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float u = (x + 0.5f) / size, v = (y + 0.5f) / size;
      const float wobbleU = (tileFbm(u * 16, v * 16, 16, 3, 31) - 0.5f) * 0.012f;
      const float wobbleV = (tileFbm(u * 16, v * 16, 16, 3, 32) - 0.5f) * 0.012f;
      const GridCell g = gridCell(u + wobbleU, v + wobbleV, 8, 8, 0.5f);
      const float tone = hash01(g.column, g.row, 33), hue = hash01(g.column, g.row, 34);
      const float grain = tileNoise(u * 700, v * 700, 700, 35);
      const float mica = smoothstep(0.82f, 0.9f, tileNoise(u * 500, v * 500, 500, 36));
      const float feldspar = smoothstep(0.7f, 0.85f, tileNoise(u * 300, v * 300, 300, 37));
      const float dirt = tileFbm(u * 6, v * 6, 6, 4, 38);  // grime gathered in hollows
      const float joint = 1 - smoothstep(0.035f, 0.075f, g.edge);
      const float dome = std::sqrt(clamp01(g.edge * 5));
      Rgb stone = mix(hexColor(0x8a8782), hexColor(0xa09389), hue) * (0.78f + 0.4f * tone);
      stone = mix(stone, hexColor(0xb8a596), feldspar * 0.5f);
      stone = mix(stone, hexColor(0x2f2f33), mica * 0.7f) * (0.9f + 0.2f * grain);
      stone = stone * (1 - 0.15f * smoothstep(0.55f, 0.85f, dirt));
      const Rgb sand = mix(hexColor(0x4b463f), hexColor(0x6e6356), tileNoise(u * 400, v * 400, 400, 39));
      image.set(x, y, mix(stone, sand, joint));
      height.at(x, y) = 3.0f * dome * (1 - joint) + 0.4f * grain + 0.8f * tileFbm(u * 40, v * 40, 40, 2, 40) - 1.5f * joint;
    }
  return {image, normalPicture(height, 1.4f)};
}

}  // namespace gen
