#pragma once
// Inside the renderer: the maths, the Scene block, the world-pass inputs, the steps of the frame,
// the shader program text and the meshes' index lists, shared by the render/*.cpp files and their
// tests. Platform-neutral.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "render/renderer.h"

struct Game;

Mat4 multiply(const Mat4& a, const Mat4& b);  // a then b
Mat4 identity();
Mat4 inverse(const Mat4& m);
std::array<float, 4> transform(std::array<float, 4> row, const Mat4& m);
// Right-handed view looking from eye to target.
Mat4 lookAt(Float3 eye, Float3 target, Float3 up);
// Right-handed perspective, depth 0 at near and 1 at far; fovY in radians.
Mat4 perspective(float fovY, float aspect, float nearZ, float farZ);
// Right-handed orthographic box of width x height, depth 0 at near and 1 at far.
Mat4 orthographic(float width, float height, float nearZ, float farZ);
// Scale, then pitch (x), roll (z), yaw (y), then translation.
Mat4 objectTransform(const DrawItem& item);

// The Scene block exactly as the HLSL cbuffer packs it (496 bytes).
struct SceneConstants {
  Mat4 cameraVP{};
  Mat4 sunVP{};
  Mat4 inverseVP{};
  std::array<float, 4> cameraTime{};
  std::array<float, 4> sunWeather{};
  std::array<float, 4> palette{};
  std::array<float, 4> viewport{};
  std::array<float, 4> actorContact{};
  std::array<float, 4> vehicleContact{};
  std::array<std::array<float, 4>, 4> effectPositions{};  // intensity 0 = slot off
  std::array<std::array<float, 4>, 4> effectColors{};
  std::array<std::array<float, 4>, 4> effectDirections{};
  std::array<float, 4> frameOptions{};
};
static_assert(sizeof(SceneConstants) == 496);

// Sun and sky of one hour and rain amount.
struct SunState {
  float day = 0, dusk = 0, strength = 0;
  Float3 direction;  // unit, toward the sun
};
SunState sunAt(float hour, float rain);

// The sun camera around a focus, moved only in whole shadow texels.
Mat4 sunViewProjection(Float3 focus, Float3 sunDirection, int shadowMapSize);

// The nearest lamps to the focus within 72 units, nearest first, at most 12 (6 at quality 0);
// none when it is bright and dry (day >= 0.93 and rain <= 0.3).
std::vector<Float3> selectLamps(std::span<const Float3> lamps, Float3 focus, float day, float rain, int quality);

// Everything the world pass needs beyond the Renderer.
struct WorldPassInputs {
  Float3 eye, target, focus;
  Float3 carGround;
  float carYaw = 0;
  std::vector<Float3> lamps;  // the city's lamp positions (outdoors only)
  float clock = 0, hour = 0, rain = 0, fovDegrees = 60;
  std::array<EffectLight, 4> effects{};
  bool interior = false;
  bool contactShadow = true;
};
SceneConstants sceneConstants(const WorldPassInputs& inputs, int quality, int msaaCount,
                              int shadowMapSize, float width, float height);

// The frame's street lamps (the nearest, lit by the darkness; none indoors), as the Object block's
// rows carry them.
struct FrameLamps {
  std::array<std::array<float, 4>, 12> lamps{};  // position, intensity
  int count = 0;
};
FrameLamps frameLamps(const WorldPassInputs& inputs, int quality);

// Writes a light into the next free slot; false when all four are taken.
bool addEffectLight(std::array<EffectLight, 4>& lights, int& slot, const EffectLight& light);

// How much wider than its vertices a culling box is made, so the rounding of a box test never cuts
// a triangle on the box's edge.
inline constexpr float kCullingBoxPad = 0.01f;

// The culling box of an item: its explicit bounds or the radius cube around its position (with
// fine culling off).
std::array<float, 6> itemBox(const DrawItem& item);
// With fine culling: its explicit bounds, or its mesh's box widened by the pose's reach, as the
// item's placement turns, scales and moves it. A character in a side street, whose radius cube
// reaches 2 m below the pavement, is then seen to lie behind the buildings.
std::array<float, 6> fittedItemBox(const DrawItem& item);
// The squared distance from a point to a box (min xyz, max xyz); 0 inside.
float squaredDistanceToBox(const std::array<float, 6>& box, Float3 point);

// Gives the object the frame's lamps in the frame's order: with a box, only those whose reach comes
// near it (its pixels see no other); without, all of them.
void assignObjectLamps(ObjectConstants& object, const FrameLamps& lamps, const std::array<float, 6>* box);

// The shadow pass's depth bias: the constant in smallest depth steps, and the factor of the
// triangle's depth slope.
inline constexpr float kShadowDepthBias = 70, kShadowSlopeBias = 1.25f;
// The near city's depth drawn ahead of the scene pass is pushed back by as much: far more than
// the rounding of one triangle's depth between two drawings of it, so that depth always lies
// behind what the sample finally shows.
inline constexpr float kNearDepthBias = kShadowDepthBias, kNearDepthSlopeBias = kShadowSlopeBias;
// How near the eye a sector's box comes for its depth to be drawn ahead (squared metres).
inline constexpr float kNearDepthReach = 40.0f * 40.0f;

// Fills the buffer with the solids the perspective camera at `eye` sees.
void drawSolids(OcclusionBuffer& buffer, std::span<const SolidVolume> solids, const Mat4& viewProjection, Float3 eye);
// Fills the buffer with the solids as the shadow pass's orthographic sun camera sees them, allowing
// for the depth bias the shadow map's triangles are drawn with.
void drawSolidsFromSun(OcclusionBuffer& buffer, std::span<const SolidVolume> solids, const Mat4& sunVP,
                       int shadowMapSize);
// Whether a box (min xyz, max xyz) lies behind the solids wherever it is on the screen, so none of
// its triangles can show; false whenever that is not certain (near the eye, off the solids).
bool isHidden(const OcclusionBuffer& buffer, const std::array<float, 6>& box);

// What reads the shadow map: the points the scene camera sees.
struct ShadowReceivers {
  const Mat4* cameraVP = nullptr;
  Float3 sunDirection;      // unit, toward the sun
  int shadowMapSize = 0;
  float lowestY = 0;    // the lowest point of anything drawn
};
// Whether a box's shadow can fall on a point the camera sees (false only when it surely cannot).
bool castsIntoView(const std::array<float, 6>& box, const ShadowReceivers& receivers);

// A placed mesh with everything else at its default.
inline DrawItem placedItem(const GpuMesh& mesh, float x, float y, float z, float yaw) {
  DrawItem item;
  item.mesh = &mesh;
  item.x = x;
  item.y = y;
  item.z = z;
  item.yaw = yaw;
  return item;
}

// Whether any vertex has a character's type code: the vertex stage poses those (breathing) even
// when the item has no motion.
bool hasCharacterVertices(std::span<const std::byte> vertices);
// Whether an item's vertices stay as its mesh gives them: no motion or tint to pose them by and no
// character vertices. Such items take the still vertex stages, which leave the pose out.
bool staysStill(const DrawItem& item);

// The door swing of the 0.82 s transition: open in 0.24 s, closed during the last 0.32 s.
float doorSwing(float transitionTime);

// The draw list of the frame from the game's state (outdoors or inside an interior).
void buildDrawList(Game& game);
// World-pass inputs from the game's camera, clock and lights.
WorldPassInputs worldPassInputs(const Game& game);
// Runs the shadow, sky, scene and post passes into the back buffer.
void runWorldPass(Game& game, const SceneConstants& scene, const FrameLamps& lamps, bool interior);

// The HLSL text of the shader program, embedded into the program at build time.
extern const std::string_view shaderProgramText;
inline constexpr const char* shaderSourceName = "Marvessa shaders";

// Whether a material's own program also shades plain surfaces (code 0), so a mesh's plain runs
// between its runs of that material need no change of program, which costs a software
// rasteriser's drawing thread more than the pixels: all but the alpha-tested skin's, which tests
// depth late.
inline bool materialShadesPlain(int materialCode) { return materialCode != shadingCharacterSkin; }

// Whether the program of a material code, built for a quality, shades a run of `material` as the
// program for all codes does: its own code, plain surfaces where it shades them, and at low
// quality plaster in the window's program. Shop fronts alternate panes and plaster sills run by
// run, most of a street's changes of program, and each leaves a copy of llvmpipe's shading state
// in the frame's memory; above low quality the panes would pay the plaster's shadow taps.
inline bool programShades(int programCode, int material, int quality) {
  if (material == programCode) return true;
  if (material == shadingPlain) return programCode > 0 && materialShadesPlain(programCode);
  return quality == 0 && programCode == shadingWindow && material == shadingPlaster;
}

// The program text as the renderer builds it: for one quality (its frames never use a shadow
// level above it, so the program leaves out what only a higher level draws) and, for a material
// code of 0 or more, with that code fixed (and the other codes its program shades);
// its lines numbered as in the text itself.
inline std::string shaderProgramSource(int quality, int materialCode = -1) {
  std::string defines = "#define QUALITY " + std::to_string(quality) + "\n";
  if (materialCode >= 0) defines += "#define MATERIAL " + std::to_string(materialCode) + "\n";
  if (materialCode > 0 && programShades(materialCode, shadingPlain, quality)) defines += "#define SHADES_PLAIN 1\n";
  if (materialCode != shadingPlaster && programShades(materialCode, shadingPlaster, quality))
    defines += "#define SHADES_PLASTER 1\n";
  return defines + "#line 1\n" + std::string(shaderProgramText);
}

// ----------------------------------------------------------------------------------------------
// A mesh's index lists, one index per vertex slot each. A software rasteriser transforms every
// vertex a draw names; indexed, it transforms each distinct one once per draw instead of once per
// triangle corner.

// First the scene pass's list (slots with identical vertices share the first one's index), then
// the shadow pass's (slots with the same position and type code, all its vertex stage reads,
// share it). Drawing through either list draws exactly the triangles of the slots.
std::vector<std::uint32_t> meshIndices(std::span<const std::byte> vertices);

// The distinct vertices the lists name, in slot order, with both lists renumbered to them (in
// place): the GPU holds each distinct vertex once. Every index of either list must name a slot
// that is the first of its equal slots, as meshIndices' lists do (the shadow list's shared slot
// is the first with its position and type code, so no earlier slot equals it whole either); an
// index that does not gives no vertices.
std::vector<std::byte> distinctVertices(std::span<const std::byte> vertices, std::span<std::uint32_t> indices);
