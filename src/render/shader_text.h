#pragma once
// The HLSL text of the shader program, embedded into the program at build time.

#include <string>
#include <string_view>

extern const std::string_view shaderProgramText;
inline constexpr const char* shaderSourceName = "Marvessa shaders";

// The program text with one material code fixed, its lines numbered as in the text itself.
inline std::string shaderMaterialSource(int code) {
  return "#define MATERIAL " + std::to_string(code) + "\n#line 1\n" + std::string(shaderProgramText);
}
