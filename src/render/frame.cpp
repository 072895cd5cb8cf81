// The frame: resize, draw list, scene constants, the passes, the hand-off to the overlay and present.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <span>
#include <utility>
#include <vector>

#include "platform/window.h"
#include "render/render_local.h"
#include "shell/game.h"

namespace {

// GL timer slots of the passes, for the diagnostics of frame time.
enum Pass { shadowPass, skyPass, scenePass, postPass };

// Binds a vertex stage and the scene program of a material code (anyMaterial: the program for
// all codes).
void bindSceneProgram(Renderer& renderer, const GpuShader& vertex, std::int32_t code) {
  RendererFrame& frame = renderer.frame;
  if (code == frame.boundSceneCode && &vertex == frame.boundVertexStage) return;
  gpuSetShaders(renderer.device, &vertex,
                code == anyMaterial ? &renderer.scenePS : &renderer.materialPS[static_cast<std::size_t>(code)]);
  frame.boundSceneCode = code;
  frame.boundVertexStage = &vertex;
}

// A vertex stage without a pixel stage: the shadow pass, and the near depth drawn ahead.
void bindVertexStageAlone(Renderer& renderer, const GpuShader& vertex) {
  if (&vertex == renderer.frame.boundVertexStage) return;
  gpuSetShaders(renderer.device, &vertex, nullptr);
  renderer.frame.boundVertexStage = &vertex;
}

// The code whose program shades a run of one material: its own, except that a run the bound
// material program also shades keeps it.
std::int32_t programCodeFor(const Renderer& renderer, std::int32_t material) {
  const std::int32_t bound = renderer.frame.boundSceneCode;
  return bound != anyMaterial && programShades(bound, material, renderer.quality) ? bound : material;
}

// The scene's vertex stage for an item: the near depth drawn ahead must use the very one the
// scene pass does, so that both cover the same samples.
const GpuShader& sceneVertexStage(const Renderer& renderer, const DrawItem& item) {
  return staysStill(item) ? renderer.sceneStillVS : renderer.sceneVS;
}

// The shadow pass reads the mesh's second index list, which shares vertices by position.
void drawShadowSpans(Renderer& renderer, const DrawItem& item, std::span<const VertexSpan> spans) {
  bindVertexStageAlone(renderer, staysStill(item) ? renderer.shadowStillVS : renderer.shadowVS);
  const GpuMesh& mesh = *item.mesh;
  for (const VertexSpan& span : spans)
    gpuDrawIndexed(renderer.device, mesh.vertexBuffer, mesh.indexBuffer, mesh.vertexCount + span.first, span.count);
}

// In the scene pass each run of one material is shaded by its program where they exist, clipped
// to the spans that are drawn; neighbouring pieces of one program are drawn together.
void drawSceneSpans(Renderer& renderer, const DrawItem& item, std::span<const VertexSpan> spans) {
  const GpuShader& vertex = sceneVertexStage(renderer, item);
  const GpuMesh& mesh = *item.mesh;
  if (!renderer.materialPrograms) {
    bindSceneProgram(renderer, vertex, anyMaterial);
    for (const VertexSpan& span : spans)
      gpuDrawIndexed(renderer.device, mesh.vertexBuffer, mesh.indexBuffer, span.first, span.count);
    return;
  }
  std::uint32_t pendingFirst = 0, pendingEnd = 0;
  auto flush = [&] {
    if (pendingEnd > pendingFirst)
      gpuDrawIndexed(renderer.device, mesh.vertexBuffer, mesh.indexBuffer, pendingFirst, pendingEnd - pendingFirst);
  };
  std::size_t next = 0;
  for (const MaterialRange& range : mesh.ranges) {
    const std::uint32_t rangeEnd = range.firstVertex + range.vertexCount;
    while (next < spans.size() && spans[next].first + spans[next].count <= range.firstVertex) ++next;
    for (std::size_t i = next; i < spans.size() && spans[i].first < rangeEnd; ++i) {
      const std::uint32_t first = std::max(spans[i].first, range.firstVertex);
      const std::uint32_t end = std::min(spans[i].first + spans[i].count, rangeEnd);
      const std::int32_t code = programCodeFor(renderer, range.material);
      if (code == renderer.frame.boundSceneCode && &vertex == renderer.frame.boundVertexStage && first == pendingEnd) {
        pendingEnd = end;
        continue;
      }
      flush();
      bindSceneProgram(renderer, vertex, code);
      pendingFirst = first;
      pendingEnd = end;
    }
  }
  flush();
}

// An entry's placement and, in the scene pass, the lamps that reach its culling box (all of them
// without fine culling).
void uploadObject(Renderer& renderer, const PassEntry& entry, const FrameLamps* lit, bool fine) {
  const DrawItem& item = *entry.item;
  ObjectConstants object;
  object.world = objectTransform(item);
  object.motion = {item.motionX, item.motionY, item.motionZ, item.motionW};
  if (lit != nullptr) assignObjectLamps(object, *lit, fine ? &entry.box : nullptr);
  RendererFrame& frame = renderer.frame;
  if (!frame.objectUploaded || std::memcmp(&object, &frame.uploadedObject, sizeof object) != 0) {
    gpuUpdateBuffer(renderer.device, renderer.objectConstants, &object);
    frame.uploadedObject = object;
    frame.objectUploaded = true;
  }
}

// How one pass culls: its view-projection and, with fine culling, the solids' picture and (in
// the shadow pass) the camera that reads the map.
struct PassCulling {
  const Mat4& viewProjection;
  bool fine;                                    // runs, solids, receivers; else whole sectors by their bounds
  const OcclusionBuffer* solids = nullptr;      // none outside the city
  const ShadowReceivers* receivers = nullptr;   // the shadow pass's
  const FrameLamps* lit = nullptr;              // the scene pass's alone: the lamps given to each item
  bool nearDepthFirst = false;                  // the scene pass's, while the shadow map is being drawn
};

// The tests beyond the view-projection's, for fine culling.
bool passesFineTests(const PassCulling& culling, const std::array<float, 6>& box) {
  if (culling.receivers != nullptr && !castsIntoView(box, *culling.receivers)) return false;
  return culling.solids == nullptr || !isHidden(*culling.solids, box);
}

bool boxShows(const PassCulling& culling, const std::array<float, 6>& box) {
  return isVisible(box, culling.viewProjection) && passesFineTests(culling, box);
}

// The spans of an item that can show, appended to `spans`: its runs that pass (neighbours
// merged, order kept), or the whole mesh.
void visibleSpans(const PassCulling& culling, const DrawItem& item, std::vector<VertexSpan>& spans) {
  if (!culling.fine || item.runs == nullptr) {
    spans.push_back({0, item.mesh->vertexCount});
    return;
  }
  const std::size_t before = spans.size();
  for (const TriangleRun& run : *item.runs) {
    if (!boxShows(culling, run.bounds)) continue;
    if (spans.size() > before && spans.back().first + spans.back().count == run.firstVertex) {
      spans.back().count += run.vertexCount;
    } else {
      spans.push_back({run.firstVertex, run.vertexCount});
    }
  }
}

// The depth of the near city's spans, ahead of the scene pass. llvmpipe holds the drawing thread at
// the pass's first draw that samples the shadow map until that map is drawn; the thread bins this
// meanwhile, and the pixels near walls hide are then not shaded. Drawn by the scene's own vertex
// stages, it covers exactly the samples its triangles will, and pushed back by its bias it lies
// behind what each sample finally shows, so it changes no pixel.
void drawNearDepth(Game& game, const PassCulling& culling, std::span<const PassEntry> entries,
                   const std::vector<VertexSpan>& spans) {
  Renderer& renderer = game.renderer;
  GpuDevice* device = renderer.device;
  gpuWriteColor(device, false);
  gpuSetRasterizer(device, renderer.nearDepthRasterizer);
  for (const PassEntry& entry : entries) {
    if (entry.item->bounds == nullptr || entry.distance > kNearDepthReach) continue;
    uploadObject(renderer, entry, culling.lit, culling.fine);
    bindVertexStageAlone(renderer, sceneVertexStage(renderer, *entry.item));
    const GpuMesh& mesh = *entry.item->mesh;
    for (std::size_t i = entry.firstSpan; i < entry.firstSpan + entry.spanCount; ++i)
      gpuDrawIndexed(device, mesh.vertexBuffer, mesh.indexBuffer, spans[i].first, spans[i].count);
  }
  gpuWriteColor(device, true);
  gpuSetRasterizer(device, renderer.sceneRasterizer);
  renderer.frame.boundVertexStage = nullptr;  // bound without a pixel stage
}

// Draws every item of the list that the pass can see, counting the triangles sent. With an eye,
// the city sectors go first and nearest first, so the depth test rejects hidden pixels before
// they are shaded; the other items follow in list order (figures are alpha-tested and must find
// the city behind them already drawn).
void drawVisible(Game& game, const PassCulling& culling, const std::array<float, 4>* eye, std::uint64_t& triangles,
                 std::uint32_t& items) {
  triangles = 0;
  items = 0;
  Renderer& renderer = game.renderer;
  std::vector<PassEntry>& entries = renderer.frame.entries;
  std::vector<VertexSpan>& entrySpans = renderer.frame.spans;
  entries.clear();
  entrySpans.clear();
  for (const DrawItem& item : game.world.drawList) {
    if (item.mesh == nullptr || item.mesh->vertexCount == 0) continue;
    const std::array<float, 6> box = culling.fine ? fittedItemBox(item) : itemBox(item);
    if (!isVisible(box, culling.viewProjection)) continue;
    if (culling.fine && item.runs == nullptr && !passesFineTests(culling, box)) continue;
    PassEntry entry{0, &item, entrySpans.size(), 0, box};
    visibleSpans(culling, item, entrySpans);
    entry.spanCount = entrySpans.size() - entry.firstSpan;
    if (entry.spanCount == 0) continue;
    if (eye != nullptr && item.bounds != nullptr) {
      entry.distance = squaredDistanceToBox(box, {(*eye)[0], (*eye)[1], (*eye)[2]});
    }
    entries.push_back(entry);
  }
  // With an eye: the sectors by distance, then the rest in list order (stable, so equal
  // distances keep theirs).
  if (eye != nullptr) {
    std::stable_sort(entries.begin(), entries.end(), [](const PassEntry& a, const PassEntry& b) {
      const bool aSector = a.item->bounds != nullptr, bSector = b.item->bounds != nullptr;
      if (aSector != bSector) return aSector;
      return aSector && a.distance < b.distance;
    });
  }
  if (culling.nearDepthFirst) drawNearDepth(game, culling, entries, entrySpans);
  for (const PassEntry& entry : entries) {
    uploadObject(renderer, entry, culling.lit, culling.fine);
    const std::span<const VertexSpan> spans(entrySpans.data() + entry.firstSpan, entry.spanCount);
    if (culling.lit != nullptr) {
      drawSceneSpans(renderer, *entry.item, spans);
    } else {
      drawShadowSpans(renderer, *entry.item, spans);
    }
    for (const VertexSpan& span : spans) triangles += span.count / 3;
    ++items;
  }
}

void bindSceneTextures(Renderer& renderer) {
  GpuDevice* device = renderer.device;
  gpuBindTexture(device, 0, &renderer.shadowMapView);
  for (int slot = 0; slot <= 9; ++slot) gpuBindTexture(device, slot + 1, &renderer.textures[slot]);
  gpuBindTexture(device, 13, &renderer.textures[10]);
  for (int slot = 11; slot <= 14; ++slot) gpuBindTexture(device, slot + 5, &renderer.textures[slot]);
  gpuBindSampler(device, 0, &renderer.trilinearSampler);
  gpuBindSampler(device, 1, &renderer.shadowSampler);
}

// The lowest point of anything in the draw list (its fine culling boxes).
float lowestPoint(const std::vector<DrawItem>& drawList) {
  float lowest = 0;
  for (const DrawItem& item : drawList) {
    if (item.mesh != nullptr && item.mesh->vertexCount > 0) lowest = std::min(lowest, fittedItemBox(item)[1]);
  }
  return lowest;
}

void shadowPassDraw(Game& game, const SceneConstants& scene, bool interior) {
  Renderer& renderer = game.renderer;
  RendererFrame& frame = renderer.frame;
  const bool occlusion = renderer.fineCulling && !interior;
  if (occlusion) drawSolidsFromSun(frame.sunSolids, game.city.solids, scene.sunVP, renderer.shadowMapSize);
  const ShadowReceivers receivers{&scene.cameraVP, {scene.sunWeather[0], scene.sunWeather[1], scene.sunWeather[2]},
                                  renderer.shadowMapSize, lowestPoint(game.world.drawList)};
  gpuBeginPass(renderer.device, shadowPass);
  gpuSetTargets(renderer.device, nullptr, &renderer.shadowDepthView);
  gpuClearDepth(renderer.device, 1);
  gpuSetRasterizer(renderer.device, renderer.shadowRasterizer);
  setViewport(renderer, static_cast<std::uint32_t>(renderer.shadowMapSize),
              static_cast<std::uint32_t>(renderer.shadowMapSize));
  gpuSetInputLayout(renderer.device, &renderer.inputLayout);
  frame.boundVertexStage = nullptr;  // each item binds the stage it needs
  drawVisible(game, PassCulling{scene.sunVP, renderer.fineCulling, occlusion ? &frame.sunSolids : nullptr, &receivers},
              nullptr, frame.passCounts.shadowTriangles, frame.passCounts.shadowItems);
  gpuEndPass(renderer.device);
}

void mainPassDraw(Game& game, const SceneConstants& scene, const FrameLamps& lamps, bool interior, bool shadowDrawn) {
  Renderer& renderer = game.renderer;
  RendererFrame& frame = renderer.frame;
  const bool occlusion = renderer.fineCulling && !interior;
  if (occlusion) {
    drawSolids(frame.sceneSolids, game.city.solids, scene.cameraVP,
               {scene.cameraTime[0], scene.cameraTime[1], scene.cameraTime[2]});
  }
  GpuDevice* device = renderer.device;
  gpuBeginPass(device, scenePass);
  gpuSetTargets(device, &renderer.colorView, &renderer.depthView);
  setViewport(renderer, renderer.width, renderer.height);
  gpuSetRasterizer(device, renderer.sceneRasterizer);
  bindSceneTextures(renderer);
  // Indoors nothing shows behind the room; outdoors the sky fills what the scene leaves, after it,
  // so its costly pixels are shaded only where they show (nothing in the scene blends).
  if (interior) gpuClearColor(device, 0.027f, 0.035f, 0.034f, 1);
  gpuClearDepth(device, 1);
  gpuSetInputLayout(device, &renderer.inputLayout);
  frame.boundSceneCode = anyMaterial;
  frame.boundVertexStage = nullptr;  // each item binds the stages it needs
  const PassCulling culling{scene.cameraVP, renderer.fineCulling, occlusion ? &frame.sceneSolids : nullptr, nullptr,
                            &lamps, occlusion && shadowDrawn};
  drawVisible(game, culling, &scene.cameraTime, frame.passCounts.sceneTriangles, frame.passCounts.sceneItems);
  gpuEndPass(device);
  if (interior) return;
  gpuBeginPass(device, skyPass);
  checkStatus(gpuTestDepthBehind(device), "Profundidad del cielo");
  gpuSetInputLayout(device, nullptr);
  gpuSetShaders(device, &renderer.skyVS, &renderer.skyPS);
  gpuDraw(device, nullptr, 3);
  gpuEndPass(device);
}

// Resolve, then glow and contact shading at quality 1 and 2.
void postPasses(Renderer& renderer) {
  GpuDevice* device = renderer.device;
  gpuSetTargets(device, nullptr, nullptr);
  if (renderer.msaaCount >= 2) {
    gpuResolve(device, renderer.msaaColor,
               renderer.quality == 0 ? renderer.backBuffer : renderer.frameTarget.texture);
  }
  if (renderer.quality == 0) return;
  gpuBeginPass(device, postPass);
  const int depthRegister = renderer.msaaCount >= 2 ? 14 : 15;
  gpuSetInputLayout(device, nullptr);
  gpuBindSampler(device, 2, &renderer.screenSampler);
  gpuSetTargets(device, &renderer.glowTarget.texture, nullptr);
  setViewport(renderer, (renderer.width + 3) / 4, (renderer.height + 3) / 4);
  gpuBindTexture(device, 11, &renderer.frameTarget.texture);
  gpuBindTexture(device, depthRegister, &renderer.sceneDepthView);
  gpuSetShaders(device, &renderer.skyVS, &renderer.glowHorizontalPS);
  gpuDraw(device, nullptr, 3);
  gpuSetTargets(device, &renderer.postOutputView, nullptr);
  setViewport(renderer, renderer.width, renderer.height);
  gpuBindTexture(device, 12, &renderer.glowTarget.texture);
  gpuSetShaders(device, &renderer.skyVS, &renderer.glowCompositePS);
  gpuDraw(device, nullptr, 3);
  gpuSetTargets(device, nullptr, nullptr);
  for (int reg : {11, 12, depthRegister}) gpuBindTexture(device, reg, nullptr);
  gpuEndPass(device);
}

// With MQ_FRAME_STATS set, every 30th frame prints the triangles and GPU milliseconds of each
// pass to the standard error (measurements under a software rasteriser).
void reportFrameStatistics(Renderer& renderer) {
  if (!renderer.frameStatistics || ++renderer.frame.presented % 30 != 0) return;
  const PassCounts& counts = renderer.frame.passCounts;
  GpuDevice* device = renderer.device;
  std::fprintf(stderr,
               "frame %d: shadow %llu triangles in %u items %.1f ms; sky %.1f ms; scene %llu triangles "
               "in %u items %.1f ms; post %.1f ms\n",
               renderer.frame.presented, static_cast<unsigned long long>(counts.shadowTriangles),
               counts.shadowItems, gpuPassMilliseconds(device, shadowPass),
               gpuPassMilliseconds(device, skyPass),
               static_cast<unsigned long long>(counts.sceneTriangles), counts.sceneItems,
               gpuPassMilliseconds(device, scenePass), gpuPassMilliseconds(device, postPass));
}

}  // namespace

bool staysStill(const DrawItem& item) {
  return item.motionX == 0 && item.motionY == 0 && item.motionZ == 0 && item.motionW == 0 && !item.mesh->posed;
}

bool isVisible(const std::array<float, 6>& box, const Mat4& viewProjection) {
  unsigned common = 0x3f;
  for (int corner = 0; corner < 8; ++corner) {
    const std::array<float, 4> p = transform(
        {box[(corner & 1) ? 3 : 0], box[(corner & 2) ? 4 : 1], box[(corner & 4) ? 5 : 2], 1}, viewProjection);
    const float w = p[3];
    const unsigned code = (p[0] < -w ? 1u : 0u) | (p[0] > w ? 2u : 0u) | (p[1] < -w ? 4u : 0u) |
                          (p[1] > w ? 8u : 0u) | (p[2] < 0 ? 16u : 0u) | (p[2] > w ? 32u : 0u);
    common &= code;
    if (common == 0) return true;
  }
  return false;
}

namespace {

// How far the vertex stage's pose (the stride, aim and breathing of characters, for any item that
// does not stay still) can move a vertex along each of the mesh's own axes, before the item's
// placement: the shader's amplitudes, each at its largest.
Float3 poseReach(const DrawItem& item) {
  if (staysStill(item)) return {};
  const std::array<float, 6>& box = item.mesh->bounds;
  const float walking = std::fabs(item.motionY), aim = std::fabs(item.motionZ);
  const float widest = std::max(std::fabs(box[0]), std::fabs(box[3]));
  const float counterSwing = std::max(1.0f, std::fabs(1.0f - 0.76f * item.motionZ));
  const float idle = std::max(1.0f, std::fabs(1.0f - 0.6f * item.motionZ));
  // Term by term, each at its largest: the stride and the swing of the arms and torso, the idle
  // breathing, and the raised aim.
  return {0.029f * walking + 0.011f * idle,
          walking * (0.12f + 0.043f * counterSwing + 0.02f) + 0.005f * idle + 0.25f * aim,
          walking * (0.40f + 0.064f + 0.17f * counterSwing + 0.15f * widest) + 0.009f * idle + 0.35f * aim};
}

}  // namespace

std::array<float, 6> itemBox(const DrawItem& item) {
  if (item.bounds != nullptr) return *item.bounds;
  const float radius = item.mesh != nullptr ? item.mesh->radius : 0.0f;
  const float half = (radius + 0.4f) * item.scale * std::max({item.scaleX, item.scaleY, item.scaleZ});
  return {item.x - half, item.y - half, item.z - half, item.x + half, item.y + half, item.z + half};
}

std::array<float, 6> fittedItemBox(const DrawItem& item) {
  if (item.bounds != nullptr || item.mesh == nullptr || item.mesh->vertexCount == 0) return itemBox(item);
  const std::array<float, 6>& local = item.mesh->bounds;
  const Float3 reach = poseReach(item);
  const std::array<float, 6> posedBox{local[0] - reach.x, local[1] - reach.y, local[2] - reach.z,
                                      local[3] + reach.x, local[4] + reach.y, local[5] + reach.z};
  const Mat4 world = objectTransform(item);
  std::array<float, 6> box{1e30f, 1e30f, 1e30f, -1e30f, -1e30f, -1e30f};
  for (int corner = 0; corner < 8; ++corner) {
    const std::array<float, 4> p = transform(
        {posedBox[(corner & 1) ? 3 : 0], posedBox[(corner & 2) ? 4 : 1], posedBox[(corner & 4) ? 5 : 2], 1}, world);
    for (std::size_t axis = 0; axis < 3; ++axis) {
      box[axis] = std::min(box[axis], p[axis] - kCullingBoxPad);
      box[axis + 3] = std::max(box[axis + 3], p[axis] + kCullingBoxPad);
    }
  }
  return box;
}

void runWorldPass(Game& game, const SceneConstants& scene, const FrameLamps& lamps, bool interior) {
  Renderer& renderer = game.renderer;
  GpuDevice* device = renderer.device;
  gpuUpdateBuffer(device, renderer.sceneConstants, &scene);
  renderer.frame.objectUploaded = false;
  gpuBindConstants(device, 0, renderer.sceneConstants);
  gpuBindConstants(device, 1, renderer.objectConstants);
  gpuBindTexture(device, 0, nullptr);
  renderer.frame.passCounts = {};
  const bool shadowDrawn = scene.viewport[3] > 0;
  if (shadowDrawn) shadowPassDraw(game, scene, interior);
  mainPassDraw(game, scene, lamps, interior, shadowDrawn);
  postPasses(renderer);
}

void renderFrame(Game& game) {
  Renderer& renderer = game.renderer;
  resizeToDrawable(renderer);
  buildDrawList(game);
  const WorldPassInputs inputs = worldPassInputs(game);
  const SceneConstants scene =
      sceneConstants(inputs, renderer.quality, renderer.msaaCount, renderer.shadowMapSize,
                     static_cast<float>(renderer.width), static_cast<float>(renderer.height));
  runWorldPass(game, scene, frameLamps(inputs, renderer.quality), inputs.interior);
  // The finished image is left bound for drawing at full size: the interface composites over it
  // after the post passes, before present.
  gpuSetTargets(renderer.device, &renderer.backBuffer, nullptr);
  setViewport(renderer, renderer.width, renderer.height);
}

void presentFrame(Renderer& renderer) {
  const int status = gpuPresent(renderer.device, renderer.backBuffer);
  reportFrameStatistics(renderer);
  checkStatus(status, "Presentar juego");
}
