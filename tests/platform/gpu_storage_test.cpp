// What the OpenGL back end stores. It makes a texture's smaller levels itself; they must match
// what the driver's own mipmap generation gives for the same image, to within rounding, or every
// distant surface of the city changes. Masks and narrow index buffers keep less, and must keep
// every value they are read for.

#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <type_traits>
#include <vector>

#include "platform/gpu.h"
#include "platform/window.h"

namespace {

struct Size {
  int width, height;
};

// Random texels; the float images are the sky's, whose alpha is always 1.
template <typename Value>
std::vector<Value> noise(Size size, unsigned seed) {
  std::mt19937 random(seed);
  std::vector<Value> rgba(std::size_t(size.width) * size.height * 4);
  for (Value& value : rgba) value = std::is_same_v<Value, float> ? Value(random() % 100000) / 997 : Value(random() & 0xFF);
  if constexpr (std::is_same_v<Value, float>)
    for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 1;
  return rgba;
}

int levelCount(Size size) { return std::bit_width(unsigned(std::max(size.width, size.height))); }

template <typename Value>
std::vector<Value> level(GLuint texture, int mip, Size size) {
  std::vector<Value> rgba(std::size_t(std::max(1, size.width >> mip)) * std::max(1, size.height >> mip) * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glGetTextureImage(texture, mip, GL_RGBA, std::is_same_v<Value, float> ? GL_FLOAT : GL_UNSIGNED_BYTE,
                    GLsizei(rgba.size() * sizeof(Value)), rgba.data());
  return rgba;
}

// The driver's chain for the same image.
template <typename Value>
GLuint driverTexture(const std::vector<Value>& rgba, Size size) {
  const bool floats = std::is_same_v<Value, float>;
  GLuint id = 0;
  glCreateTextures(GL_TEXTURE_2D, 1, &id);
  glTextureStorage2D(id, levelCount(size), floats ? GL_RGBA32F : GL_RGBA8, size.width, size.height);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTextureSubImage2D(id, 0, 0, 0, size.width, size.height, GL_RGBA, floats ? GL_FLOAT : GL_UNSIGNED_BYTE, rgba.data());
  glGenerateTextureMipmap(id);
  return id;
}

// The largest difference over every level below the first, of our texture and the driver's.
template <typename Value>
double largestDifference(GLuint ours, GLuint drivers, Size size) {
  double worst = 0;
  for (int mip = 1; mip < levelCount(size); ++mip) {
    const std::vector<Value> a = level<Value>(ours, mip, size), b = level<Value>(drivers, mip, size);
    for (std::size_t i = 0; i < a.size(); ++i) worst = std::max(worst, std::abs(double(a[i]) - double(b[i])));
  }
  return worst;
}

const Size sizes[] = {{64, 64}, {32, 8}, {4, 16}, {1, 8}, {2, 1}};

class GpuStorage : public testing::Test {
 protected:
  void SetUp() override {
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "needs an X display";
    window = windowCreate(u"Marvessa Quentos", {320, 200}, {320, 200});
    ASSERT_NE(window, nullptr);
    int code = 0;
    device = gpuCreate(window, code);
    ASSERT_NE(device, nullptr) << code;
  }
  void TearDown() override {
    if (device != nullptr) gpuDestroy(device);
    if (window != nullptr) windowDestroy(window);
  }
  PlatformWindow* window = nullptr;
  GpuDevice* device = nullptr;
};

TEST_F(GpuStorage, EightBitLevelsMatchTheDriversWithinRounding) {
  for (const Size size : sizes) {
    const std::vector<std::uint8_t> rgba = noise<std::uint8_t>(size, unsigned(size.width * 131 + size.height));
    GpuTexture ours;
    ASSERT_GE(gpuCreateImage(device, size.width, size.height, rgba.data(), GpuImageFormat::linear, ours), 0);
    const GLuint drivers = driverTexture(rgba, size);
    EXPECT_LE(largestDifference<std::uint8_t>(ours.id, drivers, size), 1) << size.width << " x " << size.height;
    glDeleteTextures(1, &drivers);
    gpuRelease(ours);
  }
}

// A mask keeps every level's red channel as the full image has it, and nothing else.
TEST_F(GpuStorage, MaskLevelsKeepTheRedOfTheFullImage) {
  for (const Size size : sizes) {
    const std::vector<std::uint8_t> rgba = noise<std::uint8_t>(size, unsigned(size.width * 31 + size.height));
    GpuTexture full, mask;
    ASSERT_GE(gpuCreateImage(device, size.width, size.height, rgba.data(), GpuImageFormat::linear, full), 0);
    ASSERT_GE(gpuCreateImage(device, size.width, size.height, rgba.data(), GpuImageFormat::redMask, mask), 0);
    for (int mip = 0; mip < levelCount(size); ++mip) {
      const std::vector<std::uint8_t> a = level<std::uint8_t>(full.id, mip, size), b = level<std::uint8_t>(mask.id, mip, size);
      for (std::size_t i = 0; i < a.size(); i += 4) {
        ASSERT_EQ(b[i], a[i]) << size.width << " x " << size.height << " level " << mip;
        ASSERT_EQ((std::array<int, 3>{b[i + 1], b[i + 2], b[i + 3]}), (std::array<int, 3>{0, 0, 255}));
      }
    }
    gpuRelease(full);
    gpuRelease(mask);
  }
}

TEST_F(GpuStorage, FloatLevelsMatchTheDrivers) {
  for (const Size size : sizes) {
    const std::vector<float> rgba = noise<float>(size, unsigned(size.width * 7 + size.height));
    GpuTexture ours;
    ASSERT_GE(gpuCreateFloatImage(device, size.width, size.height, rgba.data(), ours), 0);
    const GLuint drivers = driverTexture(rgba, size);
    EXPECT_LE(largestDifference<float>(ours.id, drivers, size), 1e-4) << size.width << " x " << size.height;
    glDeleteTextures(1, &drivers);
    gpuRelease(ours);
  }
}

// An index buffer is 16-bit when every index fits, else 32-bit, and holds every index either way.
TEST_F(GpuStorage, IndexBuffersKeepEveryIndexAtTheNarrowestWidth) {
  const struct {
    std::vector<std::uint32_t> indices;
    std::uint32_t indexBytes;
  } cases[] = {{{0, 1, 2, 65535, 7, 40000}, 2}, {{0, 1, 2, 65536, 7, 40000}, 4}, {{3, 70000, 5}, 4}};
  for (const auto& c : cases) {
    GpuBuffer buffer;
    ASSERT_GE(gpuCreateIndexBuffer(device, c.indices.data(), c.indices.size(), buffer), 0);
    ASSERT_EQ(buffer.indexBytes, c.indexBytes) << c.indices[3];
    std::vector<std::uint8_t> bytes(c.indices.size() * c.indexBytes);
    glGetNamedBufferSubData(buffer.id, 0, GLsizeiptr(bytes.size()), bytes.data());
    for (std::size_t i = 0; i < c.indices.size(); ++i) {
      std::uint32_t stored = 0;
      std::memcpy(&stored, bytes.data() + i * c.indexBytes, c.indexBytes);
      EXPECT_EQ(stored, c.indices[i]) << "index " << i;
    }
    gpuRelease(buffer);
  }
}

}  // namespace
