// Immutable GPU meshes and the city's sectors.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "render/renderer.h"
#include "render/sectors.h"

GpuMesh createMesh(Renderer& renderer, std::span<const std::byte> vertices) {
  constexpr std::size_t stride = 60;
  GpuMesh mesh;
  mesh.vertexCount = static_cast<std::uint32_t>(vertices.size() / stride);
  if (mesh.vertexCount == 0) return mesh;
  float largest = 0;
  for (std::size_t i = 0; i < mesh.vertexCount; ++i) {
    float p[3];
    std::memcpy(p, vertices.data() + i * stride, sizeof p);
    largest = std::max(largest, p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
  }
  mesh.radius = std::sqrt(largest);
  mesh.ranges = materialRanges(vertices);
  checkStatus(gpuCreateVertexBuffer(renderer.device, vertices.data(), mesh.vertexCount * stride,
                                    mesh.vertexBuffer),
              "Malla 3D");
  mesh.release = [](GpuBuffer& buffer) { gpuRelease(buffer); };
  return mesh;
}

Sector createSector(Renderer& renderer, std::span<const std::byte> vertices,
                    const std::array<float, 6>& bounds) {
  Sector sector;
  sector.mesh = createMesh(renderer, vertices);
  sector.bounds = bounds;
  return sector;
}

std::vector<Sector> createCitySectors(Renderer& renderer, const VertexList& city) {
  std::vector<Sector> sectors;
  for (const SectorGeometry& piece : buildSectors(city)) {
    const std::array<float, 6> bounds{piece.boundsMin.x, piece.boundsMin.y, piece.boundsMin.z,
                                      piece.boundsMax.x, piece.boundsMax.y, piece.boundsMax.z};
    sectors.push_back(createSector(renderer, std::as_bytes(std::span(piece.vertices)), bounds));
  }
  return sectors;
}
