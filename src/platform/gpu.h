#pragma once
// The 3-D device of the game window: OpenGL 4.5 core on Linux, Direct3D 11 on Windows. The layer
// offers device objects and the draw calls the frame is made of; render/ decides what to draw.
// Calls that can fail return a status: 0 or more is success, a negative number the failure code
// for the "Step (code)" message. Direct3D conventions hold on both sides: clip depth 0..1, the
// texture row 0 and the pixel origin at the top left.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#if defined(_WIN32)
#include "platform/win32/gpu_handles.h"
#else
#include "platform/linux/gpu_handles.h"
#endif

struct PlatformWindow;
struct GpuDevice;

// depth32 can also be read by shaders; depth32Unsampled is depth testing only.
enum class GpuFormat { color8, colorFloat4, depth32, depth32Unsampled };
enum class GpuStage { vertex, pixel };
enum class GpuSamplerKind { anisotropicWrap, comparisonBorder, linearClamp };

// Creates the device for the window with vertical sync, or returns null; failureCode then holds
// a negative code for the "Step (code)" message.
GpuDevice* gpuCreate(PlatformWindow* window, int& failureCode);
void gpuDestroy(GpuDevice* device);
// The graphics interface as the start-up line names it: "Direct3D 11" or "OpenGL 4.5".
const char16_t* gpuInterfaceName();
// The driver's description of the adapter, e.g. "llvmpipe (LLVM 15.0.6, 256 bits)"; when the driver
// gives none, "Adaptador" and the name of the graphics interface.
std::u16string gpuAdapterName(GpuDevice* device);
// Keeps the system from switching the screen mode by itself (Alt+Enter on Windows): screen-mode
// changes are the game's own.
int gpuKeepScreenMode(GpuDevice* device);

// The presented image: resizes it (no target may hold the previous one), then hands it out as a
// colour target (no multisampling) that gpuPresent shows.
int gpuResizeBackBuffer(GpuDevice* device, int width, int height);
int gpuBackBuffer(GpuDevice* device, GpuTexture& texture);

// Whether the device shades faster with the scene's pixel program built once per material code
// than with the one program for all (true for a software rasteriser, which runs every branch of
// a program at every pixel; a GPU needs no such split).
bool gpuPrefersMaterialPrograms(GpuDevice* device);

// The sample count if both the 8-bit colour and the 32-bit float depth format support exactly
// that count, else 1.
int gpuSupportedSamples(GpuDevice* device, int samples);

// A render target (colour or depth) of one mip level with `samples` samples.
int gpuCreateTarget(GpuDevice* device, int width, int height, GpuFormat format, int samples,
                    GpuTexture& texture);
// How a sampled 8-bit image is read: linear or sRGB colour, or a mask whose red channel alone is
// read, kept as one byte a texel (green and blue then sample 0, alpha 1).
enum class GpuImageFormat { linear, srgb, redMask };
// A sampled image from 8-bit RGBA texels (rows from the top, red first) with a full mip chain generated.
int gpuCreateImage(GpuDevice* device, int width, int height, const std::uint8_t* rgba, GpuImageFormat format,
                   GpuTexture& texture);
// A sampled image from four 32-bit floats per texel whose alpha is 1 (the back end may keep only
// red, green and blue, which samples alpha 1 all the same), with a full mip chain generated.
int gpuCreateFloatImage(GpuDevice* device, int width, int height, const float* rgba,
                        GpuTexture& texture);
void gpuRelease(GpuTexture& texture);

// An immutable vertex buffer initialised with the bytes.
int gpuCreateVertexBuffer(GpuDevice* device, const void* data, std::size_t bytes, GpuBuffer& buffer);
// An immutable buffer of 32-bit vertex indices.
int gpuCreateIndexBuffer(GpuDevice* device, const std::uint32_t* indices, std::size_t count, GpuBuffer& buffer);
// A constant buffer written only by whole-buffer updates.
int gpuCreateConstantBuffer(GpuDevice* device, std::size_t bytes, GpuBuffer& buffer);
void gpuUpdateBuffer(GpuDevice* device, const GpuBuffer& buffer, const void* data);
void gpuRelease(GpuBuffer& buffer);

int gpuCreateSampler(GpuDevice* device, GpuSamplerKind kind, GpuSampler& sampler);
void gpuRelease(GpuSampler& sampler);
// Solid fill, no culling, depth clipping and multisample rasterisation on; the depth bias in
// smallest depth steps, the slope-scaled bias times the triangle's depth slope.
int gpuCreateRasterizer(GpuDevice* device, float depthBias, float slopeDepthBias, GpuRasterizer& rasterizer);
void gpuRelease(GpuRasterizer& rasterizer);
// One attribute of a vertex: the vertex stage's input semantic it feeds, its size in 32-bit
// floats and its place in the vertex.
struct GpuVertexAttribute {
  const char* semantic = nullptr;  // "POSITION", "NORMAL", "COLOR" or "TEXCOORD"
  int semanticIndex = 0;           // TEXCOORD1 is "TEXCOORD" and 1
  int floats = 0;                  // 1 to 4
  std::uint32_t offset = 0;        // bytes from the start of the vertex
};
// What a vertex buffer holds, declared once by its user and read by every back end.
struct GpuVertexLayout {
  std::span<const GpuVertexAttribute> attributes;
  std::uint32_t stride = 0;  // bytes from one vertex to the next
};
// The input layout of vertex buffers laid out as described, validated against the inputs of a
// compiled vertex stage; draws take the stride of the layout set.
int gpuCreateInputLayout(GpuDevice* device, const GpuShader& vertexShader, const GpuVertexLayout& vertexLayout,
                         GpuInputLayout& layout);
void gpuRelease(GpuInputLayout& layout);

// One entry point of the HLSL text to compile, and afterwards its result.
struct GpuShaderBuild {
  std::string source;                // the whole program text
  const char* entryPoint = nullptr;
  GpuStage stage = GpuStage::vertex;
  GpuShader* shader = nullptr;       // receives the compiled entry point
  int status = 0;                    // 0 or more on success, negative on failure
  std::string message;               // the compiler's own message: its error, or its warnings
};
// Entry points compiling in the background, from gpuStartShaders until gpuFinishShaders.
struct GpuShaderBatch;
// Starts compiling the entry points on parallel threads where the platform can (a compiler per
// thread) and returns at once; never null.
GpuShaderBatch* gpuStartShaders(GpuDevice* device, const char* sourceName, std::vector<GpuShaderBuild> builds);
// Waits for the batch, makes its shaders on the device's thread and returns the builds with
// their results, in their order; frees the batch.
std::vector<GpuShaderBuild> gpuFinishShaders(GpuDevice* device, GpuShaderBatch* batch);
void gpuRelease(GpuShader& shader);
// The entry point in the platform's own shading language (GLSL 450 core on Linux), without a
// device; what gpuStartShaders builds its programs from. The message is the compiler's error, or
// its warnings when it succeeds.
int gpuTranslateShader(std::string_view source, const char* sourceName, const char* entryPoint,
                       GpuStage stage, std::string& text, std::string& message);

// Frame commands, executed in order on the device.
// Binds a colour target and/or a depth target (either may be null); depth testing follows the
// depth target.
void gpuSetTargets(GpuDevice* device, const GpuTexture* color, const GpuTexture* depth);
// Until the next gpuSetTargets, depth tests pass where the stored depth is at least the
// fragment's, and nothing writes depth: for what lies behind everything drawn (the far plane's
// sky, drawn where the scene left its cleared depth).
int gpuTestDepthBehind(GpuDevice* device);
// Whether draws write the bound colour target (on after gpuSetTargets). Off, they write depth
// alone while the colour target stays bound: a software rasteriser goes on with the same scene,
// which a change of targets would end.
void gpuWriteColor(GpuDevice* device, bool on);
void gpuClearColor(GpuDevice* device, float red, float green, float blue, float alpha);
void gpuClearDepth(GpuDevice* device, float depth);
void gpuSetViewport(GpuDevice* device, int width, int height);
void gpuSetRasterizer(GpuDevice* device, const GpuRasterizer& rasterizer);
// Either stage may be null (the shadow pass has no pixel stage).
void gpuSetShaders(GpuDevice* device, const GpuShader* vertex, const GpuShader* pixel);
// Null means no input layout (the full-screen triangle).
void gpuSetInputLayout(GpuDevice* device, const GpuInputLayout* layout);
void gpuBindConstants(GpuDevice* device, int slot, const GpuBuffer& buffer);
// Texture register t0..t19; null unbinds it.
void gpuBindTexture(GpuDevice* device, int textureRegister, const GpuTexture* texture);
void gpuBindSampler(GpuDevice* device, int samplerRegister, const GpuSampler* sampler);
void gpuDraw(GpuDevice* device, const GpuBuffer* vertexBuffer, std::uint32_t vertexCount);
// Draws the triangles of indexCount indices from firstIndex on, into the vertex buffer.
void gpuDrawIndexed(GpuDevice* device, const GpuBuffer& vertexBuffer, const GpuBuffer& indexBuffer,
                    std::uint32_t firstIndex, std::uint32_t indexCount);
// Resolves a multisampled colour target into a single-sampled one of the same size.
void gpuResolve(GpuDevice* device, const GpuTexture& source, const GpuTexture& destination);
// Shows the finished image (the back buffer) on the window, waiting for the vertical blank. On
// Windows a window that cannot be seen is no failure: the call then sleeps 50 ms instead.
int gpuPresent(GpuDevice* device, const GpuTexture& image);
// The window's drawable size in pixels.
void gpuDrawableSize(GpuDevice* device, int& width, int& height);

// GPU time of the frame's passes, read back gpuTimerFrames frames late so that reading never
// waits for the GPU (milliseconds; 0 until known). Passes are numbered 0 to gpuPassSlots - 1;
// others are not timed.
inline constexpr int gpuPassSlots = 8;
inline constexpr int gpuTimerFrames = 4;
void gpuBeginPass(GpuDevice* device, int pass);
void gpuEndPass(GpuDevice* device);
double gpuPassMilliseconds(GpuDevice* device, int pass);

// The interface overlay's layer: a window-sized texture and the program that blends it.
struct OverlayImage;
struct GpuOverlayLayer;
// Creates the layer for the device, or returns null with a negative failureCode.
GpuOverlayLayer* gpuCreateOverlayLayer(GpuDevice* device, int& failureCode);
void gpuDestroyOverlayLayer(GpuOverlayLayer* layer);
// Uploads the image and blends it premultiplied-over the finished frame in the framebuffer bound
// for drawing (the window's own, or the frame image that is presented next), just before
// presenting. Returns 0, or a negative code when the device reported an error.
int gpuCompositeOverlay(GpuDevice* device, GpuOverlayLayer* layer, const OverlayImage& image);
