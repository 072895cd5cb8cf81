#pragma once
// The surface textures of the pack: each comes with the normal map of the same height field.

#include "common.h"

namespace gen {

struct SurfaceImages {
  Picture image;   // a mask (grey) or a colour photograph
  Picture normal;  // tangent-space normal map derived from the same relief
};

SurfaceImages makeAsphalt(int size);  // wear mask: bright where worn, dark where freshly tarred
SurfaceImages makePlaster(int size);  // cover mask: paint and render cover over the wall
SurfaceImages makePaving(int size);   // granite setts with sandy joints
SurfaceImages makeBrick(int size);    // running-bond brick with mortar
SurfaceImages makeWood(int size);     // floorboards with grain and knots
SurfaceImages makeTile(int size);     // glazed ceramic tiles with grout

// Position inside a brick-like grid: which cell, and where inside it (0..1 each way).
struct GridCell {
  int column = 0, row = 0;
  float x = 0, y = 0;          // position inside the cell, 0..1
  float edge = 0;              // distance to the nearest cell edge in cell-height units
};
// `columns` × `rows` cells over the unit square; odd rows shift by `shift` of a cell.
GridCell gridCell(float u, float v, int columns, int rows, float shift);

}  // namespace gen
