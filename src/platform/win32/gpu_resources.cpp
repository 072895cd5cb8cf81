// Textures, buffers, samplers, rasterizer states and the input layout as Direct3D 11 objects.

#include <cfloat>
#include <vector>

#include "platform/gpu.h"
#include "platform/gpu_index_width.h"
#include "platform/win32/gpu_internal.h"

namespace {

// Creates the GPU objects that drawing binds and wraps them in the plain handles of the gpu layer.
// For render targets a format is first turned into this set of storage format, view formats and
// bind flags, which then decides which views exist. Images share one path that uploads level 0 and
// generates the other mips, and buffers share one creation helper. Textures are assembled in a
// local handle and passed to the caller only when complete, so a failure leaves the caller's
// texture as it was. Handles own their references until gpuRelease.
struct TargetFormats {
  DXGI_FORMAT texture, view, shaderView;
  UINT bind;
};

// Depth is stored typeless so a 32-bit float red view can read what the depth view wrote.
TargetFormats targetFormats(GpuFormat format, int samples) {
  switch (format) {
    case GpuFormat::depth32:
      return {DXGI_FORMAT_R32_TYPELESS, DXGI_FORMAT_D32_FLOAT, DXGI_FORMAT_R32_FLOAT,
              D3D11_BIND_DEPTH_STENCIL | D3D11_BIND_SHADER_RESOURCE};
    // Without the shader bind flag no shader view is made, so the texture can use the plain depth
    // format and the shader format is never read.
    case GpuFormat::depth32Unsampled:
      return {DXGI_FORMAT_D32_FLOAT, DXGI_FORMAT_D32_FLOAT, DXGI_FORMAT_UNKNOWN, D3D11_BIND_DEPTH_STENCIL};
    case GpuFormat::colorFloat4:
      return {DXGI_FORMAT_R32G32B32A32_FLOAT, DXGI_FORMAT_R32G32B32A32_FLOAT, DXGI_FORMAT_R32G32B32A32_FLOAT,
              D3D11_BIND_RENDER_TARGET | D3D11_BIND_SHADER_RESOURCE};
    // Leaves the switch because its bind flags depend on the sample count, worked out below.
    case GpuFormat::color8:
      break;
  }
  // A multisampled colour target is only ever drawn into and resolved.
  const UINT bind = samples > 1 ? D3D11_BIND_RENDER_TARGET : D3D11_BIND_RENDER_TARGET | D3D11_BIND_SHADER_RESOURCE;
  return {DXGI_FORMAT_B8G8R8A8_UNORM, DXGI_FORMAT_B8G8R8A8_UNORM, DXGI_FORMAT_B8G8R8A8_UNORM, bind};
}

// Fills the views of made one after another. If a later one fails, the earlier ones stay in made,
// and the caller releases them all together.
HRESULT createTargetViews(ID3D11Device* device, const TargetFormats& formats, int samples, GpuTexture& made) {
  const bool multisampled = samples > 1;
  HRESULT result = S_OK;
  if ((formats.bind & D3D11_BIND_DEPTH_STENCIL) != 0) {
    D3D11_DEPTH_STENCIL_VIEW_DESC depth{};
    // The view must name its format, since a typeless texture has none to inherit.
    depth.Format = formats.view;
    depth.ViewDimension = multisampled ? D3D11_DSV_DIMENSION_TEXTURE2DMS : D3D11_DSV_DIMENSION_TEXTURE2D;
    result = device->CreateDepthStencilView(made.texture, &depth, &made.depthTarget);
  } else {
    // With no description the view takes format and dimension from the texture, which works
    // because the colour textures are fully typed.
    result = device->CreateRenderTargetView(made.texture, nullptr, &made.renderTarget);
  }
  // Targets that shaders do not read stop here with a null shaderView; gpuBindTexture would then
  // bind an empty register for them.
  if (FAILED(result) || (formats.bind & D3D11_BIND_SHADER_RESOURCE) == 0) return result;
  D3D11_SHADER_RESOURCE_VIEW_DESC shader{};
  shader.Format = formats.shaderView;
  shader.ViewDimension = multisampled ? D3D11_SRV_DIMENSION_TEXTURE2DMS : D3D11_SRV_DIMENSION_TEXTURE2D;
  // Counts for the single-sampled case; a multisampled view has no mip setting and ignores it.
  shader.Texture2D.MipLevels = 1;
  return device->CreateShaderResourceView(made.texture, &shader, &made.shaderView);
}

// A sampled image with a full mip chain, level 0 from the texels and the rest generated.
int createSampledImage(GpuDevice* device, int width, int height, DXGI_FORMAT format, const void* texels,
                       UINT bytesPerTexel, GpuTexture& texture) {
  D3D11_TEXTURE2D_DESC description{};
  description.Width = static_cast<UINT>(width);
  description.Height = static_cast<UINT>(height);
  // Zero asks for the full chain down to 1 x 1: an image of 256 x 64 gets 9 levels.
  description.MipLevels = 0;
  description.ArraySize = 1;
  description.Format = format;
  description.SampleDesc.Count = 1;
  description.Usage = D3D11_USAGE_DEFAULT;
  // Generating mips needs the texture bindable as a render target.
  description.BindFlags = D3D11_BIND_SHADER_RESOURCE | D3D11_BIND_RENDER_TARGET;
  description.MiscFlags = D3D11_RESOURCE_MISC_GENERATE_MIPS;
  GpuTexture made{nullptr, nullptr, nullptr, nullptr, width, height, 1};
  // Created without initial data, because Direct3D would then want data for every mip level and
  // only level 0 is at hand.
  HRESULT result = device->device->CreateTexture2D(&description, nullptr, &made.texture);
  if (SUCCEEDED(result)) result = device->device->CreateShaderResourceView(made.texture, nullptr, &made.shaderView);
  if (FAILED(result)) {
    gpuRelease(made);
    return gpuStatus(result);
  }
  // The row pitch assumes tightly packed rows: 256 texels of 4 bytes make 1024 bytes. Level 0 must
  // be in place before the mips are generated from it.
  device->context->UpdateSubresource(made.texture, 0, nullptr, texels, static_cast<UINT>(width) * bytesPerTexel, 0);
  device->context->GenerateMips(made.shaderView);
  // The old image is let go only once the new one is complete, so a failed reload keeps the
  // earlier picture.
  gpuRelease(texture);
  texture = made;
  return 0;
}

// data may be null only for a usage that is filled later; an immutable buffer needs its contents
// at creation. On success the whole handle is replaced, which also sets indexBytes back to 4, and
// a buffer it held before is not released.
HRESULT createBuffer(GpuDevice* device, std::size_t bytes, D3D11_USAGE usage, UINT bind, const void* data,
                     GpuBuffer& buffer) {
  D3D11_BUFFER_DESC description{};
  description.ByteWidth = static_cast<UINT>(bytes);
  description.Usage = usage;
  description.BindFlags = bind;
  D3D11_SUBRESOURCE_DATA initial{data, 0, 0};
  GpuBuffer made;
  const HRESULT result = device->device->CreateBuffer(&description, data != nullptr ? &initial : nullptr, &made.buffer);
  if (SUCCEEDED(result)) buffer = made;
  return result;
}

D3D11_SAMPLER_DESC samplerDescription(GpuSamplerKind kind) {
  D3D11_SAMPLER_DESC sampler{};
  // The zeroed description would have a MaxLOD of 0 and hold sampling to the sharpest mip.
  sampler.MaxLOD = D3D11_FLOAT32_MAX;
  // Zero is not a valid comparison value, so the samplers that do not compare need one named too.
  sampler.ComparisonFunc = D3D11_COMPARISON_NEVER;
  D3D11_TEXTURE_ADDRESS_MODE address = D3D11_TEXTURE_ADDRESS_CLAMP;
  switch (kind) {
    case GpuSamplerKind::anisotropicWrap:
      sampler.Filter = D3D11_FILTER_ANISOTROPIC;
      sampler.MaxAnisotropy = 8;
      address = D3D11_TEXTURE_ADDRESS_WRAP;
      break;
    case GpuSamplerKind::comparisonBorder:
      sampler.Filter = D3D11_FILTER_COMPARISON_MIN_MAG_LINEAR_MIP_POINT;
      // Passes when the reference depth is not beyond the stored one. Outside the map the stored
      // value is the border's 1, so a reference of 0.7 gives 1. Linear filtering blends the
      // results of the comparisons, not the depths, which softens shadow edges.
      sampler.ComparisonFunc = D3D11_COMPARISON_LESS_EQUAL;
      address = D3D11_TEXTURE_ADDRESS_BORDER;
      // Outside the shadow map counts as lit.
      for (float& component : sampler.BorderColor) component = 1;
      break;
    case GpuSamplerKind::linearClamp:
      sampler.Filter = D3D11_FILTER_MIN_MAG_MIP_LINEAR;
      break;
  }
  sampler.AddressU = sampler.AddressV = sampler.AddressW = address;
  return sampler;
}

}  // namespace

// Makes a texture with one mip level and the views its format calls for. samples should come from
// gpuSupportedSamples, as an unsupported count makes creation fail.
int gpuCreateTarget(GpuDevice* device, int width, int height, GpuFormat format, int samples, GpuTexture& texture) {
  const TargetFormats formats = targetFormats(format, samples);
  D3D11_TEXTURE2D_DESC description{};
  description.Width = static_cast<UINT>(width);
  description.Height = static_cast<UINT>(height);
  description.MipLevels = 1;
  description.ArraySize = 1;
  description.Format = formats.texture;
  description.SampleDesc.Count = static_cast<UINT>(samples);
  description.Usage = D3D11_USAGE_DEFAULT;
  description.BindFlags = formats.bind;
  GpuTexture made{nullptr, nullptr, nullptr, nullptr, width, height, samples};
  HRESULT result = device->device->CreateTexture2D(&description, nullptr, &made.texture);
  if (SUCCEEDED(result)) result = createTargetViews(device->device, formats, samples, made);
  // The texture may exist even if a view failed; gpuRelease copes with any mix of filled and null
  // pointers.
  if (FAILED(result)) {
    gpuRelease(made);
    return gpuStatus(result);
  }
  // The handle is overwritten without a release, so a target being recreated has to be released by
  // the caller first.
  texture = made;
  return 0;
}

int gpuCreateImage(GpuDevice* device, int width, int height, const std::uint8_t* rgba, GpuImageFormat format,
                   GpuTexture& texture) {
  if (format == GpuImageFormat::redMask) {
    std::vector<std::uint8_t> red(std::size_t(width) * std::size_t(height));
    // Keeps the first byte of each four-byte texel: mask texel 5 comes from byte 20. The mask then
    // takes a quarter of the memory.
    for (std::size_t i = 0; i < red.size(); ++i) red[i] = rgba[4 * i];
    return createSampledImage(device, width, height, DXGI_FORMAT_R8_UNORM, red.data(), 1, texture);
  }
  // With the sRGB format the hardware converts colours to linear when a shader reads them; other
  // images arrive with their stored values.
  const bool srgb = format == GpuImageFormat::srgb;
  return createSampledImage(device, width, height, srgb ? DXGI_FORMAT_R8G8B8A8_UNORM_SRGB : DXGI_FORMAT_R8G8B8A8_UNORM,
                            rgba, 4, texture);
}

int gpuCreateFloatImage(GpuDevice* device, int width, int height, const float* rgba, GpuTexture& texture) {
  // Four 32-bit floats make the 16 bytes per texel.
  return createSampledImage(device, width, height, DXGI_FORMAT_R32G32B32A32_FLOAT, rgba, 16, texture);
}

// Shader view first, the texture last: the reverse of creation.
void gpuRelease(GpuTexture& texture) {
  releaseCom(texture.shaderView);
  releaseCom(texture.depthTarget);
  releaseCom(texture.renderTarget);
  releaseCom(texture.texture);
  texture = GpuTexture{};
}

// Immutable contents cannot be updated later, so gpuUpdateBuffer must not be used on vertex or
// index buffers; changed geometry needs a new buffer.
int gpuCreateVertexBuffer(GpuDevice* device, const void* data, std::size_t bytes, GpuBuffer& buffer) {
  return gpuStatus(createBuffer(device, bytes, D3D11_USAGE_IMMUTABLE, D3D11_BIND_VERTEX_BUFFER, data, buffer));
}

int gpuCreateIndexBuffer(GpuDevice* device, const std::uint32_t* indices, std::size_t count, GpuBuffer& buffer) {
  const std::vector<std::uint16_t> narrow = narrowIndices({indices, count});
  // An empty result selects the 32-bit path, where createBuffer's default of 4 bytes per index is
  // already right. Otherwise 600 indices take 1200 bytes in place of 2400.
  if (narrow.empty()) {
    return gpuStatus(createBuffer(device, count * sizeof *indices, D3D11_USAGE_IMMUTABLE, D3D11_BIND_INDEX_BUFFER,
                                  indices, buffer));
  }
  const HRESULT result = createBuffer(device, narrow.size() * sizeof narrow[0], D3D11_USAGE_IMMUTABLE,
                                      D3D11_BIND_INDEX_BUFFER, narrow.data(), buffer);
  // Has to follow createBuffer, which resets the handle. gpuDrawIndexed picks the index format
  // from this value, and a wrong one would read the indices at the wrong width.
  if (SUCCEEDED(result)) buffer.indexBytes = sizeof narrow[0];
  return gpuStatus(result);
}

// Starts without contents and takes them from gpuUpdateBuffer, which default usage permits.
// Direct3D requires the size to be a multiple of 16 bytes.
int gpuCreateConstantBuffer(GpuDevice* device, std::size_t bytes, GpuBuffer& buffer) {
  return gpuStatus(createBuffer(device, bytes, D3D11_USAGE_DEFAULT, D3D11_BIND_CONSTANT_BUFFER, nullptr, buffer));
}

// Replaces the whole buffer, so data must cover its full created size. The update takes its place
// in command order: draws issued earlier still see the old values.
void gpuUpdateBuffer(GpuDevice* device, const GpuBuffer& buffer, const void* data) {
  device->context->UpdateSubresource(buffer.buffer, 0, nullptr, data, 0, 0);
}

// The pointer is nulled, so releasing twice does no harm.
void gpuRelease(GpuBuffer& buffer) { releaseCom(buffer.buffer); }

int gpuCreateSampler(GpuDevice* device, GpuSamplerKind kind, GpuSampler& sampler) {
  const D3D11_SAMPLER_DESC description = samplerDescription(kind);
  return gpuStatus(device->device->CreateSamplerState(&description, &sampler.state));
}

void gpuRelease(GpuSampler& sampler) { releaseCom(sampler.state); }

int gpuCreateRasterizer(GpuDevice* device, float depthBias, float slopeDepthBias, GpuRasterizer& rasterizer) {
  D3D11_RASTERIZER_DESC description{};
  description.FillMode = D3D11_FILL_SOLID;
  // Both sides of a triangle are drawn, so winding order does not matter.
  description.CullMode = D3D11_CULL_NONE;
  // The constant bias is a whole number in Direct3D and the fraction is cut off: 1.9 becomes 1.
  // The slope bias keeps its fraction.
  description.DepthBias = static_cast<INT>(depthBias);
  description.SlopeScaledDepthBias = slopeDepthBias;
  // A zeroed description would turn depth clipping off.
  description.DepthClipEnable = TRUE;
  description.MultisampleEnable = TRUE;
  return gpuStatus(device->device->CreateRasterizerState(&description, &rasterizer.state));
}

void gpuRelease(GpuRasterizer& rasterizer) { releaseCom(rasterizer.state); }

namespace {

DXGI_FORMAT floatFormat(int floats) {
  switch (floats) {
    case 1: return DXGI_FORMAT_R32_FLOAT;
    case 2: return DXGI_FORMAT_R32G32_FLOAT;
    case 3: return DXGI_FORMAT_R32G32B32_FLOAT;
    // Four floats, and also any count outside 1 to 3.
    default: return DXGI_FORMAT_R32G32B32A32_FLOAT;
  }
}

}  // namespace

// Matches the vertex attributes against the inputs the compiled vertex shader declares, so the
// shader must still hold its code at this point.
int gpuCreateInputLayout(GpuDevice* device, const GpuShader& vertexShader, const GpuVertexLayout& vertexLayout,
                         GpuInputLayout& layout) {
  if (vertexShader.code == nullptr) return gpuStatus(E_INVALIDARG);
  std::vector<D3D11_INPUT_ELEMENT_DESC> elements;
  for (const GpuVertexAttribute& attribute : vertexLayout.attributes) {
    // All attributes are read from slot 0, the one the draw functions bind, so a vertex is
    // interleaved in a single buffer. Three floats at offset 0 followed by two at offset 12 would
    // make a stride of 20.
    elements.push_back({attribute.semantic, static_cast<UINT>(attribute.semanticIndex), floatFormat(attribute.floats),
                        0, attribute.offset, D3D11_INPUT_PER_VERTEX_DATA, 0});
  }
  // Direct3D's layout object does not hold the stride, so it travels in the handle for
  // gpuSetInputLayout to pick up.
  layout.stride = vertexLayout.stride;
  return gpuStatus(device->device->CreateInputLayout(elements.data(), static_cast<UINT>(elements.size()),
                                                     vertexShader.code->GetBufferPointer(),
                                                     vertexShader.code->GetBufferSize(), &layout.layout));
}

void gpuRelease(GpuInputLayout& layout) { releaseCom(layout.layout); }
