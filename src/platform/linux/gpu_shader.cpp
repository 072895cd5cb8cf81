// One HLSL entry point to a separable OpenGL program: shaderc (HLSL to SPIR-V), then
// SPIRV-Cross (SPIR-V to GLSL 450 core) with Direct3D's register and semantic bindings kept; the
// GLSL is the compiled form that the shared batch hands to the context's thread.

#include <cctype>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <strings.h>

#include <shaderc/shaderc.h>
#include <spirv_cross/spirv_cross_c.h>

#include "platform/gpu.h"
#include "platform/gpu_shader_steps.h"
#include "platform/linux/gpu_internal.h"

namespace {

// Each step has its own negative code, so a caller can tell which one failed: HLSL to SPIR-V,
// SPIR-V to GLSL, or the driver's link.
constexpr int compileFailed = -1;
constexpr int translateFailed = -2;
constexpr int linkFailed = -3;

// Owns the shaderc result; its SPIR-V bytes are valid only while this object lives. Pass it by
// reference, since a copy would release the same result twice.
struct SpirvResult {
  shaderc_compilation_result_t result = nullptr;
  ~SpirvResult() {
    if (result != nullptr) shaderc_result_release(result);
  }
};

// The source goes in with its length and needs no closing null, unlike the two names. The message
// is set on success as well as on failure.
int compileSpirv(std::string_view source, const char* sourceName, const char* entryPoint,
                 GpuStage stage, SpirvResult& out, std::string& message) {
  shaderc_compiler_t compiler = shaderc_compiler_initialize();
  shaderc_compile_options_t options = shaderc_compile_options_initialize();
  shaderc_compile_options_set_source_language(options, shaderc_source_language_hlsl);
  // SPIR-V for Vulkan can keep textures and samplers as separate objects, as HLSL declares them;
  // translateToGlsl joins them later.
  shaderc_compile_options_set_target_env(options, shaderc_target_env_vulkan, shaderc_env_version_vulkan_1_0);
  // Without it the semantic strings that the varyings are linked by are lost.
  shaderc_compile_options_set_hlsl_functionality1(options, true);
  // Neither this step nor setOptions flips y, so positions leave the vertex shader as the HLSL
  // computes them.
  shaderc_compile_options_set_invert_y(options, false);
  // Higher levels strip the names; on a software rasteriser the gain is noise.
  shaderc_compile_options_set_optimization_level(options, shaderc_optimization_level_zero);
  const auto kind = stage == GpuStage::vertex ? shaderc_vertex_shader : shaderc_fragment_shader;
  out.result = shaderc_compile_into_spv(compiler, source.data(), source.size(), kind, sourceName,
                                        entryPoint, options);
  // The result is an object of its own and outlives both the options and the compiler.
  shaderc_compile_options_release(options);
  shaderc_compiler_release(compiler);
  // On success the message holds the compiler's warnings, if any.
  message = shaderc_result_get_error_message(out.result);
  return shaderc_result_get_compilation_status(out.result) == shaderc_compilation_status_success ? 0 : compileFailed;
}

// "TEXCOORD5" -> 5; a semantic without digits is index 0.
int semanticIndex(const char* semantic) {
  int index = 0;
  for (const char* c = semantic; *c != '\0'; ++c) {
    // Digits are gathered wherever they stand: "TEXCOORD12" gives 1, then 1 * 10 + 2 = 12.
    if (std::isdigit(static_cast<unsigned char>(*c))) index = index * 10 + (*c - '0');
  }
  return index;
}


// glslang numbers varyings by declaration order while Direct3D links them by semantic.
void locateByResourceList(spvc_compiler compiler, spvc_resources resources, spvc_resource_type type,
                          bool vertexInputs) {
  const spvc_reflected_resource* list = nullptr;
  size_t count = 0;
  spvc_resources_get_resource_list_for_type(resources, type, &list, &count);
  for (size_t i = 0; i < count; ++i) {
    const char* semantic = spvc_compiler_get_decoration_string(compiler, list[i].id,
                                                               SpvDecorationHlslSemanticGOOGLE);
    // A variable without a semantic keeps the location it already has.
    if (semantic == nullptr || *semantic == '\0') continue;
    // Vertex inputs follow the vertex layout, so TEXCOORD5 goes to 8. Varyings use the index
    // alone, so TEXCOORD5 goes to 5 in both stages. Varyings of one stage therefore need different
    // indices, whatever their names: COLOR0 and TEXCOORD0 would both take 0.
    const int location =
        vertexInputs ? gpuVertexInputLocation(semantic, semanticIndex(semantic)) : semanticIndex(semantic);
    spvc_compiler_set_decoration(compiler, list[i].id, SpvDecorationLocation,
                                 static_cast<unsigned>(location));
  }
}

// OpenGL's GLSL has no separate samplers, so each texture and sampler pair used by the shader
// becomes one combined sampler. Its unit is computed from the two HLSL registers.
void bindCombinedSamplers(spvc_compiler compiler, spvc_variable_id dummySampler) {
  const spvc_combined_image_sampler* samplers = nullptr;
  size_t count = 0;
  spvc_compiler_get_combined_image_samplers(compiler, &samplers, &count);
  for (size_t i = 0; i < count; ++i) {
    const unsigned t = spvc_compiler_get_decoration(compiler, samplers[i].image_id, SpvDecorationBinding);
    // A texture that is only loaded from has no sampler of its own and was paired with the dummy,
    // which has no register to read; it counts as s0.
    const bool loadOnly = samplers[i].sampler_id == dummySampler;
    const unsigned s =
        loadOnly ? 0 : spvc_compiler_get_decoration(compiler, samplers[i].sampler_id, SpvDecorationBinding);
    // With N for gpuTextureRegisters, t2 with s0 gets unit 2 and t2 with s1 gets N + 2. Units stay
    // distinct only while t is below N, and whatever binds textures must use the same formula.
    const unsigned unit = t + gpuTextureRegisters * s;
    spvc_compiler_set_decoration(compiler, samplers[i].combined_id, SpvDecorationBinding, unit);
    char name[32];
    if (loadOnly) {
      std::snprintf(name, sizeof name, "t%u", t);
    } else {
      // The pair t2 and s1 is named "t2_s1". The load-only form is just "t2", so both uses of one
      // texture can stand in the same shader without a name clash.
      std::snprintf(name, sizeof name, "t%u_s%u", t, s);
    }
    spvc_compiler_set_name(compiler, samplers[i].combined_id, name);
  }
}

// Must run before spvc_compiler_compile, which reads these options.
void setOptions(spvc_compiler compiler) {
  spvc_compiler_options options = nullptr;
  spvc_compiler_create_compiler_options(compiler, &options);
  spvc_compiler_options_set_uint(options, SPVC_COMPILER_OPTION_GLSL_VERSION, 450);
  spvc_compiler_options_set_bool(options, SPVC_COMPILER_OPTION_GLSL_ES, SPVC_FALSE);
  // Plain OpenGL GLSL is wanted, with combined samplers and no descriptor sets.
  spvc_compiler_options_set_bool(options, SPVC_COMPILER_OPTION_GLSL_VULKAN_SEMANTICS, SPVC_FALSE);
  spvc_compiler_options_set_bool(options, SPVC_COMPILER_OPTION_FLIP_VERTEX_Y, SPVC_FALSE);
  // Clip-space z is also passed on unchanged, without conversion from Direct3D's 0..w range to
  // OpenGL's default -w..w.
  spvc_compiler_options_set_bool(options, SPVC_COMPILER_OPTION_FIXUP_DEPTH_CONVENTION, SPVC_FALSE);
  // glCreateShaderProgramv builds each stage as its own program, and this makes the GLSL declare
  // its interface for that use.
  spvc_compiler_options_set_bool(options, SPVC_COMPILER_OPTION_GLSL_SEPARATE_SHADER_OBJECTS, SPVC_TRUE);
  spvc_compiler_install_compiler_options(compiler, options);
}

int translateToGlsl(const SpirvResult& spirv, GpuStage stage, std::string& glsl, std::string& message) {
  spvc_context context = nullptr;
  spvc_context_create(&context);
  // The context owns everything made from it below, including the error strings and the GLSL text,
  // so one destroy on any return path frees it all.
  std::unique_ptr<spvc_context_s, decltype(&spvc_context_destroy)> owner(context, spvc_context_destroy);
  spvc_parsed_ir ir = nullptr;
  const auto* words = reinterpret_cast<const SpvId*>(shaderc_result_get_bytes(spirv.result));
  // shaderc reports bytes, while SPIRV-Cross counts 32-bit words.
  const size_t wordCount = shaderc_result_get_length(spirv.result) / sizeof(SpvId);
  spvc_compiler compiler = nullptr;
  // The compiler is created only if parsing succeeded. It then takes over the parsed module, so ir
  // must not be used again.
  if (spvc_context_parse_spirv(context, words, wordCount, &ir) != SPVC_SUCCESS ||
      spvc_context_create_compiler(context, SPVC_BACKEND_GLSL, ir, SPVC_CAPTURE_MODE_TAKE_OWNERSHIP,
                                   &compiler) != SPVC_SUCCESS) {
    message = spvc_context_get_last_error_string(context);
    return translateFailed;
  }
  setOptions(compiler);
  spvc_variable_id dummySampler = 0;
  // Has to come before the pairs are built, so that loads without a sampler have something to pair
  // with. The id stays 0, which no real variable has, when no dummy is needed.
  spvc_compiler_build_dummy_sampler_for_combined_images(compiler, &dummySampler);
  spvc_compiler_build_combined_image_samplers(compiler);
  bindCombinedSamplers(compiler, dummySampler);
  spvc_resources resources = nullptr;
  spvc_compiler_create_shader_resources(compiler, &resources);
  const bool vertex = stage == GpuStage::vertex;
  // Vertex outputs and fragment inputs are numbered by the same rule, which links the two
  // separately built programs. Fragment outputs keep their own locations.
  if (vertex) {
    locateByResourceList(compiler, resources, SPVC_RESOURCE_TYPE_STAGE_INPUT, true);
    locateByResourceList(compiler, resources, SPVC_RESOURCE_TYPE_STAGE_OUTPUT, false);
  } else {
    locateByResourceList(compiler, resources, SPVC_RESOURCE_TYPE_STAGE_INPUT, false);
  }
  const char* text = nullptr;
  if (spvc_compiler_compile(compiler, &text) != SPVC_SUCCESS) {
    message = spvc_context_get_last_error_string(context);
    return translateFailed;
  }
  // Copies the text, which would otherwise vanish with the context on return.
  glsl = text;
  return 0;
}

}  // namespace

// Used both for the vertex layout and for the shader's inputs, so a change here moves both sides
// together. The match ignores case and looks only at the prefix, so NORMAL1 is also location 1.
// Any other semantic goes by index alone: TEXCOORD0 is 3 and TEXCOORD5 is 8.
int gpuVertexInputLocation(const char* semantic, int semanticIndex) {
  if (strncasecmp(semantic, "POSITION", 8) == 0) return 0;
  if (strncasecmp(semantic, "NORMAL", 6) == 0) return 1;
  if (strncasecmp(semantic, "COLOR", 5) == 0) return 2;
  return 3 + semanticIndex;
}

// The SPIR-V stays alive until the translation returns. Compiler warnings remain in message unless
// the translation fails and replaces them.
int gpuTranslateShader(std::string_view source, const char* sourceName, const char* entryPoint,
                       GpuStage stage, std::string& text, std::string& message) {
  SpirvResult spirv;
  const int status = compileSpirv(source, sourceName, entryPoint, stage, spirv, message);
  return status < 0 ? status : translateToGlsl(spirv, stage, text, message);
}

// Makes no OpenGL call; the GLSL text is all that gpuMakeStage needs from it.
int gpuCompileStage(const GpuShaderBuild& build, const char* sourceName, GpuCompiledStage& compiled,
                    std::string& message) {
  return gpuTranslateShader(build.source, sourceName, build.entryPoint, build.stage, compiled.glsl, message);
}

int gpuMakeStage(GpuDevice*, GpuStage stage, GpuCompiledStage& compiled, GpuShader& made, std::string& message) {
  // Moved out so that the text is freed on return; the compiled stage cannot be used a second
  // time.
  const std::string glsl = std::move(compiled.glsl);
  const char* text = glsl.c_str();
  const GLenum type = stage == GpuStage::vertex ? GL_VERTEX_SHADER : GL_FRAGMENT_SHADER;
  // Compiles and links in one call, so a compile error also shows up as a failed link, with its
  // text in the program's log.
  const GLuint program = glCreateShaderProgramv(type, 1, &text);
  GLint linked = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &linked);
  if (linked != GL_TRUE) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    // The reported length includes the closing null, so the buffer has room for it. An absent log
    // still leaves one character.
    message.assign(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    glGetProgramInfoLog(program, length, nullptr, message.data());
    glDeleteProgram(program);
    return linkFailed;
  }
  made = GpuShader{program, stage == GpuStage::vertex};
  return 0;
}

void gpuRelease(GpuShader& shader) {
  if (shader.program != 0 && gpuContextAlive()) glDeleteProgram(shader.program);
  shader = GpuShader{};
}
