// A mesh's triangles as runs of one material code, so the scene pass can shade each run with that
// code's own program.

#include <cmath>
#include <cstdint>
#include <cstring>

#include "render/renderer.h"

namespace {

constexpr std::size_t vertexBytes = sizeof(Vertex);
constexpr std::size_t typeOffset = offsetof(Vertex, material) + 3 * sizeof(float);

// The code a vertex's type rounds to in the pixel stage, or anyMaterial when rounding could go
// either way (a half) or the value is not a number.
std::int32_t codeOf(const std::byte* vertex) {
  float type = 0;
  std::memcpy(&type, vertex + typeOffset, sizeof type);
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
