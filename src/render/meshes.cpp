// The GPU meshes: their index lists and material runs, the uploads of the figures, vehicles,
// items and interiors, and the city's sectors.

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

#include "city/city.h"
#include "render/render_local.h"
#include "render/renderer.h"

namespace {

constexpr std::size_t vertexBytes = sizeof(Vertex);
// Where a vertex keeps its type code: the material's fourth value.
constexpr std::size_t typeOffset = offsetof(Vertex, material) + 3 * sizeof(float);

float typeOf(const std::byte* vertex) {
  float type = 0;
  std::memcpy(&type, vertex + typeOffset, sizeof type);
  return type;
}

}  // namespace

// ----------------------------------------------------------------------------------------------
// Immutable GPU meshes and the city's sectors.

bool hasCharacterVertices(std::span<const std::byte> vertices) {
  for (std::size_t offset = 0; offset + vertexBytes <= vertices.size(); offset += vertexBytes) {
    const float type = typeOf(vertices.data() + offset);
    // A wider margin than the vertex stage's own test, so that rounding never leaves one out.
    if (std::fabs(type - static_cast<float>(shadingCharacterSkin)) < 0.3f ||
        std::fabs(type - static_cast<float>(shadingCharacterClothing)) < 0.3f)
      return true;
  }
  return false;
}

// Turns lists of triangle corners into GPU meshes, and the city's pieces into sectors that can be
// culled run by run. This overload works out the index lists itself; the other takes them ready
// made, as createCitySectors does with each piece's own. Material ranges and triangle runs count
// corner slots, which are also positions in an index list, so they stay valid after equal vertices
// are merged.
GpuMesh createMesh(Renderer& renderer, std::span<const std::byte> vertices) {
  return createMesh(renderer, vertices, meshIndices(vertices));
}

GpuMesh createMesh(Renderer& renderer, std::span<const std::byte> vertices, std::span<const std::uint32_t> indices) {
  constexpr std::size_t stride = sizeof(Vertex);
  GpuMesh mesh;
  mesh.vertexCount = static_cast<std::uint32_t>(vertices.size() / stride);
  if (mesh.vertexCount == 0) return mesh;
  mesh.bounds = {std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
                 std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest(),
                 std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
  float largest = 0;
  for (std::size_t i = 0; i < mesh.vertexCount; ++i) {
    float p[3];
    std::memcpy(p, vertices.data() + i * stride, sizeof p);
    largest = std::max(largest, p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
    for (std::size_t axis = 0; axis < 3; ++axis) {
      mesh.bounds[axis] = std::min(mesh.bounds[axis], p[axis]);
      mesh.bounds[axis + 3] = std::max(mesh.bounds[axis + 3], p[axis]);
    }
  }
  mesh.radius = std::sqrt(largest);
  mesh.posed = hasCharacterVertices(vertices);
  mesh.ranges = materialRanges(vertices);
  if (std::any_of(mesh.ranges.begin(), mesh.ranges.end(),
                  [](const MaterialRange& range) { return range.material == anyMaterial; }))
    wantAllCodesProgram(renderer);
  mesh.release = [](GpuBuffer& buffer) { gpuRelease(buffer); };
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
    const float pad = kCullingBoxPad;
    run.bounds = {lo.x - pad, lo.y - pad, lo.z - pad, hi.x + pad, hi.y + pad, hi.z + pad};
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

// ----------------------------------------------------------------------------------------------
// Mesh index lists: each vertex slot refers to the first slot holding the same key, found in an
// open-addressing table of slot numbers.

namespace {

constexpr std::uint32_t emptySlot = std::numeric_limits<std::uint32_t>::max();

// The bytes a pass's vertex stage reads: all of them in the scene pass; in the shadow pass the
// position and the type code, which picks the pose.
template <std::size_t N>
using Key = std::array<std::byte, N>;

Key<vertexBytes> sceneKey(const std::byte* vertex) {
  Key<vertexBytes> key;
  std::memcpy(key.data(), vertex, vertexBytes);
  return key;
}

Key<16> depthKey(const std::byte* vertex) {
  Key<16> key;
  std::memcpy(key.data(), vertex + offsetof(Vertex, position), 12);
  std::memcpy(key.data() + 12, vertex + typeOffset, 4);
  return key;
}

template <std::size_t N>
std::uint64_t hashOf(const Key<N>& key) {
  std::uint64_t hash = 0x9E3779B97F4A7C15ull;
  for (std::size_t i = 0; i < N; i += 4) {
    std::uint32_t word = 0;
    std::memcpy(&word, key.data() + i, 4);
    hash = std::rotl((hash ^ word) * 0xBF58476D1CE4E5B9ull, 29);
  }
  return hash ^ (hash >> 31);
}

// out[i] = the first slot whose key equals slot i's (open addressing over slot numbers).
template <std::size_t N>
void indexFirstEqual(std::span<const std::byte> vertices, Key<N> (*keyOf)(const std::byte*), std::uint32_t* out) {
  const std::size_t count = vertices.size() / vertexBytes;
  std::vector<Key<N>> keys(count);
  for (std::size_t i = 0; i < count; ++i) keys[i] = keyOf(vertices.data() + i * vertexBytes);
  const std::size_t mask = std::bit_ceil(2 * count) - 1;
  std::vector<std::uint32_t> table(mask + 1, emptySlot);
  for (std::size_t i = 0; i < count; ++i) {
    std::size_t at = hashOf(keys[i]) & mask;
    while (table[at] != emptySlot && keys[table[at]] != keys[i]) at = (at + 1) & mask;
    if (table[at] == emptySlot) table[at] = static_cast<std::uint32_t>(i);
    out[i] = table[at];
  }
}

}  // namespace

std::vector<std::uint32_t> meshIndices(std::span<const std::byte> vertices) {
  const std::size_t count = vertices.size() / vertexBytes;
  std::vector<std::uint32_t> indices(2 * count);
  if (count == 0) return indices;
  indexFirstEqual<vertexBytes>(vertices, sceneKey, indices.data());
  indexFirstEqual<16>(vertices, depthKey, indices.data() + count);
  return indices;
}

std::vector<std::byte> distinctVertices(std::span<const std::byte> vertices, std::span<std::uint32_t> indices) {
  const std::size_t count = vertices.size() / vertexBytes;
  std::vector<std::uint32_t> renumbered(count, emptySlot);
  std::vector<std::byte> distinct;
  for (std::size_t i = 0; i < count && i < indices.size(); ++i) {
    if (indices[i] != i) continue;
    renumbered[i] = static_cast<std::uint32_t>(distinct.size() / vertexBytes);
    distinct.insert(distinct.end(), vertices.begin() + static_cast<std::ptrdiff_t>(i * vertexBytes),
                    vertices.begin() + static_cast<std::ptrdiff_t>((i + 1) * vertexBytes));
  }
  for (std::uint32_t& index : indices) {
    if (index >= count || renumbered[index] == emptySlot) return {};
    index = renumbered[index];
  }
  return distinct;
}

// ----------------------------------------------------------------------------------------------
// A mesh's triangles as runs of one material code, so the scene pass can shade each run with that
// code's own program.

namespace {

// The code a vertex's type rounds to in the pixel stage, or anyMaterial when rounding could go
// either way (a half) or the value is not a number.
std::int32_t codeOf(const std::byte* vertex) {
  const float type = typeOf(vertex);
  const float nearest = std::round(type);
  if (!(std::fabs(type - nearest) < 0.45f)) return anyMaterial;
  if (nearest < 0 || nearest >= materialCodes) return 0;
  return static_cast<std::int32_t>(nearest);
}

std::int32_t triangleCode(const std::byte* triangle) {
  const std::int32_t code = codeOf(triangle);
  return code == codeOf(triangle + vertexBytes) && code == codeOf(triangle + 2 * vertexBytes) ? code
                                                                                            : anyMaterial;
}

}  // namespace

std::vector<MaterialRange> materialRanges(std::span<const std::byte> vertices) {
  std::vector<MaterialRange> ranges;
  const std::size_t triangles = vertices.size() / (3 * vertexBytes);
  for (std::size_t t = 0; t < triangles; ++t) {
    const std::int32_t code = triangleCode(vertices.data() + 3 * t * vertexBytes);
    if (ranges.empty() || ranges.back().material != code) {
      ranges.push_back({code, static_cast<std::uint32_t>(3 * t), 0});
    }
    ranges.back().vertexCount += 3;
  }
  return ranges;
}

// ----------------------------------------------------------------------------------------------
// GPU meshes of the vehicles, items and interiors from their vertex lists.

namespace {

GpuMesh upload(Renderer& renderer, const VertexList& vertices) {
  return createMesh(renderer, std::as_bytes(std::span(vertices)));
}

template <std::size_t N>
void uploadAll(Renderer& renderer, std::array<GpuMesh, N>& meshes, const std::array<VertexList, N>& lists) {
  for (std::size_t i = 0; i < N; ++i) meshes[i] = upload(renderer, lists[i]);
}

}  // namespace

SceneMeshes createSceneMeshes(Renderer& renderer, const VehicleMeshes& vehicles, const ItemMeshes& items,
                              std::span<const InteriorMesh> interiors) {
  SceneMeshes meshes;
  uploadAll(renderer, meshes.playerBodies, vehicles.playerBodies);
  uploadAll(renderer, meshes.playerDoors, vehicles.playerDoors);
  uploadAll(renderer, meshes.playerWheels, vehicles.playerWheels);
  meshes.brakeLamps = upload(renderer, vehicles.brakeLamps);
  meshes.reverseLamps = upload(renderer, vehicles.reverseLamps);
  uploadAll(renderer, meshes.trafficBodies, vehicles.trafficBodies);
  meshes.trafficWheels = upload(renderer, vehicles.trafficWheels);
  meshes.policeBody = upload(renderer, vehicles.policeBody);
  uploadAll(renderer, meshes.policeLenses, vehicles.policeLenses);
  uploadAll(renderer, meshes.weapons, vehicles.weapons);
  meshes.tracer = upload(renderer, items.tracer);
  meshes.muzzleFlash = upload(renderer, items.muzzleFlash);
  meshes.objectiveMarker = upload(renderer, items.objectiveMarker);
  meshes.parcel = upload(renderer, items.parcel);
  meshes.quayMast = upload(renderer, items.quayMast);
  meshes.mastLight = upload(renderer, items.mastLight);
  for (std::size_t i = 0; i < meshes.interiors.size() && i < interiors.size(); ++i)
    meshes.interiors[i] = upload(renderer, interiors[i].vertices);
  return meshes;
}
