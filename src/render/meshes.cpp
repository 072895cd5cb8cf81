// Immutable GPU meshes and the city's sectors.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "render/mesh_indices.h"
#include "render/renderer.h"
#include "render/sectors.h"

// Turns lists of triangle corners into GPU meshes, and the city's pieces into sectors that can be
// culled run by run. This overload works out the index lists itself; the other takes them ready
// made, as createCitySectors does with each piece's own. Material ranges and triangle runs count
// corner slots, which are also positions in an index list, so they stay valid after equal vertices
// are merged.
GpuMesh createMesh(Renderer& renderer, std::span<const std::byte> vertices) {
  return createMesh(renderer, vertices, meshIndices(vertices));
}

// The indices must be laid out as meshIndices returns them for these same vertices: the scene
// list, then the shadow list, each vertexCount long.
GpuMesh createMesh(Renderer& renderer, std::span<const std::byte> vertices, std::span<const std::uint32_t> indices) {
  constexpr std::size_t stride = sizeof(Vertex);
  GpuMesh mesh;
  mesh.vertexCount = static_cast<std::uint32_t>(vertices.size() / stride);
  // An empty mesh leaves before the upload, since the empty result of distinctVertices would
  // otherwise count as a failure below.
  if (mesh.vertexCount == 0) return mesh;
  float largest = 0;
  for (std::size_t i = 0; i < mesh.vertexCount; ++i) {
    float p[3];
    std::memcpy(p, vertices.data() + i * stride, sizeof p);
    largest = std::max(largest, p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
  }
  // Measured from the mesh's own origin, not its centre: a farthest vertex at (3, 4, 0) gives 5.
  mesh.radius = std::sqrt(largest);
  mesh.ranges = materialRanges(vertices);
  mesh.release = [](GpuBuffer& buffer) { gpuRelease(buffer); };
  // Renumbering happens in place, so it works on a copy. Slots A B C A C D come in as 0 1 2 0 2 5
  // and become 0 1 2 0 2 3, with four vertices stored.
  std::vector<std::uint32_t> renumbered(indices.begin(), indices.end());
  const std::vector<std::byte> distinct = distinctVertices(vertices, renumbered);
  if (distinct.empty()) checkStatus(-1, "Malla 3D");
  checkStatus(gpuCreateVertexBuffer(renderer.device, distinct.data(), distinct.size(), mesh.vertexBuffer), "Malla 3D");
  checkStatus(gpuCreateIndexBuffer(renderer.device, renumbered.data(), renumbered.size(), mesh.indexBuffer),
              "Malla 3D");
  return mesh;
}

namespace {

// Triangles per run of a sector: fine enough to leave out what lies off screen or behind a
// building, coarse enough that a frame's boxes and draws stay few.
constexpr std::uint32_t kSectorRunTriangles = 64;

}  // namespace

// runTriangles must be above zero, or the loop never advances. With 64, 150 triangles give runs of
// 64, 64 and 22, starting at vertices 0, 192 and 384. Vertices beyond the last whole triangle are
// ignored.
std::vector<TriangleRun> triangleRuns(std::span<const Vertex> vertices, std::uint32_t runTriangles) {
  std::vector<TriangleRun> runs;
  const std::size_t triangles = vertices.size() / 3;
  for (std::size_t first = 0; first < triangles; first += runTriangles) {
    const std::size_t end = std::min<std::size_t>(triangles, first + runTriangles);
    TriangleRun run;
    run.firstVertex = static_cast<std::uint32_t>(3 * first);
    run.vertexCount = static_cast<std::uint32_t>(3 * (end - first));
    Float3 lo = vertices[3 * first].position, hi = lo;
    for (std::size_t v = 3 * first; v < 3 * end; ++v) {
      const Float3 p = vertices[v].position;
      lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
      hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    // A centimetre wider, so the rounding of a box test never cuts a triangle on the box's edge.
    constexpr float kPad = 0.01f;
    run.bounds = {lo.x - kPad, lo.y - kPad, lo.z - kPad, hi.x + kPad, hi.y + kPad, hi.z + kPad};
    runs.push_back(run);
  }
  return runs;
}

// Sectors keep the order of the pieces, and a piece without vertices still gets one, with an empty
// mesh and no runs.
std::vector<Sector> createCitySectors(Renderer& renderer, const std::vector<SectorGeometry>& pieces) {
  std::vector<Sector> sectors;
  for (const SectorGeometry& piece : pieces) {
    Sector sector;
    sector.mesh = createMesh(renderer, std::as_bytes(std::span(piece.vertices)), piece.indices);
    sector.bounds = {piece.boundsMin.x, piece.boundsMin.y, piece.boundsMin.z,
                     piece.boundsMax.x, piece.boundsMax.y, piece.boundsMax.z};
    sector.runs = triangleRuns(piece.vertices, kSectorRunTriangles);
    sectors.push_back(std::move(sector));
  }
  return sectors;
}
