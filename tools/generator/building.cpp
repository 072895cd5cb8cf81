// Building surfaces: brick, wood floorboards and ceramic tiles.

#include "surfaces.h"

namespace gen {

// Paints brick, wood and tile as square pairs of a colour picture and a normal picture. Each maker
// takes u and v at the texel centre, finds the brick, board or tile it falls in, and hashes that
// cell's indices for a tone that stays constant across the cell, while noise varies the surface
// within it. Stains and blemishes are blended before the joint, which goes on last and hides them.
// Heights are gathered alongside the colours and turned into normals once the loop is done.
SurfaceImages makeBrick(int size) {
  // One repeat is about 2.3 m: 10 bricks of 21.5 cm by 30 courses of 7.5 cm, 1 cm mortar.
  Field height(size);
  Picture image(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float u = (x + 0.5f) / size, v = (y + 0.5f) / size;
      const GridCell g = gridCell(u, v, 10, 30, 0.5f);
      const float tone = hash01(g.column, g.row, 41), burn = hash01(g.column, g.row, 42);
      const float texture = tileFbm(u * 90, v * 90, 90, 4, 43);
      const float pits = smoothstep(0.78f, 0.86f, tileNoise(u * 420, v * 420, 420, 44));
      const float soot = smoothstep(0.55f, 0.85f, tileFbm(u * 5, v * 3, 5, 4, 45));
      const float chipped = smoothstep(0.6f, 0.9f, tileFbm(u * 60, v * 60, 60, 2, 46)) * (1 - smoothstep(0.05f, 0.2f, g.edge));
      const float mortar = 1 - smoothstep(0.10f, 0.16f, g.edge + 0.05f * chipped);
      Rgb brick = mix(hexColor(0x9c4a30), hexColor(0xb86a45), tone);
      brick = mix(brick, hexColor(0x5e2a20), smoothstep(0.82f, 1.0f, burn) * 0.8f);  // over-fired
      // One random draw covers both rare kinds: above 0.82 a brick darkens, below 0.12 it pales,
      // so no brick gets both. At burn 0.06 the smoothstep is halfway and the pale blend is 0.5 *
      // 0.6 = 0.3.
      brick = mix(brick, hexColor(0xc88a63), smoothstep(0.0f, 0.12f, 0.12f - burn) * 0.6f);  // pale
      brick = brick * (0.82f + 0.35f * texture) * (1 - 0.35f * pits) * (1 - 0.3f * soot);
      const Rgb lime = hexColor(0xb3aca0) * (0.8f + 0.3f * tileNoise(u * 500, v * 500, 500, 47)) * (1 - 0.25f * soot);
      image.set(x, y, mix(brick, lime, mortar));
      // Pits count only on the brick face and sand grain only in the mortar. The grain reuses the
      // noise that tinted the lime, seed 47, so light specks and raised grains coincide.
      height.at(x, y) = 2.2f * (1 - mortar) + 0.9f * texture - 0.8f * pits * (1 - mortar) +
                        0.5f * tileNoise(u * 500, v * 500, 500, 47) * mortar;
    }
  return {image, normalPicture(height, 1.6f)};
}

namespace {

// Grain inside one board length (`along` 0..1 from joint to joint): long fibres, growth rings bent
// around an occasional knot.
float woodGrain(float u, float along01, int board, float& knotShade) {
  const float along = along01 * 6 + hash01(board, 0, 51) * 10;
  const float across = u * 12;
  // The knot stays between 0.15 and 0.85 of the length, clear of the butt joints.
  const float knotAt = hash01(board, 0, 52), knotV = 0.15f + 0.7f * hash01(board, 0, 53);
  const float du = (across - board - 0.5f) * 1.5f, dv = (along01 - knotV) * 6;
  const float knotDistance = std::sqrt(du * du + dv * dv);
  const float hasKnot = knotAt < 0.35f ? 1.0f : 0.0f;
  knotShade = hasKnot * (1 - smoothstep(0.05f, 0.14f, knotDistance));
  // Pushes the rings aside by about 3.1 at the knot's centre and 0.23 at distance 1. The 0.08
  // keeps the division finite at the centre.
  const float bend = hasKnot * 0.25f / (0.08f + knotDistance);
  const float rings = across * 7 + 2.5f * tileFbm(across * 2, along * 0.5f, 24, 4, 54 + board) + bend + board * 1.7f;
  // The fifth power narrows the wave's crests: a midpoint of 0.5 drops to 0.03.
  const float latewood = std::pow(0.5f + 0.5f * std::sin(rings * 2 * pi), 5.0f);  // thin dark bands
  const float fibres = 0.6f * tileNoise(across * 60, along * 3, 720, 55) + 0.4f * tileNoise(across * 140, along * 6, 1680, 56);
  return 1 - 0.55f * latewood - 0.35f * fibres;
}

}  // namespace

SurfaceImages makeWood(int size) {
  // One repeat is about 1.85 m of floor: 12 boards of 15 cm, each with one butt joint, staggered.
  Field height(size);
  Picture image(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float u = (x + 0.5f) / size, v = (y + 0.5f) / size;
      const int board = std::min(11, int(u * 12));
      const float joint = hash01(board, 0, 56);  // where this board's two lengths meet, 0..1
      // The fractional part, which also wraps negative values: with the joint at 0.3, v 0.1 gives
      // -0.2 + 1 = 0.8. The board therefore continues across the picture's top and bottom edges.
      const float along = v - joint - std::floor(v - joint);
      const float inBoard = u * 12 - board;
      // Everything is in board widths. The square picture is 12 boards wide, so lengths are
      // multiplied by 12 too, and side gaps and butt joints come out equally thick.
      const float edge = std::min({inBoard, 1 - inBoard, along * 12, (1 - along) * 12});
      const float gap = 1 - smoothstep(0.006f, 0.022f, edge);
      float knot = 0;
      const float grain = woodGrain(u, along, board, knot);
      const float tone = hash01(board, 0, 57);
      const float wear = tileFbm(u * 5, v * 5, 5, 4, 58);
      Rgb wood = mix(hexColor(0x8a5a34), hexColor(0xb07d4e), tone) * (0.62f + 0.5f * grain);
      wood = mix(wood, hexColor(0x3b2414), knot * 0.85f);
      wood = wood * (0.9f + 0.2f * wear);
      image.set(x, y, mix(wood, hexColor(0x1d140d), gap));
      height.at(x, y) = 1.2f * grain - 3.0f * gap - 1.0f * knot + 0.4f * wear;
    }
  return {image, normalPicture(height, 1.2f)};
}

SurfaceImages makeTile(int size) {
  // One repeat is about 1.4 m: 8 × 8 glazed tiles of 17.6 cm with 3 mm grout, some crazing.
  Field height(size);
  Picture image(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float u = (x + 0.5f) / size, v = (y + 0.5f) / size;
      const GridCell g = gridCell(u, v, 8, 8, 0.0f);
      const float tone = hash01(g.column, g.row, 61);
      const float glaze = tileFbm(u * 24, v * 24, 24, 4, 62);
      const float speck = smoothstep(0.85f, 0.92f, tileNoise(u * 600, v * 600, 600, 63));
      const Cell craze = tileCells(u * 40, v * 40, 40, 64);
      // The nearest and second nearest distances are equal on cell borders, so a small difference
      // traces thin cracks. The broad noise then limits them to patches.
      const float crazing = (1 - smoothstep(0.0f, 0.04f, craze.f2 - craze.f1)) * smoothstep(0.6f, 0.8f, tileFbm(u * 4, v * 4, 4, 3, 65));
      const float grout = 1 - smoothstep(0.012f, 0.03f, g.edge);
      const float bevel = smoothstep(0.012f, 0.07f, g.edge);
      const float grime = tileFbm(u * 30, v * 30, 30, 3, 66);
      Rgb tile = mix(hexColor(0xd9d3c7), hexColor(0xcfc6b4), tone) * (0.93f + 0.1f * glaze);
      tile = mix(tile, hexColor(0x7d766b), speck * 0.5f + crazing * 0.35f);
      const Rgb groutColor = mix(hexColor(0x8c877d), hexColor(0x5c574f), grime);
      image.set(x, y, mix(tile, groutColor, grout));
      // Bevel is 0 wherever the grout is solid and keeps rising after the grout colour has ended,
      // which rounds the tile's rim without a separate grout term.
      height.at(x, y) = 2.5f * bevel + 0.3f * glaze - 0.6f * crazing;
    }
  return {image, normalPicture(height, 1.8f)};
}

}  // namespace gen
