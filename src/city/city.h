#pragma once
// The outdoor city of Duv Izezuze: its triangles, obstacles and street-lamp lights, built once
// at start-up from the seeded generator, identical on every run.

#include <cstddef>
#include <vector>

#include "city/geometry.h"

// The outdoor city's geometry and collision data; built once at start-up, read-only afterwards.
struct CityGeometry {
  VertexList vertices;                  // every outdoor triangle, sectors are cut from it
  std::vector<Footprint> cityObstacles;  // the outdoor obstacles
  std::vector<Float3> lampPositions;     // street-lamp light sources
  std::vector<SolidVolume> solids;       // insides of the closed building bodies (occlusion)
};

// Builds the whole outdoor city in its fixed order (streets, blocks, harbour edge, landmarks,
// façades, the job storefronts last), replacing whatever the record held.
void buildCity(CityGeometry& city);

// Number of whole triangles in a vertex list.
inline std::size_t triangleCount(const VertexList& vertices) { return vertices.size() / 3; }
