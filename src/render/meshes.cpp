// Immutable GPU meshes and the city's sectors.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "render/mesh_indices.h"
#include "render/renderer.h"
#include "render/sectors.h"

GpuMesh createMesh(Renderer& renderer, std::span<const std::byte> vertices) {
  return createMesh(renderer, vertices, meshIndices(vertices));
}

GpuMesh createMesh(Renderer& renderer, std::span<const std::byte> vertices, std::span<const std::uint32_t> indices) {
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
  mesh.release = [](GpuBuffer& buffer) { gpuRelease(buffer); };
  checkStatus(gpuCreateVertexBuffer(renderer.device, vertices.data(), mesh.vertexCount * stride,
                                    mesh.vertexBuffer),
              "Malla 3D");
  checkStatus(gpuCreateIndexBuffer(renderer.device, indices.data(), indices.size(), mesh.indexBuffer), "Malla 3D");
  return mesh;
}

std::vector<Sector> createCitySectors(Renderer& renderer, const std::vector<SectorGeometry>& pieces) {
  std::vector<Sector> sectors;
  for (const SectorGeometry& piece : pieces) {
    Sector sector;
    sector.mesh = createMesh(renderer, std::as_bytes(std::span(piece.vertices)), piece.indices);
    sector.bounds = {piece.boundsMin.x, piece.boundsMin.y, piece.boundsMin.z,
                     piece.boundsMax.x, piece.boundsMax.y, piece.boundsMax.z};
    sectors.push_back(std::move(sector));
  }
  return sectors;
}
