// The Renderer: construction in its fixed steps, the size-dependent targets and shut-down.

#include "render/renderer.h"

#include <cstddef>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/window.h"
#include "render/render_local.h"

namespace {

// The scene's vertex as the shader program's vertex stage reads it, by semantic.
constexpr GpuVertexAttribute sceneVertexAttributes[] = {
    {"POSITION", 0, 3, offsetof(Vertex, position)},
    {"NORMAL", 0, 3, offsetof(Vertex, normal)},
    {"COLOR", 0, 3, offsetof(Vertex, color)},
    {"TEXCOORD", 0, 4, offsetof(Vertex, material)},
    {"TEXCOORD", 1, 2, offsetof(Vertex, texcoord)},
};
// The stride is the size of the whole Vertex and the table takes its offsets with offsetof, so
// reordering Vertex members needs no change here; a changed component count does.
constexpr GpuVertexLayout sceneVertexLayout{sceneVertexAttributes, sizeof(Vertex)};

// The entry points to compile from the program as built for one quality, each with the step
// name its failure reports.
struct ShaderSteps {
  explicit ShaderSteps(int programQuality) : quality(programQuality) {}
  int quality;
  // builds and stepNames are parallel: entry i of one belongs to entry i of the other, which is
  // how checkBuilds finds the name for a failure. Adding only through add() keeps them in step.
  std::vector<GpuShaderBuild> builds;
  std::vector<const char*> stepNames;
  // Queues one entry point without compiling it. The build keeps the address of `shader`, so the
  // Renderer that owns it must stay where it is until the batch is finished; for the material
  // programs that is long after this returns.
  void add(const char* entryPoint, GpuStage stage, GpuShader& shader, const char* stepName,
           int materialCode = anyMaterial) {
    GpuShaderBuild build;
    // Each build carries its own source text, because the defines at its head differ by quality
    // and material code.
    build.source = shaderProgramSource(quality, materialCode);
    build.entryPoint = entryPoint;
    build.stage = stage;
    build.shader = &shader;
    builds.push_back(std::move(build));
    stepNames.push_back(stepName);
  }
};

// The first failure in the steps' order ends start-up, with the compiler's own message, or the
// step name when the compiler gave none.
void checkBuilds(const std::vector<GpuShaderBuild>& builds, const std::vector<const char*>& stepNames) {
  for (std::size_t i = 0; i < builds.size(); ++i) {
    // A message counts only with a negative status: a build that succeeded but left warnings
    // passes. A failure without a message falls through to checkStatus, which throws the step name
    // with the code.
    if (builds[i].status < 0 && !builds[i].message.empty()) throw std::runtime_error(builds[i].message);
    checkStatus(builds[i].status, stepNames[i]);
  }
}

// The entry points of the program, all compiling at once.
void compileShaders(Renderer& renderer) {
  ShaderSteps steps(renderer.quality);
  steps.add("sceneVS", GpuStage::vertex, renderer.sceneVS, "Shader de geometría");
  steps.add("shadowVS", GpuStage::vertex, renderer.shadowVS, "shadowVS");
  steps.add("sceneStillVS", GpuStage::vertex, renderer.sceneStillVS, "sceneStillVS");
  steps.add("shadowStillVS", GpuStage::vertex, renderer.shadowStillVS, "shadowStillVS");
  steps.add("skyVS", GpuStage::vertex, renderer.skyVS, "skyVS");
  // Where the material programs shade the scene, the program for all codes waits until a mesh
  // needs it: built unused it holds several megabytes for the whole run.
  if (!gpuPrefersMaterialPrograms(renderer.device)) steps.add("scenePS", GpuStage::pixel, renderer.scenePS, "scenePS");
  steps.add("skyPS", GpuStage::pixel, renderer.skyPS, "skyPS");
  // Quality 0 has no post targets (see resize), so the glow programs would have nothing to draw
  // into.
  if (renderer.quality > 0) {
    steps.add("glowHorizontal", GpuStage::pixel, renderer.glowHorizontalPS, "glowHorizontal");
    steps.add("glowComposite", GpuStage::pixel, renderer.glowCompositePS, "glowComposite");
  }
  // Only the builds are moved out; stepNames stays behind for the check on the next line, which
  // pairs the two by index.
  GpuShaderBatch* batch = gpuStartShaders(renderer.device, shaderSourceName, std::move(steps.builds));
  checkBuilds(gpuFinishShaders(renderer.device, batch), steps.stepNames);
}

// The program for all codes, where the material programs left it out.
void buildAllCodesProgram(Renderer& renderer) {
  // Starts a batch of one and waits for it at once, so scenePS is ready, or the failure thrown,
  // when this returns.
  ShaderSteps steps(renderer.quality);
  steps.add("scenePS", GpuStage::pixel, renderer.scenePS, "scenePS");
  GpuShaderBatch* batch = gpuStartShaders(renderer.device, shaderSourceName, std::move(steps.builds));
  checkBuilds(gpuFinishShaders(renderer.device, batch), steps.stepNames);
}

// The per-material programs compile while the pack loads and the city is built; the first frame
// waits for them (finishMaterialPrograms).
void startMaterialPrograms(Renderer& renderer) {
  // The opposite of the test in compileShaders: a device that does not prefer material programs
  // already got scenePS there, and no batch is left pending here.
  if (!gpuPrefersMaterialPrograms(renderer.device)) return;
  ShaderSteps steps(renderer.quality);
  // The place in materialPS is the material code itself, and the same number is compiled into the
  // program as MATERIAL.
  for (std::size_t code = 0; code < renderer.materialPS.size(); ++code) {
    steps.add("scenePS", GpuStage::pixel, renderer.materialPS[code], "scenePS", static_cast<int>(code));
  }
  // The step names end with this function; finishMaterialPrograms makes them again, which it can
  // because they are all "scenePS".
  renderer.pendingMaterialPrograms = gpuStartShaders(renderer.device, shaderSourceName, std::move(steps.builds));
}

void createStates(Renderer& renderer) {
  GpuDevice* device = renderer.device;
  checkStatus(gpuCreateRasterizer(device, 0, 0, renderer.sceneRasterizer), "Rasterizador");
  checkStatus(gpuCreateRasterizer(device, kShadowDepthBias, kShadowSlopeBias, renderer.shadowRasterizer), "Rasterizador de sombras");
  checkStatus(gpuCreateRasterizer(device, kNearDepthBias, kNearDepthSlopeBias, renderer.nearDepthRasterizer),
              "Rasterizador de profundidad cercana");
  compileShaders(renderer);
  startMaterialPrograms(renderer);
  // The layout is created against sceneVS, so this has to come after compileShaders, which waits
  // for its batch; the material programs may still be compiling.
  checkStatus(gpuCreateInputLayout(device, renderer.sceneVS, sceneVertexLayout, renderer.inputLayout), "Formato de vértices");
  checkStatus(gpuCreateConstantBuffer(device, sizeof(SceneConstants), renderer.sceneConstants), "Constantes de escena");
  checkStatus(gpuCreateConstantBuffer(device, sizeof(ObjectConstants), renderer.objectConstants),
              "Constantes de objeto");
  checkStatus(gpuCreateSampler(device, GpuSamplerKind::anisotropicWrap, renderer.trilinearSampler),
              "Filtro de texturas");
  checkStatus(gpuCreateSampler(device, GpuSamplerKind::comparisonBorder, renderer.shadowSampler),
              "Filtro de sombras");
  if (renderer.quality > 0) {
    checkStatus(gpuCreateSampler(device, GpuSamplerKind::linearClamp, renderer.screenSampler),
                "Filtro de posprocesado");
  }
  // A low-quality frame neither draws nor reads shadows (its programs leave the taps out), so it
  // keeps no shadow map: 16 MB less.
  if (renderer.quality > 0) {
    // createRenderer must have set the size before this. At 4 bytes a texel, 2048 x 2048 takes 16
    // MB and quality 2's 3072 x 3072 takes 36 MB.
    const int size = renderer.shadowMapSize;
    checkStatus(gpuCreateTarget(device, size, size, GpuFormat::depth32, 1, renderer.shadowDepthView),
                "Mapa de sombras");
    // The same texture under a second name, for reading; shutdownRenderer clears this one and
    // releases only shadowDepthView.
    renderer.shadowMapView = renderer.shadowDepthView;
  }
}

// Drops everything whose size follows the window. colorView, postOutputView and sceneDepthView are
// only copies of handles owned by other members, so they are emptied, not released; left set, they
// would name textures that are gone.
void releaseSizedTargets(Renderer& renderer) {
  gpuRelease(renderer.backBuffer);
  gpuRelease(renderer.msaaColor);
  renderer.colorView = {};
  gpuRelease(renderer.depthView);
  renderer.postOutputView = {};
  renderer.sceneDepthView = {};
  gpuRelease(renderer.frameTarget.texture);
  gpuRelease(renderer.glowTarget.texture);
}

}  // namespace

// Negative is failure; zero and positive codes pass. A status of -1 for the step "DXGI" throws the
// text "DXGI (-1)".
void checkStatus(long status, const char* stepName) {
  if (status >= 0) return;
  throw std::runtime_error(std::string(stepName) + " (" + std::to_string(status) + ")");
}

// Builds the renderer in an order the steps rely on: device, then sample count and shadow size,
// then the states that read them, then the window-sized targets. The old contents are overwritten
// without being released, so a renderer in use must go through shutdownRenderer first. A failing
// step throws and leaves what was already made in `renderer`.
void createRenderer(Renderer& renderer, PlatformWindow* window, int quality) {
  renderer = Renderer{};
  renderer.quality = quality;
  // MQ_CULLING=0 draws every sector whole, as before culling by runs and solids, to compare.
  const char* culling = std::getenv("MQ_CULLING");
  // Only the exact value "0" switches it off; unset or any other text leaves it on.
  renderer.fineCulling = culling == nullptr || std::string_view(culling) != "0";
  // Being set is enough here, whatever the value: "0" turns the statistics on too.
  renderer.frameStatistics = std::getenv("MQ_FRAME_STATS") != nullptr;
  int failure = 0;
  renderer.device = gpuCreate(window, failure);
  // With no device this must throw even if `failure` was left at 0, so a code that is not negative
  // is replaced by -1.
  if (renderer.device == nullptr) checkStatus(failure < 0 ? failure : -1, "Direct3D 11");
  checkStatus(gpuKeepScreenMode(renderer.device), "DXGI");
  if (quality > 0) {
    // Asks for 4 samples at quality 2 and 2 at quality 1; the device's answer decides, and resize
    // handles a count of 1 separately.
    renderer.msaaCount = gpuSupportedSamples(renderer.device, quality == 2 ? 4 : 2);
    renderer.shadowMapSize = quality == 2 ? 3072 : 2048;
  }
  createStates(renderer);
  resizeToDrawable(renderer);
}

void resizeToDrawable(Renderer& renderer) {
  if (renderer.device == nullptr) return;
  int width = 0, height = 0;
  gpuDrawableSize(renderer.device, width, height);
  resizeRenderer(renderer, width, height);
}

void resize(Renderer& renderer, std::uint32_t width, std::uint32_t height) {
  // A size of zero cannot back a texture, so the present targets are kept until a real size
  // arrives.
  if (width == 0 || height == 0) return;
  // The texture test lets the first call through, and also a repeat at the same size after an
  // attempt that failed before it got its back buffer.
  if (width == renderer.width && height == renderer.height && gpuHasTexture(renderer.backBuffer)) return;
  // DXGI refuses to resize a swap chain while its buffers are still referenced, so the targets are
  // unbound and released before gpuResizeBackBuffer.
  gpuSetTargets(renderer.device, nullptr, nullptr);
  releaseSizedTargets(renderer);
  const int w = static_cast<int>(width), h = static_cast<int>(height);
  checkStatus(gpuResizeBackBuffer(renderer.device, w, h), "Redimensionar ventana");
  renderer.width = width;
  renderer.height = height;
  checkStatus(gpuBackBuffer(renderer.device, renderer.backBuffer), "Búfer de pantalla");
  if (renderer.msaaCount >= 2) {
    checkStatus(gpuCreateTarget(renderer.device, w, h, GpuFormat::color8, renderer.msaaCount,
                                renderer.msaaColor),
                "Búfer MSAA");
  }
  if (renderer.quality > 0) {
    renderer.frameTarget = createPostTarget(renderer, width, height);
    // A quarter of the size, rounded up so that it never becomes zero: a width of 1366 gives 342,
    // and a width of 1 gives 1.
    renderer.glowTarget = createPostTarget(renderer, (width + 3) / 4, (height + 3) / 4);
    renderer.postOutputView = renderer.backBuffer;
  }
  // Picks where the scene is drawn: the multisampled target when there are 2 or more samples, else
  // the frame target when post passes follow, else the back buffer directly.
  if (renderer.msaaCount == 1 && renderer.quality > 0) {
    renderer.colorView = renderer.frameTarget.texture;  // the scene is drawn straight into it
  } else {
    renderer.colorView = renderer.msaaCount >= 2 ? renderer.msaaColor : renderer.backBuffer;
  }
  createDepthTargets(renderer, width, height);
}

PostTarget createPostTarget(Renderer& renderer, std::uint32_t width, std::uint32_t height) {
  PostTarget target;
  checkStatus(gpuCreateTarget(renderer.device, static_cast<int>(width), static_cast<int>(height),
                              GpuFormat::color8, 1, target.texture),
              "Textura de posprocesado");
  return target;
}

// Uses the renderer's sample count because Direct3D needs depth and colour bound together to have
// equal counts. At quality 0 sceneDepthView stays empty.
void createDepthTargets(Renderer& renderer, std::uint32_t width, std::uint32_t height) {
  gpuRelease(renderer.depthView);
  renderer.sceneDepthView = {};
  // Only the post passes (quality 1 and 2) read the scene depth.
  const GpuFormat format = renderer.quality > 0 ? GpuFormat::depth32 : GpuFormat::depth32Unsampled;
  checkStatus(gpuCreateTarget(renderer.device, static_cast<int>(width), static_cast<int>(height), format,
                              renderer.msaaCount, renderer.depthView),
              "Textura de profundidad");
  if (renderer.quality > 0) renderer.sceneDepthView = renderer.depthView;
}

void setViewport(Renderer& renderer, std::uint32_t width, std::uint32_t height) {
  gpuSetViewport(renderer.device, static_cast<int>(width), static_cast<int>(height));
}

void uploadTexture(Renderer& renderer, int slot, std::uint32_t width, std::uint32_t height,
                   std::span<const std::uint8_t> rgba, GpuImageFormat format) {
  // Widening to size_t before multiplying keeps large sizes from wrapping in 32 bits. Four bytes a
  // pixel are needed, so 256 x 256 takes 262144; a longer span is accepted, a shorter one or a bad
  // slot throws.
  if (slot < 0 || slot >= rendererTextureSlots || rgba.size() < std::size_t{width} * height * 4) {
    checkStatus(-1, "Textura GPU");
  }
  checkStatus(gpuCreateImage(renderer.device, static_cast<int>(width), static_cast<int>(height),
                             rgba.data(), format, renderer.textures[static_cast<std::size_t>(slot)]),
              "Textura GPU");
}

void uploadSky(Renderer& renderer, std::uint32_t width, std::uint32_t height, std::span<const float> rgba) {
  // The span counts floats, not bytes: four per pixel.
  if (rgba.size() < std::size_t{width} * height * 4) checkStatus(-1, "Cielo HDR");
  // The sky lives in slot 5 of the array uploadTexture fills, so an upload to that slot there
  // would replace it.
  checkStatus(gpuCreateFloatImage(renderer.device, static_cast<int>(width), static_cast<int>(height),
                                  rgba.data(), renderer.textures[5]),
              "Cielo HDR");
}

void finishMaterialPrograms(Renderer& renderer) {
  if (renderer.pendingMaterialPrograms == nullptr) return;
  // The pending pointer is cleared as the batch is handed over, so it is never finished twice,
  // even if the check below throws.
  const std::vector<GpuShaderBuild> builds =
      gpuFinishShaders(renderer.device, std::exchange(renderer.pendingMaterialPrograms, nullptr));
  checkBuilds(builds, std::vector<const char*>(builds.size(), "scenePS"));
  renderer.materialPrograms = true;
  // Honours a wish made while the batch was still compiling, which wantAllCodesProgram could only
  // note.
  if (renderer.allCodesWanted) buildAllCodesProgram(renderer);
}

// Builds scenePS at most once, whichever comes first, the wish or the end of the material
// programs. Where no material programs are used, materialPrograms is not set by
// finishMaterialPrograms and scenePS exists from start-up.
void wantAllCodesProgram(Renderer& renderer) {
  if (renderer.allCodesWanted) return;
  renderer.allCodesWanted = true;
  if (renderer.materialPrograms) buildAllCodesProgram(renderer);
}

void shutdownRenderer(Renderer& renderer) {
  // The device is nulled at the end, so a second call does nothing.
  if (renderer.device == nullptr) return;
  // The builds point into materialPS, so the batch is finished before those shaders are released;
  // its results are not checked, as nothing will draw with them.
  if (renderer.pendingMaterialPrograms != nullptr)
    gpuFinishShaders(renderer.device, std::exchange(renderer.pendingMaterialPrograms, nullptr));
  for (auto& texture : renderer.textures) gpuRelease(texture);
  releaseSizedTargets(renderer);
  renderer.shadowMapView = {};
  gpuRelease(renderer.shadowDepthView);
  for (GpuSampler* sampler : {&renderer.screenSampler, &renderer.shadowSampler, &renderer.trilinearSampler})
    gpuRelease(*sampler);
  gpuRelease(renderer.objectConstants);
  gpuRelease(renderer.sceneConstants);
  gpuRelease(renderer.inputLayout);
  gpuRelease(renderer.nearDepthRasterizer);
  gpuRelease(renderer.shadowRasterizer);
  gpuRelease(renderer.sceneRasterizer);
  for (GpuShader* shader : {&renderer.glowCompositePS, &renderer.glowHorizontalPS, &renderer.skyPS})
    gpuRelease(*shader);
  for (auto shader = renderer.materialPS.rbegin(); shader != renderer.materialPS.rend(); ++shader)
    gpuRelease(*shader);
  renderer.materialPrograms = false;
  for (GpuShader* shader : {&renderer.scenePS, &renderer.shadowStillVS, &renderer.sceneStillVS, &renderer.skyVS,
                            &renderer.shadowVS, &renderer.sceneVS})
    gpuRelease(*shader);
  // Comes last, since every release above belongs to this device.
  gpuDestroy(renderer.device);
  renderer.device = nullptr;
}

std::u16string adapterName(const Renderer& renderer) { return gpuAdapterName(renderer.device); }
