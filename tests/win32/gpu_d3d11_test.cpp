// The Direct3D 11 layer: the device with its targets and states at each quality, and a small
// program of the test's own drawn into offscreen targets whose pixels are read back. (The game's
// own program needs a full HLSL compiler; under Wine the start-up test covers its error path.)

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/gpu.h"
#include "platform/overlay.h"
#include "platform/win32/gpu_internal.h"

namespace {

// Width and height of the offscreen targets that are read back. drawTriangles sets its viewport
// from it too, so a target drawn through that function has to be this size to be covered exactly.
constexpr int side = 64;

// Passes the material's xyz through as the colour; depth from the position's z.
constexpr char testProgram[] = R"(
cbuffer Scene : register(b0) { float4 tint; };
Texture2D image : register(t1);
SamplerState trilinear : register(s0);
struct VertexIn {
  float3 position : POSITION;
  float3 normal : NORMAL;
  float3 color : COLOR;
  float4 material : TEXCOORD0;
  float2 uv : TEXCOORD1;
};
struct VertexOut {
  float4 clip : SV_Position;
  float3 color : TEXCOORD2;
  float2 uv : TEXCOORD4;
};
VertexOut flatVS(VertexIn input) {
  VertexOut output;
  output.clip = float4(input.position, 1);
  output.color = input.color;
  output.uv = input.uv;
  return output;
}
float4 flatPS(VertexOut input) : SV_Target { return float4(input.color * tint.xyz, 1); }
float4 imagePS(VertexOut input) : SV_Target { return image.Sample(trilinear, input.uv); }
)";

struct Vertex {
  float position[3];
  float normal[3] = {0, 1, 0};
  float color[3];
  float material[4] = {0.5f, 0, 0, 0};
  float uv[2];
};
// Semantic name, semantic index, number of floats and byte offset, matching VertexIn in
// testProgram. The offsets come to 0, 12, 24, 36 and 52 with a stride of 60 bytes. A change to
// Vertex has to be matched in VertexIn and here.
constexpr GpuVertexAttribute vertexAttributes[] = {
    {"POSITION", 0, 3, offsetof(Vertex, position)}, {"NORMAL", 0, 3, offsetof(Vertex, normal)},
    {"COLOR", 0, 3, offsetof(Vertex, color)},       {"TEXCOORD", 0, 4, offsetof(Vertex, material)},
    {"TEXCOORD", 1, 2, offsetof(Vertex, uv)},
};
constexpr GpuVertexLayout vertexLayout{vertexAttributes, sizeof(Vertex)};

// A triangle that covers the whole target at depth z in one colour.
std::array<Vertex, 3> cover(float z, float red, float green, float blue) {
  // The long side runs from (-1, 3) to (3, -1) and passes through (1, 1), so the whole -1 to 1
  // square lies inside. The vertex shader sets w to 1, which makes z the depth value itself. On
  // the visible part u runs from 0 to 1 and v from 1 to 2, so sampling relies on a wrapping
  // sampler. The corners go clockwise, which Direct3D takes as the front face by default.
  return {{{{-1, -1, z}, {0, 1, 0}, {red, green, blue}, {}, {0, 2}},
           {{-1, 3, z}, {0, 1, 0}, {red, green, blue}, {}, {0, 0}},
           {{3, -1, z}, {0, 1, 0}, {red, green, blue}, {}, {2, 2}}}};
}

LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM w, LPARAM l) {
  return DefWindowProcW(window, message, w, l);
}

HWND hiddenWindow() {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = windowProcedure;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = L"MarvessaGpuTest";
  // The result is not checked because each Device calls this again: once the class exists a
  // further registration fails, and the window is created from the class already there.
  RegisterClassW(&windowClass);
  return CreateWindowExW(0, L"MarvessaGpuTest", L"gpu", WS_OVERLAPPEDWINDOW, 0, 0, side, side, nullptr, nullptr,
                         windowClass.hInstance, nullptr);
}

// Owns a window that is never shown and the device made for it. The window is a member
// initialiser, so it exists before the constructor body passes it on, and the destructor releases
// the device before the window it was created for. When device is null, failure holds the reason
// that the tests print.
struct Device {
  HWND window = hiddenWindow();
  GpuDevice* device = nullptr;
  int failure = 0;
  Device() { device = gpuCreateForWindow(window, failure); }
  ~Device() {
    gpuDestroy(device);
    DestroyWindow(window);
  }
};

// B, G, R, A of every texel of a single-sampled 8-bit target.
std::vector<std::array<std::uint8_t, 4>> readBack(GpuDevice* device, const GpuTexture& target) {
  D3D11_TEXTURE2D_DESC description{};
  target.texture->GetDesc(&description);
  // A staging texture may have no bind flags, and it is the usage that the CPU can map for
  // reading. Size and format stay those of the target, as CopyResource requires.
  description.BindFlags = 0;
  description.MiscFlags = 0;
  description.Usage = D3D11_USAGE_STAGING;
  description.CPUAccessFlags = D3D11_CPU_ACCESS_READ;
  ID3D11Texture2D* staging = nullptr;
  std::vector<std::array<std::uint8_t, 4>> texels;
  // A failure here or in Map gives an empty vector, so callers check the size before they index
  // into it.
  if (FAILED(device->device->CreateTexture2D(&description, nullptr, &staging))) return texels;
  device->context->CopyResource(staging, target.texture);
  D3D11_MAPPED_SUBRESOURCE mapped{};
  // Mapping for reading without the do-not-wait flag blocks until the GPU has finished the copy,
  // and with it the drawing queued before.
  if (SUCCEEDED(device->context->Map(staging, 0, D3D11_MAP_READ, 0, &mapped))) {
    for (UINT y = 0; y < description.Height; ++y) {
      // Rows are RowPitch bytes apart, which can be more than 4 * Width. The result has no such
      // padding, so texel (x, y) is found at y * Width + x.
      const auto* row = static_cast<const std::uint8_t*>(mapped.pData) + y * mapped.RowPitch;
      for (UINT x = 0; x < description.Width; ++x) texels.push_back({row[4 * x], row[4 * x + 1], row[4 * x + 2], row[4 * x + 3]});
    }
    device->context->Unmap(staging, 0);
  }
  staging->Release();
  return texels;
}

// The three shaders of testProgram with their input layout and constants. It has to be declared
// after the Device it uses, so that it is destroyed first and releases its objects while the
// device still exists.
struct Program {
  GpuShader vertex, flat, image;
  GpuInputLayout layout;
  GpuBuffer constants;
  explicit Program(GpuDevice* device) {
    std::vector<GpuShaderBuild> builds(3);
    const std::array<std::pair<const char*, GpuShader*>, 3> entries = {
        {{"flatVS", &vertex}, {"flatPS", &flat}, {"imagePS", &image}}};
    for (std::size_t i = 0; i < builds.size(); ++i) {
      builds[i].source = testProgram;
      builds[i].entryPoint = entries[i].first;
      // Entry 0 is the vertex shader and the other two are pixel shaders, so the order of entries
      // matters.
      builds[i].stage = i == 0 ? GpuStage::vertex : GpuStage::pixel;
      builds[i].shader = entries[i].second;
    }
    builds = gpuFinishShaders(device, gpuStartShaders(device, "Marvessa shaders", std::move(builds)));
    // EXPECT is used because the ASSERT macros return from the function on failure, which
    // googletest does not allow in a constructor.
    for (const GpuShaderBuild& build : builds) EXPECT_GE(build.status, 0) << build.entryPoint << ": " << build.message;
    // The layout is matched against the vertex shader's inputs, so it can be made only after the
    // batch is finished.
    EXPECT_GE(gpuCreateInputLayout(device, vertex, vertexLayout, layout), 0);
    // 16 bytes are the one float4 of the Scene block, and also the smallest step in which Direct3D
    // 11 sizes constant buffers. The tint of ones leaves the vertex colour as it is when flatPS
    // multiplies by it.
    EXPECT_GE(gpuCreateConstantBuffer(device, 16, constants), 0);
    const float tint[4] = {1, 1, 1, 1};
    gpuUpdateBuffer(device, constants, tint);
  }
  ~Program() {
    gpuRelease(constants);
    gpuRelease(layout);
    gpuRelease(image);
    gpuRelease(flat);
    gpuRelease(vertex);
  }
};

// Draws count vertices, three to a triangle, into whatever targets are bound. The caller sets
// targets, textures and samplers beforehand. The ASSERT leaves just this function, so after a
// failed buffer creation the calling test goes on and fails at its pixel checks.
void drawTriangles(GpuDevice* device, const Program& program, const GpuShader& pixel, const void* vertices,
                   std::size_t count) {
  GpuBuffer buffer;
  ASSERT_GE(gpuCreateVertexBuffer(device, vertices, count * sizeof(Vertex), buffer), 0);
  gpuSetViewport(device, side, side);
  gpuSetInputLayout(device, &program.layout);
  gpuSetShaders(device, &program.vertex, &pixel);
  gpuBindConstants(device, 0, program.constants);
  gpuDraw(device, &buffer, static_cast<std::uint32_t>(count));
  // Releasing straight after the draw is allowed: Direct3D 11 keeps a resource alive while queued
  // commands still use it.
  gpuRelease(buffer);
}

// The quality table: samples asked for, shadow-map size, whether the post targets exist and
// whether the scene depth can be sampled.
struct Quality {
  int quality, samplesAsked, shadowMapSize;
};

TEST(GpuD3D11, CreatesTheTargetsAndStatesOfEveryQuality) {
  for (const Quality q : {Quality{0, 1, 2048}, Quality{1, 2, 2048}, Quality{2, 4, 3072}}) {
    SCOPED_TRACE("quality " + std::to_string(q.quality));
    // Made anew in each round, so no target or state of one quality carries over to the next.
    Device d;
    ASSERT_NE(d.device, nullptr) << d.failure;
    GpuDevice* device = d.device;
    EXPECT_GE(gpuKeepScreenMode(device), 0);
    EXPECT_FALSE(gpuAdapterName(device).empty());
    const int samples = gpuSupportedSamples(device, q.samplesAsked);
    // The answer is the count asked for or a plain 1, never something between: asking for 4 must
    // not give 2.
    EXPECT_TRUE(samples == 1 || samples == q.samplesAsked);
    GpuRasterizer scene, shadow;
    EXPECT_GE(gpuCreateRasterizer(device, 0, 0, scene), 0);
    EXPECT_GE(gpuCreateRasterizer(device, 70, 1.25f, shadow), 0);
    std::array<GpuSampler, 3> samplers;
    const GpuSamplerKind kinds[] = {GpuSamplerKind::anisotropicWrap, GpuSamplerKind::comparisonBorder,
                                    GpuSamplerKind::linearClamp};
    for (int i = 0; i < 3; ++i) EXPECT_GE(gpuCreateSampler(device, kinds[i], samplers[i]), 0);
    GpuBuffer sceneBlock, objectBlock;
    // Constant buffer sizes must be multiples of 16 bytes: 688 is 43 * 16 and 80 is 5 * 16.
    EXPECT_GE(gpuCreateConstantBuffer(device, 688, sceneBlock), 0);
    EXPECT_GE(gpuCreateConstantBuffer(device, 80, objectBlock), 0);
    GpuTexture shadowMap, backBuffer, msaaColor, frame, glow, depth;
    ASSERT_GE(gpuCreateTarget(device, q.shadowMapSize, q.shadowMapSize, GpuFormat::depth32, 1, shadowMap), 0);
    EXPECT_NE(shadowMap.depthTarget, nullptr);
    EXPECT_NE(shadowMap.shaderView, nullptr) << "the scene reads the shadow map at t0";
    ASSERT_GE(gpuResizeBackBuffer(device, 40, 24), 0);
    ASSERT_GE(gpuBackBuffer(device, backBuffer), 0);
    EXPECT_EQ(backBuffer.width, 40);
    EXPECT_EQ(backBuffer.height, 24);
    if (samples > 1) {
      ASSERT_GE(gpuCreateTarget(device, 40, 24, GpuFormat::color8, samples, msaaColor), 0);
      EXPECT_EQ(msaaColor.shaderView, nullptr) << "multisampled colour is only drawn and resolved";
    }
    if (q.quality > 0) {
      ASSERT_GE(gpuCreateTarget(device, 40, 24, GpuFormat::color8, 1, frame), 0);
      // A quarter of the 40 by 24 frame in each direction.
      ASSERT_GE(gpuCreateTarget(device, 10, 6, GpuFormat::color8, 1, glow), 0);
      EXPECT_NE(frame.shaderView, nullptr);
      EXPECT_NE(frame.renderTarget, nullptr);
    }
    // The depth target takes the same sample count as the colour target, since Direct3D needs them
    // equal when they are bound together. The format decides whether a shader view is made, which
    // the check below compares with the quality.
    const GpuFormat depthFormat = q.quality > 0 ? GpuFormat::depth32 : GpuFormat::depth32Unsampled;
    ASSERT_GE(gpuCreateTarget(device, 40, 24, depthFormat, samples, depth), 0);
    EXPECT_EQ(depth.shaderView != nullptr, q.quality > 0) << "only the post passes read the scene depth";
    // Resizing needs every view of the old back buffer gone.
    gpuSetTargets(device, nullptr, nullptr);
    gpuRelease(backBuffer);
    EXPECT_GE(gpuResizeBackBuffer(device, 1, 1), 0);
    EXPECT_GE(gpuBackBuffer(device, backBuffer), 0);
    // At quality 0 frame and glow were never created, and with one sample neither was msaaColor.
    // They are passed all the same, so gpuRelease has to accept a texture that was never filled.
    for (GpuTexture* t : {&depth, &glow, &frame, &msaaColor, &backBuffer, &shadowMap}) gpuRelease(*t);
    gpuRelease(objectBlock);
    gpuRelease(sceneBlock);
    for (GpuSampler& sampler : samplers) gpuRelease(sampler);
    gpuRelease(shadow);
    gpuRelease(scene);
  }
}

// A triangle over the left half of the target only.
std::array<Vertex, 3> coverLeftHalf(float z, float red, float green, float blue) {
  std::array<Vertex, 3> triangle = cover(z, red, green, blue);
  triangle[2].position[0] = 0;
  triangle[1].position[1] = 3;
  return triangle;
}

// A side x side colour target with a depth target, bound with the scene's rasterizer and cleared
// (depth to 1).
struct ColourAndDepth {
  GpuDevice* device;
  GpuTexture color, depth;
  GpuRasterizer rasterizer;
  bool ready = false;
  ColourAndDepth(GpuDevice* d, float red, float green, float blue) : device(d) {
    ready = gpuCreateTarget(device, side, side, GpuFormat::color8, 1, color) >= 0 &&
            gpuCreateTarget(device, side, side, GpuFormat::depth32Unsampled, 1, depth) >= 0 &&
            gpuCreateRasterizer(device, 0, 0, rasterizer) >= 0;
    if (!ready) return;
    gpuSetRasterizer(device, rasterizer);
    gpuSetTargets(device, &color, &depth);
    gpuClearColor(device, red, green, blue, 1);
    gpuClearDepth(device, 1);
  }
  ~ColourAndDepth() {
    gpuRelease(rasterizer);
    gpuRelease(depth);
    gpuRelease(color);
  }
};

TEST(GpuD3D11, DrawsAndKeepsTheNearerSurface) {
  Device d;
  ASSERT_NE(d.device, nullptr) << d.failure;
  GpuDevice* device = d.device;
  Program program(device);
  ColourAndDepth targets(device, 0, 0, 1);
  ASSERT_TRUE(targets.ready);
  // Red near, then green farther away over the left half only: red must stay.
  std::array<Vertex, 6> vertices{};
  const auto red = cover(0.25f, 1, 0, 0);
  const auto green = coverLeftHalf(0.75f, 0, 1, 0);
  std::copy(red.begin(), red.end(), vertices.begin());
  std::copy(green.begin(), green.end(), vertices.begin() + 3);
  drawTriangles(device, program, program.flat, vertices.data(), vertices.size());
  gpuSetTargets(device, nullptr, nullptr);
  const auto texels = readBack(device, targets.color);
  ASSERT_EQ(texels.size(), std::size_t{side * side});
  for (const auto& texel : {texels[0], texels[side * side / 2 + 40], texels[side * side - 1]}) {
    EXPECT_EQ(texel, (std::array<std::uint8_t, 4>{0, 0, 255, 255})) << "BGRA red";
  }
}

// The sky's depth state: drawn behind the scene, it fills only what the scene left at the cleared
// depth and writes no depth; the next binding of targets tests less-than with writes again.
TEST(GpuD3D11, DrawingBehindFillsOnlyTheClearedDepthAndWritesNone) {
  Device d;
  ASSERT_NE(d.device, nullptr) << d.failure;
  GpuDevice* device = d.device;
  Program program(device);
  ColourAndDepth targets(device, 0, 0, 0);
  ASSERT_TRUE(targets.ready);
  // Red over the left half, near.
  const auto red = coverLeftHalf(0.25f, 1, 0, 0);
  drawTriangles(device, program, program.flat, red.data(), red.size());
  // Green behind, over everything at 0.9: it must not write that depth.
  ASSERT_GE(gpuTestDepthBehind(device), 0);
  const auto green = cover(0.9f, 0, 1, 0);
  drawTriangles(device, program, program.flat, green.data(), green.size());
  // Blue at 0.95 with the default state: it passes only where depth is still the cleared 1.
  gpuSetTargets(device, &targets.color, &targets.depth);
  const auto blue = cover(0.95f, 0, 0, 1);
  drawTriangles(device, program, program.flat, blue.data(), blue.size());
  // And at the far plane the default state (less-than) draws nothing more.
  const auto white = cover(1.0f, 1, 1, 1);
  drawTriangles(device, program, program.flat, white.data(), white.size());
  gpuSetTargets(device, nullptr, nullptr);
  const auto texels = readBack(device, targets.color);
  ASSERT_EQ(texels.size(), std::size_t{side * side});
  const std::size_t middleRow = side * (side / 2);
  EXPECT_EQ(texels[middleRow + 4], (std::array<std::uint8_t, 4>{0, 0, 255, 255})) << "BGRA red kept on the left";
  EXPECT_EQ(texels[middleRow + side - 4], (std::array<std::uint8_t, 4>{255, 0, 0, 255}))
      << "BGRA blue on the right: green filled it and left the depth cleared";
}

TEST(GpuD3D11, MultisampledTargetResolvesAndImagesKeepTheirChannels) {
  Device d;
  ASSERT_NE(d.device, nullptr) << d.failure;
  GpuDevice* device = d.device;
  Program program(device);
  const int samples = gpuSupportedSamples(device, 4);
  GpuTexture msaa, resolved;
  ASSERT_GE(gpuCreateTarget(device, side, side, GpuFormat::color8, samples, msaa), 0);
  ASSERT_GE(gpuCreateTarget(device, side, side, GpuFormat::color8, 1, resolved), 0);
  GpuSampler trilinear;
  ASSERT_GE(gpuCreateSampler(device, GpuSamplerKind::anisotropicWrap, trilinear), 0);
  // An RGBA image, red first, of one colour: sampled it must come out the same colour, and as a
  // mask only its red.
  std::vector<std::uint8_t> rgba;
  for (int i = 0; i < 16 * 16; ++i) rgba.insert(rgba.end(), {200, 100, 50, 255});
  const struct {
    GpuImageFormat format;
    std::array<int, 3> bgr;
  } cases[] = {{GpuImageFormat::linear, {50, 100, 200}}, {GpuImageFormat::redMask, {0, 0, 200}}};
  for (const auto& c : cases) {
    GpuTexture image;
    ASSERT_GE(gpuCreateImage(device, 16, 16, rgba.data(), c.format, image), 0);
    gpuSetTargets(device, &msaa, nullptr);
    gpuClearColor(device, 0, 0, 0, 1);
    gpuBindTexture(device, 1, &image);
    gpuBindSampler(device, 0, &trilinear);
    const auto triangle = cover(0.5f, 1, 1, 1);
    drawTriangles(device, program, program.image, triangle.data(), triangle.size());
    gpuSetTargets(device, nullptr, nullptr);
    gpuBindTexture(device, 1, nullptr);
    if (samples > 1) {
      gpuResolve(device, msaa, resolved);
    } else {
      device->context->CopyResource(resolved.texture, msaa.texture);
    }
    const auto texels = readBack(device, resolved);
    ASSERT_EQ(texels.size(), std::size_t{side * side});
    for (const std::size_t at : {std::size_t{0}, std::size_t{side * 20 + 33}}) {
      for (int channel = 0; channel < 3; ++channel)
        EXPECT_NEAR(texels[at][channel], c.bgr[channel], 2) << static_cast<int>(c.format) << " channel " << channel;
    }
    gpuRelease(image);
  }
  gpuRelease(trilinear);
  gpuRelease(resolved);
  gpuRelease(msaa);
}

// The overlay image goes premultiplied-over the bound target, row 0 at the top.
TEST(GpuD3D11, OverlayBlendsOverTheBoundTarget) {
  Device d;
  ASSERT_NE(d.device, nullptr) << d.failure;
  GpuDevice* device = d.device;
  GpuTexture color;
  ASSERT_GE(gpuCreateTarget(device, side, side, GpuFormat::color8, 1, color), 0);
  int failure = 0;
  GpuOverlayLayer* layer = gpuCreateOverlayLayer(device, failure);
  ASSERT_NE(layer, nullptr) << failure;
  // Top half: white at half opacity (premultiplied 128); bottom half transparent.
  std::vector<std::uint8_t> pixels(side * side * 4, 0);
  for (int i = 0; i < side * side / 2; ++i) {
    for (int c = 0; c < 4; ++c) pixels[static_cast<std::size_t>(i * 4 + c)] = 128;
  }
  gpuSetTargets(device, &color, nullptr);
  gpuClearColor(device, 1, 0, 0, 1);
  EXPECT_GE(gpuCompositeOverlay(device, layer, {pixels.data(), side, side, side * 4, nullptr, 0}), 0);
  gpuSetTargets(device, nullptr, nullptr);
  const auto texels = readBack(device, color);
  ASSERT_EQ(texels.size(), std::size_t{side * side});
  // Row 4, inside the half-opaque part. Blue and green are 0 * (1 - 0.5) + 128 = 128. An image
  // drawn upside down would leave this texel pure red and change the one in row 60, checked below.
  const auto top = texels[side * 4 + 10];
  EXPECT_NEAR(top[0], 128, 2);
  EXPECT_NEAR(top[1], 128, 2);
  EXPECT_NEAR(top[2], 255, 2) << "red: 255 * (1 - 0.5) + 128";
  // Alpha 0 must leave the cleared red exactly as it was, so there is no tolerance here.
  EXPECT_EQ(texels[side * (side - 4) + 10], (std::array<std::uint8_t, 4>{0, 0, 255, 255}));
  gpuDestroyOverlayLayer(layer);
  gpuRelease(color);
}

// A failing entry point carries the compiler's own message; the others of the batch still build,
// and nothing is made before the batch is finished.
TEST(GpuD3D11, CompileErrorsCarryTheCompilersMessage) {
  Device d;
  ASSERT_NE(d.device, nullptr) << d.failure;
  GpuShader broken, fine;
  std::vector<GpuShaderBuild> builds(2);
  builds[0].source = "float4 brokenPS( : SV_Target { return 1; }";
  builds[0].entryPoint = "brokenPS";
  builds[0].stage = GpuStage::pixel;
  builds[0].shader = &broken;
  builds[1].source = testProgram;
  builds[1].entryPoint = "flatPS";
  builds[1].stage = GpuStage::pixel;
  builds[1].shader = &fine;
  // The builds hold pointers to broken and fine, which gpuFinishShaders fills, so both must stay
  // in place until then.
  GpuShaderBatch* batch = gpuStartShaders(d.device, "Marvessa shaders", std::move(builds));
  EXPECT_EQ(fine.pixel, nullptr);
  builds = gpuFinishShaders(d.device, batch);
  ASSERT_EQ(builds.size(), 2u);
  EXPECT_LT(builds[0].status, 0);
  // Searching backwards from position 0 can match only at the start, so the message has to begin
  // with the name given to gpuStartShaders.
  EXPECT_EQ(builds[0].message.rfind("Marvessa shaders", 0), 0u) << builds[0].message;
  EXPECT_EQ(broken.pixel, nullptr);
  EXPECT_GE(builds[1].status, 0) << builds[1].message;
  EXPECT_NE(fine.pixel, nullptr);
  gpuRelease(fine);
}

// Presenting a hidden window (occluded, which is no failure) and the passes' GPU times, known
// some presented frames later; passes never timed stay at 0.
TEST(GpuD3D11, PassTimesArriveAFewFramesLate) {
  Device d;
  ASSERT_NE(d.device, nullptr) << d.failure;
  GpuDevice* device = d.device;
  Program program(device);
  GpuTexture backBuffer;
  // The back buffer is brought to the 64 by 64 viewport that drawTriangles sets.
  ASSERT_GE(gpuResizeBackBuffer(device, side, side), 0);
  ASSERT_GE(gpuBackBuffer(device, backBuffer), 0);
  const auto triangle = cover(0.5f, 1, 1, 1);
  // How many frames late depends on the machine (Wine's queries ride on OpenGL's): the times
  // must arrive, within a bound, not by a fixed frame.
  for (int frame = 0; frame < 6 || (frame < 300 && gpuPassMilliseconds(device, 2) <= 0); ++frame) {
    // Pass 2 is the single pass timed, and it takes in the clear and the draw but not the present.
    // Pass 1 is never begun, which is why its time is expected to be exactly 0 below.
    gpuBeginPass(device, 2);
    gpuSetTargets(device, &backBuffer, nullptr);
    gpuClearColor(device, 0, 0, 0, 1);
    drawTriangles(device, program, program.flat, triangle.data(), triangle.size());
    gpuEndPass(device);
    // DXGI reports an occluded window with a positive status, so the check is for at least 0 and
    // not for equality with 0.
    EXPECT_GE(gpuPresent(device, backBuffer), 0);
  }
  EXPECT_GT(gpuPassMilliseconds(device, 2), 0.0);
  EXPECT_EQ(gpuPassMilliseconds(device, 1), 0.0);
  gpuSetTargets(device, nullptr, nullptr);
  gpuRelease(backBuffer);
}

}  // namespace
