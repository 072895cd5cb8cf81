// Runs of one material code in a mesh, as the scene pass draws them with per-material programs.

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "render/renderer.h"
#include "render/render_local.h"

namespace {

Vertex vertexOfType(float type) { return {{0, 0, 0}, {0, 1, 0}, {1, 1, 1}, {0.5f, 0, 0, type}, {0, 0}}; }

VertexList triangles(const std::vector<std::vector<float>>& types) {
  VertexList list;
  for (const auto& triangle : types)
    for (float type : triangle) list.push_back(vertexOfType(type));
  return list;
}

struct MaterialRun {
  std::int32_t material;
  std::uint32_t first, count;
  bool operator==(const MaterialRun&) const = default;
};

std::vector<MaterialRange> rangesOf(const VertexList& list) { return materialRanges(std::as_bytes(std::span(list))); }

std::vector<MaterialRun> runsOf(const VertexList& list) {
  std::vector<MaterialRun> runs;
  for (const MaterialRange& range : rangesOf(list)) runs.push_back({range.material, range.firstVertex, range.vertexCount});
  return runs;
}

TEST(MaterialRanges, ConsecutiveTrianglesOfOneCodeFormOneRunInDrawOrder) {
  // The order is kept (equal depths resolve by it), so a code that comes back starts a new run.
  const VertexList list = triangles({{1, 1, 1}, {1.2f, 0.8f, 1}, {3, 3, 3}, {1, 1, 1}});
  EXPECT_EQ(runsOf(list), (std::vector<MaterialRun>{{1, 0, 6}, {3, 6, 3}, {1, 9, 3}}));
}

TEST(MaterialRanges, CodesAreRoundedAsThePixelStageDoes) {
  struct Case {
    std::vector<float> types;
    std::int32_t material;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Case cases[] = {
      {{6.6f, 6.6f, 6.6f}, 7},     // rounds to the alpha-tested characters
      {{15, 15, 15}, 15},
      {{16, 16, 16}, 0},           // codes not listed shade as plain colour
      {{-3, -3, -3}, 0},
      {{2, 2, 3}, anyMaterial},    // vertices that disagree
      {{2.5f, 2.5f, 2.5f}, anyMaterial},  // a half could round either way
      {{nan, nan, nan}, anyMaterial},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(runsOf(triangles({c.types})), (std::vector<MaterialRun>{{c.material, 0, 3}})) << c.types[0];
  }
}

TEST(MaterialRanges, AnIncompleteTriangleIsInNoRun) {
  VertexList list = triangles({{4, 4, 4}});
  list.push_back(vertexOfType(4));
  EXPECT_EQ(runsOf(list), (std::vector<MaterialRun>{{4, 0, 3}}));
}

// The builders and the shader program name each shading type code alike, with the same number:
// a code renumbered or renamed on one side only fails here.
TEST(ShadingTypes, TheProgramDeclaresEveryCodeUnderTheBuildersName) {
  const struct {
    const char* name;
    ShadingType code;
  } codes[] = {
      {"shadingPlain", shadingPlain},
      {"shadingAsphalt", shadingAsphalt},
      {"shadingPlaster", shadingPlaster},
      {"shadingBrickPlaster", shadingBrickPlaster},
      {"shadingMottled", shadingMottled},
      {"shadingMirror", shadingMirror},
      {"shadingWater", shadingWater},
      {"shadingCharacterSkin", shadingCharacterSkin},
      {"shadingWindow", shadingWindow},
      {"shadingPavingPhoto", shadingPavingPhoto},
      {"shadingBrickPhoto", shadingBrickPhoto},
      {"shadingCharacterClothing", shadingCharacterClothing},
      {"shadingWood", shadingWood},
      {"shadingTiles", shadingTiles},
      {"shadingScuffedPaint", shadingScuffedPaint},
      {"shadingPolished", shadingPolished},
  };
  for (const auto& code : codes) {
    const std::string declaration =
        "static const int " + std::string(code.name) + " = " + std::to_string(int(code.code)) + ";";
    EXPECT_NE(shaderProgramText.find(declaration), std::string_view::npos) << declaration;
  }
  std::size_t declared = 0;
  for (std::size_t at = shaderProgramText.find("static const int shading"); at != std::string_view::npos;
       at = shaderProgramText.find("static const int shading", at + 1))
    ++declared;
  EXPECT_EQ(declared, std::size(codes));
  EXPECT_EQ(std::size(codes), std::size_t(materialCodes));
}

// The scene pass keeps the bound material program for a run its text shades: plain runs in any
// but the alpha-tested skin's, and plaster in the window's at low quality, for shop fronts' sills.
// Any other run needs its own program.
TEST(MaterialPrograms, KeepTheBoundProgramOnlyForRunsItShades) {
  struct Case {
    int program, material;
    bool low, medium;  // whether it shades the run at quality 0, and at 1 and 2
  };
  const Case cases[] = {
      {shadingPlaster, shadingPlaster, true, true},       {shadingPlaster, shadingPlain, true, true},
      {shadingWindow, shadingPlaster, true, false},       {shadingWindow, shadingPlain, true, true},
      {shadingPlain, shadingPlain, true, true},           {shadingCharacterSkin, shadingPlain, false, false},
      {shadingPlaster, shadingWindow, false, false},      {shadingBrickPlaster, shadingPlaster, false, false},
      {shadingWindow, shadingBrickPlaster, false, false}, {shadingWater, anyMaterial, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(programShades(c.program, c.material, 0), c.low) << c.program << " " << c.material;
    for (int quality : {1, 2})
      EXPECT_EQ(programShades(c.program, c.material, quality), c.medium) << c.program << " " << c.material << " q" << quality;
  }
}

// The still vertex stages leave the pose out, so a mesh they draw must have no vertex the posing
// stage moves: every type its character test accepts (within 0.2 of the codes) marks the mesh.
TEST(StillItems, EveryTypeThePoseMovesMarksTheMesh) {
  for (int hundredths = -100; hundredths <= 1700; ++hundredths) {
    const float type = static_cast<float>(hundredths) / 100;
    const bool human = std::fabs(type - float(shadingCharacterSkin)) < 0.2f ||
                       std::fabs(type - float(shadingCharacterClothing)) < 0.2f;
    const VertexList list = triangles({{1, 1, 1}, {1, 1, type}, {2, 2, 2}});
    if (human) {
      EXPECT_TRUE(hasCharacterVertices(std::as_bytes(std::span(list)))) << type;
    }
  }
  for (int code = 0; code < materialCodes; ++code) {
    const bool character = code == shadingCharacterSkin || code == shadingCharacterClothing;
    const VertexList list = triangles({{float(code), float(code), float(code)}});
    EXPECT_EQ(hasCharacterVertices(std::as_bytes(std::span(list))), character) << code;
  }
}

TEST(StillItems, AnyMotionOrAPosedMeshNeedsThePosingStage) {
  GpuMesh still, posed;
  posed.posed = true;
  EXPECT_TRUE(staysStill(placedItem(still, 1, 2, 3, 0.5f)));
  EXPECT_FALSE(staysStill(placedItem(posed, 1, 2, 3, 0.5f)));
  for (float DrawItem::*motion : {&DrawItem::motionX, &DrawItem::motionY, &DrawItem::motionZ, &DrawItem::motionW}) {
    DrawItem item = placedItem(still, 0, 0, 0, 0);
    item.*motion = 0.25f;
    EXPECT_FALSE(staysStill(item));
  }
}

}  // namespace
