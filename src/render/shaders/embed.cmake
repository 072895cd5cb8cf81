# Writes the shader program text into a C++ source as one raw string (run at build time).
file(READ "${INPUT}" text)
file(WRITE "${OUTPUT}" "// Generated from marvessa.hlsl at build time.\n#include \"render/render_local.h\"\n\nconst std::string_view shaderProgramText = R\"MQHLSL(${text})MQHLSL\";\n")
