// The shader program through the Linux path: every entry point translates from HLSL to GLSL 450
// with the register and semantic bindings the back end relies on.

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gpu.h"
#include "render/render_local.h"

namespace {

struct EntryPoint {
  const char* name;
  GpuStage stage;
};

std::string translate(const EntryPoint& entry) {
  std::string text, message;
  const int status =
      gpuTranslateShader(shaderProgramSource(2), shaderSourceName, entry.name, entry.stage, text, message);
  EXPECT_GE(status, 0) << entry.name << ": " << message;
  return text;
}

class EveryEntryPoint : public testing::TestWithParam<EntryPoint> {};

TEST_P(EveryEntryPoint, TranslatesToGlsl450) {
  const std::string glsl = translate(GetParam());
  EXPECT_NE(glsl.find("#version 450"), std::string::npos);
  EXPECT_NE(glsl.find("void main()"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Program, EveryEntryPoint,
                         testing::Values(EntryPoint{"sceneVS", GpuStage::vertex},
                                         EntryPoint{"shadowVS", GpuStage::vertex},
                                         EntryPoint{"skyVS", GpuStage::vertex},
                                         EntryPoint{"scenePS", GpuStage::pixel},
                                         EntryPoint{"skyPS", GpuStage::pixel},
                                         EntryPoint{"glowHorizontal", GpuStage::pixel},
                                         EntryPoint{"glowComposite", GpuStage::pixel}),
                         [](const auto& info) { return std::string(info.param.name); });

// The scene's pixel program as the Linux path builds it for one material code (with the code
// fixed ahead of the text), or for all codes (code -1), at one quality.
std::string scenePixelProgram(int code, int quality = 2) {
  const std::string source = shaderProgramSource(quality, code);
  std::string text, message;
  const int status = gpuTranslateShader(source, shaderSourceName, "scenePS", GpuStage::pixel, text, message);
  EXPECT_GE(status, 0) << "material " << code << ": " << message;
  return text;
}

bool testsDepthEarly(const std::string& glsl) {
  return glsl.find("early_fragment_tests") != std::string::npos;
}

// Depth is tested (and written) before shading only where no texel can be discarded: an
// alpha-tested pixel that is thrown away must leave the depth as it was, so the program for
// code 7 and the program for all codes (which also shades code 7) test depth after shading.
TEST(MaterialPrograms, OnlyThoseThatNeverDiscardTestDepthEarly) {
  for (int code = 0; code < 16; ++code) {
    EXPECT_EQ(testsDepthEarly(scenePixelProgram(code)), code != 7) << "material " << code;
  }
  const std::string all = scenePixelProgram(-1);
  EXPECT_NE(all.find("discard"), std::string::npos);
  EXPECT_FALSE(testsDepthEarly(all));
}

// A material's program shades its own code, plain surfaces and (the window's, at low quality)
// plaster, and leaves out the work of every other code: the textures that only some codes read
// appear in their programs alone.
TEST(MaterialPrograms, LeaveOutTheWorkOfOtherCodes) {
  struct Textures {
    const char* name;
    std::vector<int> codes;  // the codes whose programs read it
  };
  const Textures textures[] = {
      {"t1_", {1}},      {"t4_", {1}},       // asphalt
      {"t2_", {2, 3}},   {"t5_", {2, 3}},    // plaster (and the window's program at low quality)
      {"t3_", {7, 11}},  {"t13_", {7, 11}},  // characters
      {"t7_", {9}},      {"t8_", {9}},       // paving
      {"t9_", {10}},     {"t10_", {10}},     // brick
      {"t16_", {12}},    {"t17_", {12}},     // wood
      {"t18_", {13}},    {"t19_", {13}},     // tiles
  };
  for (int quality : {0, 1}) {
    for (int code = 0; code < 16; ++code) {
      const std::string program = scenePixelProgram(code, quality);
      for (const Textures& texture : textures) {
        const bool plaster = texture.codes.front() == 2;
        const bool reads = std::find(texture.codes.begin(), texture.codes.end(), code) != texture.codes.end() ||
                           (plaster && code == 8 && quality == 0);
        EXPECT_EQ(program.find(texture.name) != std::string::npos, reads)
            << "material " << code << ", " << texture.name << ", quality " << quality;
      }
    }
  }
}

}  // namespace

std::size_t occurrences(const std::string& text, const std::string& word) {
  std::size_t count = 0;
  for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + word.size())) ++count;
  return count;
}

// A program built for a quality leaves out the shadow taps that only a higher shadow level draws:
// low samples the shadow map (register t0, comparison sampler s1) nowhere, medium in its four
// inner taps, high in all eight.
TEST(MaterialPrograms, LeaveOutTheShadowTapsTheirQualityNeverDraws) {
  const std::string shadowTap = "textureLod(t0_s1,";
  for (int code : {1, 3, 11}) {
    EXPECT_EQ(occurrences(scenePixelProgram(code, 0), shadowTap), 0u) << "material " << code;
    EXPECT_EQ(occurrences(scenePixelProgram(code, 1), shadowTap), 4u) << "material " << code;
    EXPECT_EQ(occurrences(scenePixelProgram(code, 2), shadowTap), 8u) << "material " << code;
  }
}
