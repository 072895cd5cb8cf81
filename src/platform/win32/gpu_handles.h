#pragma once
// Direct3D 11 objects behind the gpu service's handles; a null pointer is an empty slot. Copies
// of a handle are aliases: only the holder that gpuRelease is called on owns the references.

struct ID3D11Texture2D;
struct ID3D11RenderTargetView;
struct ID3D11DepthStencilView;
struct ID3D11ShaderResourceView;
struct ID3D11Buffer;
struct ID3D11VertexShader;
struct ID3D11PixelShader;
struct ID3D10Blob;
struct ID3D11SamplerState;
struct ID3D11RasterizerState;
struct ID3D11InputLayout;

// A 2-D texture with the views its binding asked for.
struct GpuTexture {
  ID3D11Texture2D* texture = nullptr;
  ID3D11RenderTargetView* renderTarget = nullptr;
  ID3D11DepthStencilView* depthTarget = nullptr;
  ID3D11ShaderResourceView* shaderView = nullptr;
  int width = 0, height = 0;
  int samples = 1;
};
struct GpuBuffer {
  ID3D11Buffer* buffer = nullptr;
  std::uint32_t indexBytes = 4;  // an index buffer's bytes per index, 2 or 4
};
// One entry point; a vertex stage keeps its code, which the input layout is validated against.
struct GpuShader {
  ID3D11VertexShader* vertex = nullptr;
  ID3D11PixelShader* pixel = nullptr;
  ID3D10Blob* code = nullptr;
};
// An entry point's compiled code, before its stage is made on the device's thread.
struct GpuCompiledStage {
  ID3D10Blob* code = nullptr;
};
struct GpuSampler {
  ID3D11SamplerState* state = nullptr;
};
struct GpuRasterizer {
  ID3D11RasterizerState* state = nullptr;
};
struct GpuInputLayout {
  ID3D11InputLayout* layout = nullptr;
  unsigned stride = 0;  // bytes per vertex
};

inline bool gpuHasTexture(const GpuTexture& texture) { return texture.texture != nullptr; }
