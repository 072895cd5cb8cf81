// The overlay layer on OpenGL: the overlay image is uploaded into one texture and blended
// premultiplied-over the bound framebuffer, one rectangle per covered run of tiles.

#include <epoxy/gl.h>

#include <vector>

#include "platform/gpu.h"
#include "platform/overlay.h"

// What the overlay keeps between frames. The texture is made by the first composite and replaced
// when the image size changes; width and height are the size it was made with.
struct GpuOverlayLayer {
  GLuint texture = 0;
  GLuint program = 0;
  GLuint vertexArray = 0;
  GLuint corners = 0;  // two triangles per covered rectangle, rebuilt every frame
  int width = 0, height = 0;
  // x, y pairs in image pixels; cleared each frame but kept allocated, so a steady overlay stops
  // allocating.
  std::vector<float> cornerData;
};

namespace {

// Rectangles in image pixels, row 0 at the top; topUp puts image row 0 at clip-space y = +1,
// else at y = -1 (which of the two is the top depends on the target and the clip origin).
constexpr const char* vertexSource = R"(#version 450 core
layout(location = 0) in vec2 pixel;
uniform vec2 imageSize;
uniform float topUp;
out vec2 uv;
void main() {
  uv = pixel / imageSize;
  gl_Position = vec4(uv.x * 2.0 - 1.0, topUp > 0.5 ? 1.0 - uv.y * 2.0 : uv.y * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr const char* fragmentSource = R"(#version 450 core
layout(binding = 0) uniform sampler2D overlay;
in vec2 uv;
out vec4 color;
void main() { color = texture(overlay, uv); }
)";

GLuint compileStage(GLenum kind, const char* source) {
  const GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  // 0 is never a valid shader name, so it serves as the failure value that linkProgram tests.
  if (ok == GL_TRUE) return shader;
  glDeleteShader(shader);
  return 0;
}

GLuint linkProgram() {
  const GLuint vertex = compileStage(GL_VERTEX_SHADER, vertexSource);
  const GLuint fragment = compileStage(GL_FRAGMENT_SHADER, fragmentSource);
  GLuint program = 0;
  if (vertex != 0 && fragment != 0) {
    program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
      glDeleteProgram(program);
      program = 0;
    }
  }
  // Attached shaders are only marked here and live on until the program is deleted; a 0 from a
  // failed compile is ignored.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  return program;
}

void ensureTexture(GpuOverlayLayer& layer, int width, int height) {
  if (layer.texture != 0 && layer.width == width && layer.height == height) return;
  // glTextureStorage2D fixes the size for good, so a new size needs a new texture.
  if (layer.texture != 0) glDeleteTextures(1, &layer.texture);
  glCreateTextures(GL_TEXTURE_2D, 1, &layer.texture);
  glTextureStorage2D(layer.texture, 1, GL_RGBA8, width, height);
  // The viewport is as large as the image, so one texel falls on one pixel and nothing needs
  // smoothing.
  glTextureParameteri(layer.texture, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTextureParameteri(layer.texture, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTextureParameteri(layer.texture, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTextureParameteri(layer.texture, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // The image's BGRA bytes go in unchanged as RGBA (a plain copy; converting on upload costs
  // about 1.2 ms a frame on llvmpipe) and the sampler swaps red and blue back.
  glTextureParameteri(layer.texture, GL_TEXTURE_SWIZZLE_R, GL_BLUE);
  glTextureParameteri(layer.texture, GL_TEXTURE_SWIZZLE_B, GL_RED);
  layer.width = width;
  layer.height = height;
}

void upload(GpuOverlayLayer& layer, const OverlayImage& image) {
  ensureTexture(layer, image.width, image.height);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  // Rows may be padded, and OpenGL counts the row length in pixels: a stride of 7680 bytes is 1920
  // pixels, even if the image is only 1900 wide.
  glPixelStorei(GL_UNPACK_ROW_LENGTH, image.strideBytes / 4);
  glTextureSubImage2D(layer.texture, 0, 0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE,
                      image.pixels);
  // This setting is global and would skew later uploads that expect tightly packed rows.
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
}

// The frame's passes own the pipeline state; what the blend changes is put back afterwards.
struct SavedState {
  GLint program = 0, vertexArray = 0, texture = 0, activeTexture = 0;
  GLint viewport[4] = {};
  GLint blendSource = 0, blendDestination = 0, blendSourceAlpha = 0, blendDestinationAlpha = 0;
  GLboolean blend = GL_FALSE, depthTest = GL_FALSE, cullFace = GL_FALSE, scissorTest = GL_FALSE;
};

SavedState saveState() {
  SavedState s;
  glGetIntegerv(GL_CURRENT_PROGRAM, &s.program);
  glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &s.vertexArray);
  // Read before switching to unit 0, or the caller's active unit would be lost. Texture bindings
  // belong to a unit, and unit 0 is the one the overlay draws with.
  glGetIntegerv(GL_ACTIVE_TEXTURE, &s.activeTexture);
  glActiveTexture(GL_TEXTURE0);
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &s.texture);
  glGetIntegerv(GL_VIEWPORT, s.viewport);
  glGetIntegerv(GL_BLEND_SRC_RGB, &s.blendSource);
  glGetIntegerv(GL_BLEND_DST_RGB, &s.blendDestination);
  glGetIntegerv(GL_BLEND_SRC_ALPHA, &s.blendSourceAlpha);
  glGetIntegerv(GL_BLEND_DST_ALPHA, &s.blendDestinationAlpha);
  s.blend = glIsEnabled(GL_BLEND);
  s.depthTest = glIsEnabled(GL_DEPTH_TEST);
  s.cullFace = glIsEnabled(GL_CULL_FACE);
  s.scissorTest = glIsEnabled(GL_SCISSOR_TEST);
  return s;
}

void setEnabled(GLenum capability, GLboolean on) {
  if (on == GL_TRUE)
    glEnable(capability);
  else
    glDisable(capability);
}

void restoreState(const SavedState& s) {
  // A program set with glUseProgram overrides the bound program pipeline, so putting back 0 is
  // what lets the pipeline's stages draw again.
  glUseProgram(static_cast<GLuint>(s.program));
  glBindVertexArray(static_cast<GLuint>(s.vertexArray));
  // Relies on unit 0 still being active since saveState, so the caller's active unit comes back
  // only afterwards.
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(s.texture));
  glActiveTexture(static_cast<GLenum>(s.activeTexture));
  glViewport(s.viewport[0], s.viewport[1], s.viewport[2], s.viewport[3]);
  glBlendFuncSeparate(static_cast<GLenum>(s.blendSource), static_cast<GLenum>(s.blendDestination),
                      static_cast<GLenum>(s.blendSourceAlpha), static_cast<GLenum>(s.blendDestinationAlpha));
  setEnabled(GL_BLEND, s.blend);
  setEnabled(GL_DEPTH_TEST, s.depthTest);
  setEnabled(GL_CULL_FACE, s.cullFace);
  setEnabled(GL_SCISSOR_TEST, s.scissorTest);
}

// Returns the number of vertices to draw.
GLsizei uploadCorners(GpuOverlayLayer& layer, const OverlayImage& image) {
  const OverlayPixelRect whole{0, 0, image.width, image.height};
  // A null list means the whole image is covered, while a list with count 0 means nothing is, and
  // no vertices result.
  const OverlayPixelRect* rects = image.covered != nullptr ? image.covered : &whole;
  const std::size_t count = image.covered != nullptr ? image.coveredCount : 1;
  layer.cornerData.clear();
  for (std::size_t i = 0; i < count; ++i) {
    const auto x0 = static_cast<float>(rects[i].x), y0 = static_cast<float>(rects[i].y);
    const auto x1 = static_cast<float>(rects[i].x + rects[i].width),
               y1 = static_cast<float>(rects[i].y + rects[i].height);
    // Two triangles sharing the diagonal. A rectangle at x 64, y 0 of size 128 by 64 gives corners
    // 64, 0 and 192, 64, stored as 12 floats.
    layer.cornerData.insert(layer.cornerData.end(), {x0, y0, x1, y0, x0, y1, x1, y0, x1, y1, x0, y1});
  }
  if (layer.cornerData.empty()) return 0;
  // Gives the buffer fresh storage each time, so the driver need not wait for a draw still reading
  // the old corners. The name stays the same, so the vertex array set up at creation remains
  // valid.
  glNamedBufferData(layer.corners, static_cast<GLsizeiptr>(layer.cornerData.size() * sizeof(float)),
                    layer.cornerData.data(), GL_STREAM_DRAW);
  // Two floats per vertex: two rectangles make 24 floats and 12 vertices.
  return static_cast<GLsizei>(layer.cornerData.size() / 2);
}

// Blends into the bound draw framebuffer: the window's own (bottom-up on screen) or a frame image
// (row 0 at the top, as all the game's images are).
void blend(const GpuOverlayLayer& layer, int width, int height, GLsizei vertices) {
  GLint clipOrigin = GL_LOWER_LEFT, target = 0;
  glGetIntegerv(GL_CLIP_ORIGIN, &clipOrigin);
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
  // Image row 0 must reach the top of the window, or row 0 of a frame image. With a lower-left
  // clip origin the window needs y = +1 and a frame image y = -1; an upper-left origin swaps both,
  // hence the comparison of the two conditions.
  const bool topUp = (clipOrigin == GL_LOWER_LEFT) == (target == 0);
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_BLEND);
  // The source is added whole because it is premultiplied. Half-transparent red (0.5, 0, 0, 0.5)
  // over white gives (1, 0.5, 0.5).
  glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(layer.program);
  glUniform1f(glGetUniformLocation(layer.program, "topUp"), topUp ? 1.0f : 0.0f);
  // The same size as the viewport, so an image pixel keeps its coordinates on the target and the
  // overlay is not scaled.
  glUniform2f(glGetUniformLocation(layer.program, "imageSize"), static_cast<float>(width),
              static_cast<float>(height));
  glBindVertexArray(layer.vertexArray);
  glBindTextureUnit(0, layer.texture);
  glDrawArrays(GL_TRIANGLES, 0, vertices);
}

}  // namespace

// On failure it returns null with failureCode -1 and leaves failureCode untouched otherwise. The
// caller owns the layer and ends it with gpuDestroyOverlayLayer.
GpuOverlayLayer* gpuCreateOverlayLayer(GpuDevice*, int& failureCode) {
  auto* layer = new GpuOverlayLayer{};
  layer->program = linkProgram();
  if (layer->program == 0) {
    delete layer;
    failureCode = -1;
    return nullptr;
  }
  glCreateBuffers(1, &layer->corners);
  glCreateVertexArrays(1, &layer->vertexArray);
  // Vertices are 8 bytes apart, one vec2 each, feeding location 0 of the vertex shader.
  glVertexArrayVertexBuffer(layer->vertexArray, 0, layer->corners, 0, 2 * sizeof(float));
  glEnableVertexArrayAttrib(layer->vertexArray, 0);
  glVertexArrayAttribFormat(layer->vertexArray, 0, 2, GL_FLOAT, GL_FALSE, 0);
  glVertexArrayAttribBinding(layer->vertexArray, 0, 0);
  return layer;
}

void gpuDestroyOverlayLayer(GpuOverlayLayer* layer) {
  if (layer == nullptr) return;
  // Still 0 when the layer was never composited.
  if (layer->texture != 0) glDeleteTextures(1, &layer->texture);
  glDeleteVertexArrays(1, &layer->vertexArray);
  glDeleteBuffers(1, &layer->corners);
  glDeleteProgram(layer->program);
  delete layer;
}

// Uploads the image and blends its covered rectangles into whatever draw framebuffer the caller
// has bound. Returns 0 on success or when there is nothing to show, else the negated OpenGL error,
// such as -1281 for GL_INVALID_VALUE.
int gpuCompositeOverlay(GpuDevice*, GpuOverlayLayer* layer, const OverlayImage& image) {
  if (layer == nullptr || image.pixels == nullptr || image.width <= 0 || image.height <= 0) return 0;
  // Only errors raised by the overlay's own calls count as its failure.
  while (glGetError() != GL_NO_ERROR) {
  }
  // Must come before blend, which changes the viewport, program, bindings and blend settings that
  // the game's passes rely on.
  const SavedState saved = saveState();
  upload(*layer, image);
  const GLsizei vertices = uploadCorners(*layer, image);
  if (vertices > 0) blend(*layer, image.width, image.height, vertices);
  restoreState(saved);
  const GLenum error = glGetError();
  return error == GL_NO_ERROR ? 0 : -static_cast<int>(error);
}
