// The frame's commands on Direct3D 11: targets, state, bindings, draws and resolve.

#include "platform/gpu.h"
#include "platform/win32/gpu_internal.h"

// Translates the drawing steps of a pass into calls on the device's immediate context. GpuDevice
// carries what later calls need: the bound views for the clears and for gpuWriteColor, and the
// vertex stride for the draws. gpuSetTargets therefore comes first in a pass; it also restores the
// default depth state, so gpuTestDepthBehind has to follow it. gpuSetInputLayout must precede the
// draws that read vertex buffers. The remembered views are borrowed, so their textures must
// outlive their use here.
void gpuSetTargets(GpuDevice* device, const GpuTexture* color, const GpuTexture* depth) {
  device->boundColor = color != nullptr ? color->renderTarget : nullptr;
  device->boundDepth = depth != nullptr ? depth->depthTarget : nullptr;
  // The default depth state tests less-than with writes, so depth follows the depth target.
  device->context->OMSetRenderTargets(device->boundColor != nullptr ? 1 : 0, &device->boundColor,
                                      device->boundDepth);
  device->context->OMSetDepthStencilState(nullptr, 0);
}

// Switching colour off rebinds the depth view alone, for passes that only fill depth. boundColor
// is kept, so switching it on again restores the same target, and the depth state is not touched.
void gpuWriteColor(GpuDevice* device, bool on) {
  const UINT colorTargets = on && device->boundColor != nullptr ? 1 : 0;
  device->context->OMSetRenderTargets(colorTargets, &device->boundColor, device->boundDepth);
}

// Lets a surface be drawn over depth that is already there without changing it. With 0.5 stored, a
// fragment at 0.5 passes here but would fail the default less-than test. The setting lasts until
// the next gpuSetTargets.
int gpuTestDepthBehind(GpuDevice* device) {
  // The state object is made once and kept until releaseDevice.
  if (device->depthBehind == nullptr) {
    D3D11_DEPTH_STENCIL_DESC desc{};
    desc.DepthEnable = TRUE;
    desc.DepthWriteMask = D3D11_DEPTH_WRITE_MASK_ZERO;
    desc.DepthFunc = D3D11_COMPARISON_LESS_EQUAL;
    const HRESULT result = device->device->CreateDepthStencilState(&desc, &device->depthBehind);
    if (FAILED(result)) return gpuStatus(result);
  }
  device->context->OMSetDepthStencilState(device->depthBehind, 0);
  return 0;
}

// Clears the whole target whatever the viewport is, and still acts on the remembered target while
// gpuWriteColor has colour switched off.
void gpuClearColor(GpuDevice* device, float red, float green, float blue, float alpha) {
  const float colour[4] = {red, green, blue, alpha};
  if (device->boundColor != nullptr) device->context->ClearRenderTargetView(device->boundColor, colour);
}

void gpuClearDepth(GpuDevice* device, float depth) {
  if (device->boundDepth != nullptr) {
    device->context->ClearDepthStencilView(device->boundDepth, D3D11_CLEAR_DEPTH, depth, 0);
  }
}

// Binding targets does not change the viewport, so it must be set again when the next target has
// another size.
void gpuSetViewport(GpuDevice* device, int width, int height) {
  const D3D11_VIEWPORT viewport{0, 0, static_cast<float>(width), static_cast<float>(height), 0, 1};
  device->context->RSSetViewports(1, &viewport);
}

void gpuSetRasterizer(GpuDevice* device, const GpuRasterizer& rasterizer) {
  device->context->RSSetState(rasterizer.state);
}

// A null pixel shader switches that stage off, which leaves depth-only drawing.
void gpuSetShaders(GpuDevice* device, const GpuShader* vertex, const GpuShader* pixel) {
  device->context->VSSetShader(vertex != nullptr ? vertex->vertex : nullptr, nullptr, 0);
  device->context->PSSetShader(pixel != nullptr ? pixel->pixel : nullptr, nullptr, 0);
}

void gpuSetInputLayout(GpuDevice* device, const GpuInputLayout* layout) {
  device->context->IASetInputLayout(layout != nullptr ? layout->layout : nullptr);
  // Vertex buffers are bound with this stride at draw time, so a layout change takes effect on the
  // next draw. Without a layout it is 0, which suits a vertex shader that works from the vertex id
  // alone.
  device->vertexStride = layout != nullptr ? layout->stride : 0;
  // Direct2D shares the context, so the topology is set again with every layout.
  device->context->IASetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST);
}

// Both stages see the block at its slot; a stage that declares no block there reads nothing.
void gpuBindConstants(GpuDevice* device, int slot, const GpuBuffer& buffer) {
  const auto index = static_cast<UINT>(slot);
  device->context->VSSetConstantBuffers(index, 1, &buffer.buffer);
  device->context->PSSetConstantBuffers(index, 1, &buffer.buffer);
}

void gpuBindTexture(GpuDevice* device, int textureRegister, const GpuTexture* texture) {
  // A null texture empties the register. Direct3D does not allow a texture to be read while it is
  // bound as a target, so a pass that will write to it should clear its register first.
  ID3D11ShaderResourceView* view = texture != nullptr ? texture->shaderView : nullptr;
  device->context->PSSetShaderResources(static_cast<UINT>(textureRegister), 1, &view);
}

void gpuBindSampler(GpuDevice* device, int samplerRegister, const GpuSampler* sampler) {
  ID3D11SamplerState* state = sampler != nullptr ? sampler->state : nullptr;
  device->context->PSSetSamplers(static_cast<UINT>(samplerRegister), 1, &state);
}

void gpuDraw(GpuDevice* device, const GpuBuffer* vertexBuffer, std::uint32_t vertexCount) {
  // Without a buffer nothing is rebound and the vertices must come from the shader itself. With a
  // stride of 32, vertex 3 is read from byte 96.
  if (vertexBuffer != nullptr) {
    const UINT offset = 0;
    device->context->IASetVertexBuffers(0, 1, &vertexBuffer->buffer, &device->vertexStride, &offset);
  }
  device->context->Draw(vertexCount, 0);
}

// firstIndex and indexCount count indices, not bytes: with 2-byte indices, firstIndex 6 and
// indexCount 3 read bytes 12 to 17. The index values are used as they are, with no base vertex
// added.
void gpuDrawIndexed(GpuDevice* device, const GpuBuffer& vertexBuffer, const GpuBuffer& indexBuffer,
                    std::uint32_t firstIndex, std::uint32_t indexCount) {
  const UINT offset = 0;
  device->context->IASetVertexBuffers(0, 1, &vertexBuffer.buffer, &device->vertexStride, &offset);
  device->context->IASetIndexBuffer(indexBuffer.buffer,
                                    indexBuffer.indexBytes == 2 ? DXGI_FORMAT_R16_UINT : DXGI_FORMAT_R32_UINT, 0);
  device->context->DrawIndexed(indexCount, firstIndex, 0);
}

// Averages a multisampled colour target into a single-sampled one. Both must have the same size
// and the 8-bit colour format that targetFormats gives for color8.
void gpuResolve(GpuDevice* device, const GpuTexture& source, const GpuTexture& destination) {
  device->context->ResolveSubresource(destination.texture, 0, source.texture, 0, DXGI_FORMAT_B8G8R8A8_UNORM);
}
