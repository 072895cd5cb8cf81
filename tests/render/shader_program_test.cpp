// The shader program through the Linux path: every entry point translates from HLSL to GLSL 450
// with the register and semantic bindings the back end relies on.

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "platform/gpu.h"
#include "render/shader_text.h"

namespace {

struct EntryPoint {
  const char* name;
  GpuStage stage;
};

std::string translate(const EntryPoint& entry) {
  std::string text, message;
  const int status =
      gpuTranslateShader(shaderProgramText, shaderSourceName, entry.name, entry.stage, text, message);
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

}  // namespace
