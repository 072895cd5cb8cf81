#pragma once
// The HLSL text of the shader program, embedded into the program at build time.

#include <string>
#include <string_view>

extern const std::string_view shaderProgramText;
inline constexpr const char* shaderSourceName = "Marvessa shaders";

// The program text as the renderer builds it: for one quality (its frames never use a shadow
// level above it, so the program leaves out what only a higher level draws) and, for a material
// code of 0 or more, with that code fixed; its lines numbered as in the text itself.
inline std::string shaderProgramSource(int quality, int materialCode = -1) {
  std::string defines = "#define QUALITY " + std::to_string(quality) + "\n";
  if (materialCode >= 0) defines += "#define MATERIAL " + std::to_string(materialCode) + "\n";
  return defines + "#line 1\n" + std::string(shaderProgramText);
}
