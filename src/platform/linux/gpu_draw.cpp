// The frame's commands on OpenGL: targets, state, bindings, draws, resolve and pass timers.

#include "platform/gpu.h"
#include "platform/linux/gpu_internal.h"

// Sets the OpenGL state for a frame's passes and issues their draws, clears, resolves and timer
// queries. State set here lasts until it is set again, so order matters: gpuSetTargets turns
// colour writes back on and, with a depth target, restores the depth function and depth writes, so
// gpuWriteColor and gpuTestDepthBehind belong after it. Both clears act on whatever it last
// attached. gpuSetInputLayout must precede a draw, because the draws attach their buffers to the
// vertex array and stride it leaves in the device.
void gpuSetTargets(GpuDevice* device, const GpuTexture* color, const GpuTexture* depth) {
  const GLuint framebuffer = device->targetFramebuffer;
  glNamedFramebufferTexture(framebuffer, GL_COLOR_ATTACHMENT0, color != nullptr ? color->id : 0, 0);
  glNamedFramebufferTexture(framebuffer, GL_DEPTH_ATTACHMENT, depth != nullptr ? depth->id : 0, 0);
  const GLenum drawBuffer = color != nullptr ? GL_COLOR_ATTACHMENT0 : GL_NONE;
  glNamedFramebufferDrawBuffers(framebuffer, 1, &drawBuffer);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
  // As on Direct3D: new targets are written whole, and depth is tested (less, with writes) exactly
  // while a depth target is bound.
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  if (depth != nullptr) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
  } else {
    glDisable(GL_DEPTH_TEST);
  }
}

// The mask also governs clears, so gpuClearColor changes nothing while writing is off.
void gpuWriteColor(GpuDevice*, bool on) {
  const GLboolean write = on ? GL_TRUE : GL_FALSE;
  glColorMask(write, write, write, write);
}

// Lets through fragments at exactly the stored depth and leaves that depth unchanged. It doesn't
// enable the test itself, so a depth target must already be set.
int gpuTestDepthBehind(GpuDevice*) {
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  return 0;
}

void gpuClearColor(GpuDevice* device, float red, float green, float blue, float alpha) {
  const float colour[4] = {red, green, blue, alpha};
  glClearNamedFramebufferfv(device->targetFramebuffer, GL_COLOR, 0, colour);
}

void gpuClearDepth(GpuDevice* device, float depth) {
  // A depth clear obeys the depth mask, so after gpuTestDepthBehind it would otherwise be dropped.
  // Writes stay on afterwards.
  glDepthMask(GL_TRUE);
  glClearNamedFramebufferfv(device->targetFramebuffer, GL_DEPTH, 0, &depth);
}

void gpuSetViewport(GpuDevice*, int width, int height) {
  glViewport(0, 0, width, height);
  glDepthRangef(0.0f, 1.0f);
}

void gpuSetRasterizer(GpuDevice*, const GpuRasterizer& rasterizer) {
  glDisable(GL_CULL_FACE);
  glEnable(GL_MULTISAMPLE);
  if (rasterizer.depthBias != 0 || rasterizer.slopeDepthBias != 0) {
    // Both APIs scale the constant by the smallest depth step of a float depth buffer at the
    // triangle's depth, so Direct3D's numbers carry over unchanged.
    glEnable(GL_POLYGON_OFFSET_FILL);
    // OpenGL takes the slope factor first and the constant second.
    glPolygonOffset(rasterizer.slopeDepthBias, rasterizer.depthBias);
  } else {
    glDisable(GL_POLYGON_OFFSET_FILL);
  }
}

// A null shader empties its stage; without a pixel shader, a pass can still fill the depth target.
void gpuSetShaders(GpuDevice* device, const GpuShader* vertex, const GpuShader* pixel) {
  glUseProgramStages(device->pipeline, GL_VERTEX_SHADER_BIT, vertex != nullptr ? vertex->program : 0);
  glUseProgramStages(device->pipeline, GL_FRAGMENT_SHADER_BIT, pixel != nullptr ? pixel->program : 0);
}

void gpuSetInputLayout(GpuDevice* device, const GpuInputLayout* layout) {
  device->vertexArray = layout != nullptr ? layout->vertexArray : device->emptyVertexArray;
  device->vertexStride = layout != nullptr ? static_cast<GLsizei>(layout->stride) : 0;
  glBindVertexArray(device->vertexArray);
}

void gpuBindConstants(GpuDevice*, int slot, const GpuBuffer& buffer) {
  glBindBufferBase(GL_UNIFORM_BUFFER, static_cast<GLuint>(slot), buffer.id);
}

void gpuBindTexture(GpuDevice*, int textureRegister, const GpuTexture* texture) {
  const GLuint id = texture != nullptr ? texture->id : 0;
  // With 20 texture registers, register 3 goes to units 3, 23 and 43, one for each sampler it may
  // be paired with.
  for (int s = 0; s < gpuSamplerRegisters; ++s) {
    glBindTextureUnit(static_cast<GLuint>(textureRegister + gpuTextureRegisters * s), id);
  }
}

void gpuBindSampler(GpuDevice*, int samplerRegister, const GpuSampler* sampler) {
  const GLuint id = sampler != nullptr ? sampler->id : 0;
  // The other half of the same grid: sampler register 1 covers units 20 to 39.
  for (int t = 0; t < gpuTextureRegisters; ++t) {
    glBindSampler(static_cast<GLuint>(t + gpuTextureRegisters * samplerRegister), id);
  }
}

void gpuDraw(GpuDevice* device, const GpuBuffer* vertexBuffer, std::uint32_t vertexCount) {
  // Without a buffer the vertex shader has to work from the vertex index alone.
  if (vertexBuffer != nullptr) glVertexArrayVertexBuffer(device->vertexArray, 0, vertexBuffer->id, 0, device->vertexStride);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertexCount));
}

void gpuDrawIndexed(GpuDevice* device, const GpuBuffer& vertexBuffer, const GpuBuffer& indexBuffer,
                    std::uint32_t firstIndex, std::uint32_t indexCount) {
  glVertexArrayVertexBuffer(device->vertexArray, 0, vertexBuffer.id, 0, device->vertexStride);
  glVertexArrayElementBuffer(device->vertexArray, indexBuffer.id);
  // The last argument is a byte offset into the index buffer: first index 300 with 2-byte indices
  // gives 600. Widening before the multiplication keeps large offsets from wrapping at 32 bits.
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indexCount),
                 indexBuffer.indexBytes == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                 reinterpret_cast<const void*>(std::uintptr_t{firstIndex} * indexBuffer.indexBytes));
}

void gpuResolve(GpuDevice* device, const GpuTexture& source, const GpuTexture& destination) {
  glNamedFramebufferTexture(device->blitSource, GL_COLOR_ATTACHMENT0, source.id, 0);
  glNamedFramebufferTexture(device->blitDestination, GL_COLOR_ATTACHMENT0, destination.id, 0);
  // Blitting a multisampled source to a single-sampled destination merges the samples; OpenGL then
  // requires both sizes to be equal.
  glBlitNamedFramebuffer(device->blitSource, device->blitDestination, 0, 0, source.width, source.height,
                         0, 0, destination.width, destination.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

// Passes can't nest, since OpenGL allows one active elapsed-time query at a time. gpuPresent
// advances the timer frame.
void gpuBeginPass(GpuDevice* device, int pass) {
  if (pass < 0 || pass >= gpuPassSlots) return;
  const auto frame = static_cast<std::size_t>(device->timerFrame);
  const auto slot = static_cast<std::size_t>(pass);
  // The query issued gpuTimerFrames frames ago is long finished; read it before reusing it.
  if (device->timerIssued[slot][frame]) {
    GLuint64 nanoseconds = 0;
    // This call waits until the result is ready, which is why an old query is read.
    glGetQueryObjectui64v(device->timers[slot][frame], GL_QUERY_RESULT, &nanoseconds);
    device->passMilliseconds[slot] = static_cast<double>(nanoseconds) / 1.0e6;
  }
  glBeginQuery(GL_TIME_ELAPSED, device->timers[slot][frame]);
  device->timerIssued[slot][frame] = true;
  device->activePass = pass;
}

void gpuEndPass(GpuDevice* device) {
  // Covers an end without a begin, including one whose pass number was refused.
  if (device->activePass < 0) return;
  glEndQuery(GL_TIME_ELAPSED);
  device->activePass = -1;
}

// The time lags by gpuTimerFrames frames and is 0 until a first result has been read.
double gpuPassMilliseconds(GpuDevice* device, int pass) {
  return pass >= 0 && pass < gpuPassSlots ? device->passMilliseconds[static_cast<std::size_t>(pass)] : 0.0;
}
