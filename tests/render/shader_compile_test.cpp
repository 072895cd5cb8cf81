// The shader program compiles on the platform's own compiler (D3DCompile on Windows, shaderc on
// Linux) without a single warning: every entry point the renderer builds, at every quality, and the
// scene's pixel program once per material code, as the renderer builds it where the device
// prefers one program per material. A new warning fails here, with the compiler's words.

#include <gtest/gtest.h>

#include <string>

#include "platform/gpu.h"
#include "render/renderer.h"
#include "render/render_local.h"

namespace {

struct EntryPoint {
  const char* name;
  GpuStage stage;
};

constexpr EntryPoint entryPoints[] = {
    {"sceneVS", GpuStage::vertex},       {"shadowVS", GpuStage::vertex},      {"sceneStillVS", GpuStage::vertex},
    {"shadowStillVS", GpuStage::vertex}, {"skyVS", GpuStage::vertex},         {"scenePS", GpuStage::pixel},
    {"skyPS", GpuStage::pixel},          {"glowHorizontal", GpuStage::pixel}, {"glowComposite", GpuStage::pixel},
};

// compileMessage(source, entry): the compiler's message for one entry point, failing on an error.
std::string compileMessage(const std::string& source, const EntryPoint& entry) {
  std::string text, message;
  const int status = gpuTranslateShader(source, shaderSourceName, entry.name, entry.stage, text, message);
  EXPECT_GE(status, 0) << entry.name << ": " << message;
  return message;
}

constexpr int qualities[] = {0, 1, 2};

TEST(ShaderProgram, EveryEntryPointCompilesWithoutWarnings) {
  for (int quality : qualities) {
    for (const EntryPoint& entry : entryPoints)
      EXPECT_EQ(compileMessage(shaderProgramSource(quality), entry), "") << entry.name << " quality " << quality;
  }
}

TEST(ShaderProgram, EveryMaterialProgramCompilesWithoutWarnings) {
  if (!gpuPrefersMaterialPrograms(nullptr)) GTEST_SKIP() << "this platform draws every material with one program";
  for (int quality : qualities) {
    for (int code = 0; code < materialCodes; ++code)
      EXPECT_EQ(compileMessage(shaderProgramSource(quality, code), {"scenePS", GpuStage::pixel}), "")
          << "material " << code << " quality " << quality;
  }
}

}  // namespace
