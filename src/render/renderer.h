#pragma once
// The renderer: the graphics member group of Game (device, targets, shaders, textures), the GPU
// meshes everything is drawn from, the city's sectors they are cut into, and the frame. render/
// builds each frame as plain records (draw list, scene constants); the platform's gpu service
// executes them.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "city/city.h"
#include "platform/gpu.h"

struct Game;
struct PlatformWindow;

// A colour target the post passes draw into and then sample: one texture of gpuCreateTarget (the
// platform keeps whatever views its binding needs inside it).
struct PostTarget {
  GpuTexture texture;
};

inline constexpr int rendererTextureSlots = 15;

// Material type codes 0..15; the scene's pixel program exists once per code where the device
// prefers it (gpuPrefersMaterialPrograms), and once for all codes.
inline constexpr int materialCodes = 16;
inline constexpr std::int32_t anyMaterial = -1;

// A run of a mesh's triangles that one scene pixel program shades: `material` is the code every
// vertex of them rounds to, or anyMaterial for triangles whose vertices disagree (or round
// ambiguously), which only the program for all codes shades exactly.
struct MaterialRange {
  std::int32_t material = anyMaterial;
  std::uint32_t firstVertex = 0, vertexCount = 0;
};

// The runs of consecutive whole triangles (60-byte vertices) that share a material code, in draw
// order: equal depths resolve by that order, so it stays as the mesh gives it. Codes outside
// 0..15 shade as code 0 does and count as 0; a trailing incomplete triangle is in no run.
std::vector<MaterialRange> materialRanges(std::span<const std::byte> vertices);

// A run of consecutive whole triangles of a mesh with the box around them, so culling can leave
// out part of a mesh while the rest draws in its own order.
struct TriangleRun {
  std::array<float, 6> bounds{};  // min x, y, z, then max x, y, z
  std::uint32_t firstVertex = 0, vertexCount = 0;
};

// The mesh's triangles as runs of `runTriangles` (the last one shorter), in buffer order.
std::vector<TriangleRun> triangleRuns(std::span<const Vertex> vertices, std::uint32_t runTriangles);

// Row-major 4x4, multiplying row vectors: clip = (x, y, z, 1) x M.
using Mat4 = std::array<float, 16>;

// The Object block (80 bytes).
struct ObjectConstants {
  Mat4 world{};
  std::array<float, 4> motion{};
  // The frame's street lamps that can reach the object, in the frame's order.
  std::array<std::int32_t, 4> lampCount{};       // x
  std::array<std::array<float, 4>, 12> lights{};  // position, intensity
};
static_assert(sizeof(ObjectConstants) == 288);

// How near the city's solid volumes reach in each cell of a coarse grid over the screen, for one
// camera and one frame (row 0 at the bottom of the screen).
struct OcclusionBuffer {
  int width = 256, height = 144;  // cells
  Mat4 viewProjection{}, inverseVP{};
  bool orthographic = false;  // the sun's camera
  Float3 eye;                     // perspective: the eye; orthographic: toward the viewer
  int texels = 0;             // orthographic: the shadow map's size
  std::vector<float> nearness;  // per cell: 1 / view depth that some solid reaches or exceeds there; 0 none
  std::vector<float> scratch;   // cell-corner rows while a solid is drawn
  bool empty = true;            // no solid in view
};

// The buffer of the sun's camera, square like the shadow map it stands for.
inline OcclusionBuffer sunOcclusionBuffer() {
  OcclusionBuffer buffer;
  buffer.width = buffer.height = 256;
  return buffer;
}

// The triangles the passes submitted in the last frame (sectors and items after culling).
struct PassCounts {
  std::uint64_t shadowTriangles = 0, sceneTriangles = 0;
  std::uint32_t shadowItems = 0, sceneItems = 0;
};

struct DrawItem;

// Vertices [first, first + count) of a mesh, drawn in one call.
struct VertexSpan {
  std::uint32_t first = 0, count = 0;
};

// An item of a pass with the part of it that is drawn.
struct PassEntry {
  float distance = 0;
  const DrawItem* item = nullptr;
  std::size_t firstSpan = 0, spanCount = 0;
  std::array<float, 6> box{};  // the culling box the pass tested it by
};

// What the frame carries from one frame to the next, for the run: the lists and pictures it
// refills (kept so they are not reallocated), what it last gave the device, and its counts.
struct RendererFrame {
  std::vector<PassEntry> entries;  // the items the current pass draws
  std::vector<VertexSpan> spans;   // their spans
  OcclusionBuffer sunSolids = sunOcclusionBuffer();  // the solids as the sun's camera sees them
  OcclusionBuffer sceneSolids;                       // and as the scene camera does
  // The Object block as last uploaded: consecutive items with the same placement (every city
  // sector) share one upload, since a software rasteriser finishes queued draws before a constant
  // buffer they read may change.
  ObjectConstants uploadedObject;
  bool objectUploaded = false;
  // The material code of the scene pixel program bound last (anyMaterial: the program for all
  // codes), so runs in consecutive meshes switch programs only when they need another.
  std::int32_t boundSceneCode = anyMaterial;
  const GpuShader* boundVertexStage = nullptr;  // of the current pass; none before its first item
  PassCounts passCounts;        // of the last frame
  std::int32_t presented = 0;   // frames presented with the statistics on
};

// Member of Game — built at start-up step 3, released at shut-down in reverse order of creation.
// Members named as "view" that alias another member's texture are not owned.
struct Renderer {
  GpuDevice* device = nullptr;   // device, context and swap chain
  GpuTexture backBuffer;         // the image presented (blitted to the window)
  GpuTexture msaaColor;          // only when msaaCount >= 2
  GpuTexture colorView;          // alias: where the 3-D scene is drawn
  GpuTexture postOutputView;     // alias of backBuffer; quality 1 and 2
  PostTarget frameTarget;        // resolved scene colour; quality 1 and 2
  PostTarget glowTarget;         // quarter-size glow; quality 1 and 2
  GpuTexture depthView;          // scene depth (owned)
  GpuTexture shadowDepthView;    // shadow map (owned)
  GpuTexture shadowMapView;      // alias of shadowDepthView, read at t0
  GpuTexture sceneDepthView;     // alias of depthView, read by the post passes; quality 1 and 2
  GpuShader sceneVS, shadowVS, skyVS;
  GpuShader sceneStillVS, shadowStillVS;  // the vertex stages of items that stayStill
  // scenePS shades every code. Where material programs are preferred it is built only once a mesh
  // has a range that only it shades exactly (none of the game's own meshes has one).
  GpuShader scenePS, skyPS;
  std::array<GpuShader, materialCodes> materialPS;  // scenePS per material code, where preferred
  GpuShaderBatch* pendingMaterialPrograms = nullptr;  // materialPS compiling since start-up step 3
  bool materialPrograms = false;                      // whether materialPS are ready
  bool allCodesWanted = false;                        // a mesh has a range of anyMaterial
  GpuShader glowHorizontalPS, glowCompositePS;  // quality 1 and 2
  GpuInputLayout inputLayout;
  GpuBuffer sceneConstants;      // the Scene block
  GpuBuffer objectConstants;     // the Object block
  GpuSampler trilinearSampler, shadowSampler, screenSampler;
  GpuRasterizer sceneRasterizer, shadowRasterizer, nearDepthRasterizer;
  std::array<GpuTexture, rendererTextureSlots> textures;  // the pack textures
  std::int32_t msaaCount = 1;        // 1, 2 or 4
  std::int32_t shadowMapSize = 2048;  // texels a side
  std::int32_t quality = 1;          // 0 low, 1 medium, 2 high; fixed for the run
  bool fineCulling = true;           // sector runs and solid occlusion; MQ_CULLING=0 turns them off
  bool frameStatistics = false;      // MQ_FRAME_STATS set: pass figures every 30th frame
  std::uint32_t width = 0, height = 0;  // back-buffer size in pixels
  RendererFrame frame;               // what the frame keeps between frames
};

// An immutable vertex buffer of 60-byte vertices; owned by whoever holds it (moving moves it).
// The buffer remembers the routine that releases it, so records holding meshes (the Game) link
// without the platform layer in tests that never create one.
struct GpuMesh {
  GpuBuffer vertexBuffer;        // the distinct vertices; empty when the mesh has no vertices
  GpuBuffer indexBuffer;         // meshIndices: scene list, then shadow list
  std::uint32_t vertexCount = 0;  // slots: a multiple of 3, and the length of each index list
  float radius = 0;              // largest vertex distance from the mesh origin
  std::array<float, 6> bounds{};  // the vertices' box around the mesh origin: min x, y, z, then max
  bool posed = false;            // has character vertices, which the vertex stage poses (breathing) even at rest
  std::vector<MaterialRange> ranges;  // the vertices by material, in buffer order
  void (*release)(GpuBuffer&) = nullptr;
  GpuMesh() = default;
  GpuMesh(GpuMesh&& other) noexcept { *this = std::move(other); }
  GpuMesh& operator=(GpuMesh&& other) noexcept {
    if (this == &other) return *this;
    releaseBuffers();
    vertexBuffer = std::exchange(other.vertexBuffer, {});
    indexBuffer = std::exchange(other.indexBuffer, {});
    vertexCount = std::exchange(other.vertexCount, 0u);
    radius = std::exchange(other.radius, 0.0f);
    bounds = std::exchange(other.bounds, {});
    posed = std::exchange(other.posed, false);
    ranges = std::exchange(other.ranges, {});
    release = std::exchange(other.release, nullptr);
    return *this;
  }
  GpuMesh(const GpuMesh&) = delete;
  GpuMesh& operator=(const GpuMesh&) = delete;
  ~GpuMesh() { releaseBuffers(); }

 private:
  void releaseBuffers() {
    if (release == nullptr) return;
    release(indexBuffer);
    release(vertexBuffer);
  }
};

// The GPU meshes of the vehicles, items and interiors; built at start-up step 10, read-only.
struct SceneMeshes {
  std::array<GpuMesh, 9> playerBodies;   // by damage state
  std::array<GpuMesh, 2> playerDoors;    // left, right, about their hinges
  std::array<GpuMesh, 2> playerWheels;   // left, right
  GpuMesh brakeLamps, reverseLamps;
  std::array<GpuMesh, 27> trafficBodies;  // variant * 9 + damage state
  GpuMesh trafficWheels;
  GpuMesh policeBody;
  std::array<GpuMesh, 2> policeLenses;   // blue, red
  std::array<GpuMesh, 2> weapons;        // pistol, carbine
  GpuMesh tracer, muzzleFlash, objectiveMarker, parcel, quayMast, mastLight;
  std::array<GpuMesh, 3> interiors;      // café, workshop, office
};

// One piece of the city with its bounds; built at start-up.
struct Sector {
  GpuMesh mesh;
  std::array<float, 6> bounds{};  // boundsMin x, y, z, then boundsMax x, y, z
  std::vector<TriangleRun> runs;  // the mesh in runs, each culled on its own
};

// One mesh placed for one frame.
struct DrawItem {
  const GpuMesh* mesh = nullptr;  // not owned
  float x = 0, y = 0, z = 0;      // world position of the mesh origin
  float yaw = 0;                  // about +y (radians)
  float scale = 1;
  float motionX = 0;              // walk phase (radians), also the breathing clock offset
  float motionY = 0;              // walking amount
  float pitch = 0;                // about +x (radians)
  float scaleX = 1, scaleY = 1, scaleZ = 1;
  float motionZ = 0;              // aiming amount
  float motionW = 0;              // uniform tint
  float roll = 0;                 // about +z (radians)
  const std::array<float, 6>* bounds = nullptr;  // explicit world bounds (sectors) or none
  const std::vector<TriangleRun>* runs = nullptr;  // the sector's runs, or none
};

// A coloured light of the frame (police, muzzle, headlights); intensity 0 = slot off.
struct EffectLight {
  float x = 0, y = 0, z = 0;
  float r = 0, g = 0, b = 0;
  float intensity = 0;
  float axisX = 0, axisY = 0, axisZ = 0;  // spot axis
  float cone = 0;                        // cosine of the cone edge; 0 = point light
};

// Member of Game — what the world is drawn from and with. The meshes are uploaded at start-up
// (the figures at step 7, the city at 9, the vehicles, items and interiors at 10) and released at
// shut-down; the draw list and effect lights are refilled by every frame and stay allocated.
struct RenderWorld {
  std::vector<Sector> citySectors;
  GpuMesh playerMesh;
  std::array<GpuMesh, 5> civilianMeshes;
  GpuMesh officerMesh;       // the uniformed copy of the first civilian
  SceneMeshes sceneMeshes;   // vehicles, items and interiors; only the GPU keeps the vertices
  std::vector<DrawItem> drawList;
  std::array<EffectLight, 4> effectLights{};
};

// The start-up exception for a failed step: "Step (code)"; non-negative codes pass.
void checkStatus(long status, const char* stepName);

// Creates the device, targets, shaders and states for the window; raises the start-up exception.
void createRenderer(Renderer& renderer, PlatformWindow* window, int quality);
// Waits for the per-material programs that started compiling with the renderer (start-up ends
// with it, before the first frame), and then builds scenePS if a mesh wants it; raises the
// start-up exception when one fails.
void finishMaterialPrograms(Renderer& renderer);
// Notes that a mesh has a range of anyMaterial, building scenePS at once when the material
// programs are already in use and it is missing.
void wantAllCodesProgram(Renderer& renderer);
// Rebuilds the size-dependent targets; nothing for a zero size or an unchanged one.
void resize(Renderer& renderer, std::uint32_t width, std::uint32_t height);
// The window-event path's name for resize (negative sizes count as zero).
inline void resizeRenderer(Renderer& renderer, int width, int height) {
  resize(renderer, width > 0 ? static_cast<std::uint32_t>(width) : 0u,
         height > 0 ? static_cast<std::uint32_t>(height) : 0u);
}
// Sizes the targets to the window's drawable in pixels, which on a high-DPI screen is larger than
// the window's size in the system's units; nothing without a device.
void resizeToDrawable(Renderer& renderer);
PostTarget createPostTarget(Renderer& renderer, std::uint32_t width, std::uint32_t height);
// Rebuilds depthView and sceneDepthView.
void createDepthTargets(Renderer& renderer, std::uint32_t width, std::uint32_t height);
void setViewport(Renderer& renderer, std::uint32_t width, std::uint32_t height);
// Releases every object in reverse order of creation.
void shutdownRenderer(Renderer& renderer);
// The adapter's description for the start-up log line.
std::u16string adapterName(const Renderer& renderer);

// Pack images into texture slots: 8-bit RGBA rows from the top, kept as the format says, and
// the HDR sky (four floats a texel) into slot 5. Failures raise "Textura GPU" / "Cielo HDR".
void uploadTexture(Renderer& renderer, int slot, std::uint32_t width, std::uint32_t height,
                   std::span<const std::uint8_t> rgba, GpuImageFormat format);
void uploadSky(Renderer& renderer, std::uint32_t width, std::uint32_t height,
               std::span<const float> rgba);

// One immutable mesh from 60-byte vertices and their meshIndices (made here when not given);
// none for an empty list. Raises "Malla 3D".
GpuMesh createMesh(Renderer& renderer, std::span<const std::byte> vertices);
GpuMesh createMesh(Renderer& renderer, std::span<const std::byte> vertices, std::span<const std::uint32_t> indices);

struct VehicleMeshes;
struct ItemMeshes;
struct InteriorMesh;
// Uploads the vehicle, item and interior vertex lists. Raises "Malla 3D".
SceneMeshes createSceneMeshes(Renderer& renderer, const VehicleMeshes& vehicles, const ItemMeshes& items,
                              std::span<const InteriorMesh> interiors);

struct SectorGeometry;
// The city's sectors (buildSectors), each uploaded as one mesh with its bounds. Raises "Malla 3D".
std::vector<Sector> createCitySectors(Renderer& renderer, const std::vector<SectorGeometry>& pieces);

// Whether a box (min xyz, max xyz) is not entirely outside one clip plane of the row-major
// view-projection.
bool isVisible(const std::array<float, 6>& box, const std::array<float, 16>& viewProjection);

// Draws the 3-D frame of the game into the back buffer and leaves it bound at full size, for the
// overlay to be drawn over it before presentFrame.
void renderFrame(Game& game);
// Presents the back buffer; raises "Presentar juego (code)" when the device refuses.
void presentFrame(Renderer& renderer);

// ----------------------------------------------------------------------------------------------
// The division of the city's triangles into 64 m sectors, so the renderer can cull the city piece
// by piece. Platform-neutral: the GPU meshes are made from these lists by the device back end.

// One piece of the city before upload: its triangles in input order, their bounds and their
// meshIndices.
struct SectorGeometry {
  VertexList vertices;
  Float3 boundsMin;  // smallest x, y, z of any vertex
  Float3 boundsMax;  // largest x, y, z of any vertex
  std::vector<std::uint32_t> indices;
};

// Splits the city list into sectors of 64 m by triangle centre. Triangles wider than 64 m in x or z
// share one list, which comes first (only when it has triangles); the others follow by key
// ascending (x index, then z index). A trailing incomplete triangle is ignored. Each sector comes
// with its meshIndices, so the lists can be made away from the thread that uploads them.
std::vector<SectorGeometry> buildSectors(const VertexList& city);
