// Textures, buffers, samplers and the input layout as OpenGL objects.

#include <algorithm>
#include <bit>
#include <cstring>
#include <span>
#include <vector>

#include "platform/gpu.h"
#include "platform/gpu_index_width.h"
#include "platform/linux/gpu_internal.h"

// ----------------------------------------------------------------------------------------------
// A texture's smaller mip levels made on the CPU. The software rasteriser's own mipmap generation
// first compiles a blit program per format, most of a second of the game's start-up. These halve
// each level as its 8-bit and float filters do, to the same values; sRGB images stay with the
// driver, whose encoding of light differs from an exact one by a unit in a tenth of the texels.
// Box-filtered, halved in two steps with the software rasteriser's rounding.

namespace {


// Calls texel(dst, a, b, c, d) with the offsets of each destination texel and its four sources
// (a, b above c, d). Only a side of one texel has no pair (an odd side above one drops its last
// texel), so that side repeats itself.
template <typename Texel>
void forEachQuad(int width, int height, Texel texel) {
  const int halfWidth = std::max(1, width / 2), halfHeight = std::max(1, height / 2);
  const std::size_t right = width > 1 ? 4 : 0, below = height > 1 ? std::size_t(width) * 4 : 0;
  std::size_t d = 0;
  for (int y = 0; y < halfHeight; ++y) {
    std::size_t a = std::size_t(2 * y) * width * 4;
    for (int x = 0; x < halfWidth; ++x, d += 4, a += 8) texel(d, a, a + right, a + below, a + below + right);
  }
}

std::size_t halvedSize(int width, int height) {
  return std::size_t(std::max(1, width / 2)) * std::max(1, height / 2) * 4;
}

// Halfway between two 8-bit values, halves rounded up; one rounding of the mean of four instead
// would drift a unit away from the driver's levels every few levels.
int midpoint(int from, int to) { return from + ((to - from + 1) >> 1); }

float midpoint(float from, float to) { return from + 0.5f * (to - from); }

template <typename Value>
std::vector<Value> halved(std::span<const Value> rgba, int width, int height) {
  std::vector<Value> level(halvedSize(width, height));
  forEachQuad(width, height, [&](std::size_t d, std::size_t a, std::size_t b, std::size_t c, std::size_t e) {
    for (std::size_t channel = 0; channel < 4; ++channel) {
      level[d + channel] = static_cast<Value>(midpoint(midpoint(rgba[a + channel], rgba[b + channel]),
                                                       midpoint(rgba[c + channel], rgba[e + channel])));
    }
  });
  return level;
}

// The level below a width x height RGBA image: max(1, size / 2) a side, each texel the mean of
// the (up to) 2 x 2 texels above it, taken row pair first, then the two results.
std::vector<std::uint8_t> halvedLevel(std::span<const std::uint8_t> rgba, int width, int height) {
  return halved(rgba, width, height);
}

std::vector<float> halvedLevel(std::span<const float> rgba, int width, int height) {
  return halved(rgba, width, height);
}

}  // namespace

// ----------------------------------------------------------------------------------------------
// The buffers, textures, targets and states.

namespace {

// Mesa's software rasterisers filter anisotropically with a long loop per sample: eightfold
// filtering made one frame of the city take over 15 s on llvmpipe, trilinear about 0.25 s.
bool softwareRasterizer() {
  // A null name, which glGetString gives on an error, counts as hardware, and the sampler then
  // gets eightfold filtering.
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  return name != nullptr && (std::strstr(name, "llvmpipe") != nullptr || std::strstr(name, "softpipe") != nullptr);
}

// The bit width of the longer side is the number of halvings down to 1, plus level 0: 1024x256
// gives 11 levels, 1000x10 gives 10 and 1x1 gives 1. The loop in uploadLevels fills exactly that
// many.
int fullMipCount(int width, int height) {
  return std::bit_width(static_cast<unsigned>(std::max(width, height)));
}

// GL reports failures through its error flag; map it to the layer's negative codes.
int glStatus() {
  // Reading the flag also clears it, so creators in this file call glGetError once before their
  // own work; otherwise an older error would be blamed on the new object. GL_OUT_OF_MEMORY,
  // 0x0505, comes back as -1285.
  const GLenum error = glGetError();
  return error == GL_NO_ERROR ? 0 : -static_cast<int>(error);
}

// The levels below level 0, from the driver or made here (halvedLevel, above).
enum class Mips { driver, halvedHere };

// Expects storage with fullMipCount levels already allocated, and texels as tightly packed rows of
// four Texel values per pixel.
template <typename Texel>
void uploadLevels(GLuint id, int width, int height, GLenum type, const Texel* texels, Mips mips) {
  // Rows have no padding. This is context state and stays at 1 for later uploads.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTextureSubImage2D(id, 0, 0, 0, width, height, GL_RGBA, type, texels);
  if (mips == Mips::driver) {
    glGenerateTextureMipmap(id);
    return;
  }
  std::vector<Texel> level;
  // The cast comes first so that the whole product is computed in std::size_t, not in int.
  std::span<const Texel> above(texels, std::size_t(width) * height * 4);
  // Each side stops at 1 while the other goes on halving: 5x2 is followed by 2x1 and then 1x1.
  for (int mip = 1; width > 1 || height > 1; ++mip) {
    // Here width and height are still the size of the level above. The right side is finished
    // before the old contents of level, which the span still views from the second pass on, are
    // given up.
    level = halvedLevel(above, width, height);
    width = std::max(1, width / 2);
    height = std::max(1, height / 2);
    glTextureSubImage2D(id, mip, 0, 0, width, height, GL_RGBA, type, level.data());
    // The assignment to level replaced the texels the span was viewing, so it must be pointed at
    // the new ones before the next pass reads it.
    above = level;
  }
}

// Builds the new texture completely before touching the caller's: on failure the half-made object
// is deleted and the old texture stays usable.
template <typename Texel>
int createSampledImage(int width, int height, GLenum internalFormat, GLenum type, const Texel* texels, Mips mips,
                       GpuTexture& texture) {
  glGetError();
  GLuint id = 0;
  glCreateTextures(GL_TEXTURE_2D, 1, &id);
  // Immutable storage fixes the size and the number of levels here; the uploads afterwards can
  // only fill it.
  glTextureStorage2D(id, fullMipCount(width, height), internalFormat, width, height);
  uploadLevels(id, width, height, type, texels, mips);
  const int status = glStatus();
  if (status < 0) {
    glDeleteTextures(1, &id);
    return status;
  }
  // The old texture goes only now that its replacement is known to be good.
  gpuRelease(texture);
  texture = GpuTexture{id, width, height, 1, false};
  return 0;
}

// storageFlags 0 makes the buffer immutable; GL_DYNAMIC_STORAGE_BIT lets it be updated.
int createBuffer(const void* data, std::size_t bytes, GLbitfield storageFlags, GpuBuffer& buffer) {
  glGetError();
  GLuint id = 0;
  glCreateBuffers(1, &id);
  // With null data, as gpuCreateConstantBuffer passes, the storage is reserved but its contents
  // are undefined until the first gpuUpdateBuffer.
  glNamedBufferStorage(id, static_cast<GLsizeiptr>(bytes), data, storageFlags);
  const int status = glStatus();
  if (status < 0) {
    glDeleteBuffers(1, &id);
    return status;
  }
  // What the caller's buffer held is overwritten, not released, so pass an empty or already
  // released one. The size is kept because gpuUpdateBuffer copies exactly that many bytes.
  buffer = GpuBuffer{id, static_cast<std::uint32_t>(bytes)};
  return 0;
}

}  // namespace

int gpuCreateTarget(GpuDevice*, int width, int height, GpuFormat format, int samples,
                    GpuTexture& texture) {
  glGetError();
  // Every GL depth texture can also be sampled, so both depth formats are the same here.
  const bool depth = format == GpuFormat::depth32 || format == GpuFormat::depth32Unsampled;
  // Depth is decided first, then the float format; every remaining format becomes 8-bit RGBA.
  const GLenum internal = depth ? GL_DEPTH_COMPONENT32F : format == GpuFormat::colorFloat4 ? GL_RGBA32F : GL_RGBA8;
  GLuint id = 0;
  if (samples > 1) {
    glCreateTextures(GL_TEXTURE_2D_MULTISAMPLE, 1, &id);
    // GL_TRUE asks for the same sample positions in every texel; textures attached to one
    // framebuffer must agree on this setting.
    glTextureStorage2DMultisample(id, samples, internal, width, height, GL_TRUE);
  } else {
    glCreateTextures(GL_TEXTURE_2D, 1, &id);
    glTextureStorage2D(id, 1, internal, width, height);
  }
  // A size or sample count that the driver refuses shows up here as a negative status.
  const int status = glStatus();
  if (status < 0) {
    glDeleteTextures(1, &id);
    return status;
  }
  texture = GpuTexture{id, width, height, samples, depth};
  return 0;
}

int gpuCreateImage(GpuDevice*, int width, int height, const std::uint8_t* rgba, GpuImageFormat format,
                   GpuTexture& texture) {
  // The levels are uploaded as RGBA either way: GL keeps the red channel of a mask's.
  const bool srgb = format == GpuImageFormat::srgb;
  const GLenum internal = srgb ? GL_SRGB8_ALPHA8 : format == GpuImageFormat::redMask ? GL_R8 : GL_RGBA8;
  return createSampledImage(width, height, internal, GL_UNSIGNED_BYTE, rgba, srgb ? Mips::driver : Mips::halvedHere,
                            texture);
}

int gpuCreateFloatImage(GpuDevice*, int width, int height, const float* rgba, GpuTexture& texture) {
  // Three floats a texel: a quarter less memory, and the alpha of 1 samples the same.
  return createSampledImage(width, height, GL_RGB32F, GL_FLOAT, rgba, Mips::halvedHere, texture);
}

// Id 0 means no texture, and once the context is gone there is nothing left to delete through it.
// The reset makes a second release do nothing.
void gpuRelease(GpuTexture& texture) {
  if (texture.id != 0 && gpuContextAlive()) glDeleteTextures(1, &texture.id);
  texture = GpuTexture{};
}

int gpuCreateVertexBuffer(GpuDevice*, const void* data, std::size_t bytes, GpuBuffer& buffer) {
  return createBuffer(data, bytes, 0, buffer);
}

int gpuCreateIndexBuffer(GpuDevice*, const std::uint32_t* indices, std::size_t count, GpuBuffer& buffer) {
  const std::vector<std::uint16_t> narrow = narrowIndices({indices, count});
  if (narrow.empty()) return createBuffer(indices, count * sizeof *indices, 0, buffer);
  const int status = createBuffer(narrow.data(), narrow.size() * sizeof narrow[0], 0, buffer);
  if (status >= 0) buffer.indexBytes = sizeof narrow[0];
  return status;
}

int gpuCreateConstantBuffer(GpuDevice*, std::size_t bytes, GpuBuffer& buffer) {
  return createBuffer(nullptr, bytes, GL_DYNAMIC_STORAGE_BIT, buffer);
}

// Replaces the whole buffer, so data must hold at least the bytes given at creation. OpenGL
// accepts this only for buffers made with GL_DYNAMIC_STORAGE_BIT, here the constant buffers.
void gpuUpdateBuffer(GpuDevice*, const GpuBuffer& buffer, const void* data) {
  glNamedBufferSubData(buffer.id, 0, buffer.bytes, data);
}

void gpuRelease(GpuBuffer& buffer) {
  if (buffer.id != 0 && gpuContextAlive()) glDeleteBuffers(1, &buffer.id);
  buffer = GpuBuffer{};
}

int gpuCreateSampler(GpuDevice*, GpuSamplerKind kind, GpuSampler& sampler) {
  glGetError();
  GLuint id = 0;
  glCreateSamplers(1, &id);
  if (kind == GpuSamplerKind::anisotropicWrap) {
    glSamplerParameteri(id, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glSamplerParameteri(id, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // A value of 1 turns anisotropic filtering off and leaves plain trilinear filtering.
    glSamplerParameterf(id, GL_TEXTURE_MAX_ANISOTROPY, softwareRasterizer() ? 1.0f : 8.0f);
    for (GLenum axis : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T, GL_TEXTURE_WRAP_R})
      glSamplerParameteri(id, axis, GL_REPEAT);
  } else if (kind == GpuSamplerKind::comparisonBorder) {
    // Point mip selection with linear comparison filtering; outside the map counts as lit.
    glSamplerParameteri(id, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glSamplerParameteri(id, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    for (GLenum axis : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T, GL_TEXTURE_WRAP_R})
      glSamplerParameteri(id, axis, GL_CLAMP_TO_BORDER);
    // A stored depth of 1 is the farthest, so a reference up to 1 passes the comparison outside
    // the map.
    const float border[4] = {1, 1, 1, 1};
    glSamplerParameterfv(id, GL_TEXTURE_BORDER_COLOR, border);
    glSamplerParameteri(id, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    // The reference passes when it is not greater than the stored depth: 0.4 against 0.5 gives 1,
    // and 0.6 gives 0.
    glSamplerParameteri(id, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  } else {
    // Any other kind gets trilinear filtering with clamped edges.
    glSamplerParameteri(id, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glSamplerParameteri(id, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    for (GLenum axis : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T, GL_TEXTURE_WRAP_R})
      glSamplerParameteri(id, axis, GL_CLAMP_TO_EDGE);
  }
  const int status = glStatus();
  if (status < 0) {
    glDeleteSamplers(1, &id);
    return status;
  }
  sampler = GpuSampler{id};
  return 0;
}

void gpuRelease(GpuSampler& sampler) {
  if (sampler.id != 0 && gpuContextAlive()) glDeleteSamplers(1, &sampler.id);
  sampler = GpuSampler{};
}

// Creates no OpenGL object; the bias values are only kept in the struct, so this cannot fail.
int gpuCreateRasterizer(GpuDevice*, float depthBias, float slopeDepthBias, GpuRasterizer& rasterizer) {
  rasterizer = GpuRasterizer{true, depthBias, slopeDepthBias};
  return 0;
}

void gpuRelease(GpuRasterizer& rasterizer) { rasterizer = GpuRasterizer{}; }

// Separable programs link by location, so there is nothing to validate against the vertex stage.
int gpuCreateInputLayout(GpuDevice*, const GpuShader&, const GpuVertexLayout& vertexLayout, GpuInputLayout& layout) {
  glGetError();
  GLuint id = 0;
  glCreateVertexArrays(1, &id);
  for (const GpuVertexAttribute& attribute : vertexLayout.attributes) {
    // Shader translation places vertex inputs with this same function; that is what makes each
    // attribute reach its input.
    const auto location = static_cast<GLuint>(gpuVertexInputLocation(attribute.semantic, attribute.semanticIndex));
    glEnableVertexArrayAttrib(id, location);
    glVertexArrayAttribFormat(id, location, attribute.floats, GL_FLOAT, GL_FALSE, attribute.offset);
    // All attributes read from binding 0, so a vertex is one interleaved record in a single
    // buffer.
    glVertexArrayAttribBinding(id, location, 0);
  }
  const int status = glStatus();
  if (status < 0) {
    glDeleteVertexArrays(1, &id);
    return status;
  }
  // OpenGL takes the stride when a buffer is bound, not with the attribute format, so it is
  // carried along here.
  layout = GpuInputLayout{id, vertexLayout.stride};
  return 0;
}

void gpuRelease(GpuInputLayout& layout) {
  if (layout.vertexArray != 0 && gpuContextAlive()) glDeleteVertexArrays(1, &layout.vertexArray);
  layout = GpuInputLayout{};
}
