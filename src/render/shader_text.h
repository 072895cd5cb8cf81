#pragma once
// The HLSL text of the shader program, embedded into the program at build time.

#include <string_view>

extern const std::string_view shaderProgramText;
inline constexpr const char* shaderSourceName = "Marvessa shaders";
