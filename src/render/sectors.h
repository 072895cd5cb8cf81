#pragma once
// The division of the city's triangles into 64 m sectors, so the renderer can cull the city piece
// by piece. Platform-neutral: the GPU meshes are made from these lists by the device back end.

#include <cstdint>
#include <vector>

#include "city/city.h"

// One piece of the city before upload: its triangles in input order, their bounds and their
// meshIndices.
struct SectorGeometry {
  VertexList vertices;
  Float3 boundsMin;  // smallest x, y, z of any vertex
  Float3 boundsMax;  // largest x, y, z of any vertex
  std::vector<std::uint32_t> indices;
};

// Splits the city list into sectors of 64 m by triangle centre. Triangles wider than 64 m in x or z
// share one list, which comes first (only when it has triangles); the others follow by key
// ascending (x index, then z index). A trailing incomplete triangle is ignored. Each sector comes
// with its meshIndices, so the lists can be made away from the thread that uploads them.
std::vector<SectorGeometry> buildSectors(const VertexList& city);
