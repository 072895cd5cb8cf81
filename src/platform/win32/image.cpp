// Image decoding and reduction through the Windows Imaging Component: the decoder picks the
// format, a converter gives 32-bit RGBA, the Fant scaler reduces. Every failed call reports its
// step and the system's status code.

#include "platform/image.h"

#include <windows.h>
#include <wincodec.h>

#include <stdexcept>
#include <string>

namespace {

// Releases a COM reference when it leaves scope.
template <typename Interface>
struct Held {
  Interface* pointer = nullptr;
  Held() = default;
  Held(const Held&) = delete;
  Held& operator=(const Held&) = delete;
  ~Held() {
    if (pointer != nullptr) pointer->Release();
  }
  Interface** out() { return &pointer; }
  Interface* operator->() const { return pointer; }
};

// The pack's records are decoded on threads of their own: each call joins the multithreaded
// apartment for its duration (a thread already in an apartment stays in its own, as WIC's factory
// serves both). Declared before any COM reference, so it ends after them.
struct ComApartment {
  HRESULT joined = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  ComApartment() = default;
  ComApartment(const ComApartment&) = delete;
  ComApartment& operator=(const ComApartment&) = delete;
  ~ComApartment() {
    if (SUCCEEDED(joined)) CoUninitialize();
  }
};

ImageStatus status(HRESULT result, const char* step) { return {static_cast<int>(result), step}; }

// The factory, a stream over the bytes, the decoder's frame 0 and its RGBA converter.
struct Decoded {
  Held<IWICImagingFactory> factory;
  Held<IWICStream> stream;
  Held<IWICBitmapDecoder> decoder;
  Held<IWICBitmapFrameDecode> frame;
  Held<IWICFormatConverter> converter;
};

ImageStatus openImage(std::span<const std::uint8_t> bytes, Decoded& image) {
  HRESULT result = CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(image.factory.out()));
  if (FAILED(result)) return status(result, "WIC");
  if (FAILED(result = image.factory->CreateStream(image.stream.out()))) return status(result, "Flujo de textura");
  // The stream only reads the bytes, though its parameter is not declared const.
  if (FAILED(result = image.stream->InitializeFromMemory(const_cast<BYTE*>(bytes.data()), DWORD(bytes.size()))))
    return status(result, "Textura en memoria");
  if (FAILED(result = image.factory->CreateDecoderFromStream(image.stream.pointer, nullptr, WICDecodeMetadataCacheOnDemand,
                                                              image.decoder.out())))
    return status(result, "Abrir textura del paquete");
  if (FAILED(result = image.decoder->GetFrame(0, image.frame.out()))) return status(result, "Leer textura");
  if (FAILED(result = image.factory->CreateFormatConverter(image.converter.out())))
    return status(result, "Conversor de textura");
  if (FAILED(result = image.converter->Initialize(image.frame.pointer, GUID_WICPixelFormat32bppRGBA,
                                                  WICBitmapDitherTypeNone, nullptr, 0.0, WICBitmapPaletteTypeCustom)))
    return status(result, "Convertir textura");
  return {};
}

// The image's bytes (the decoder reads up to 4 GiB).
bool fitsStream(std::span<const std::uint8_t> bytes) { return !bytes.empty() && bytes.size() <= 0xFFFFFFFFu; }

}  // namespace

ImageStatus imageProbe(std::span<const std::uint8_t> bytes, std::uint32_t& width, std::uint32_t& height) {
  if (!fitsStream(bytes)) return status(E_INVALIDARG, "Textura en memoria");
  const ComApartment apartment;
  Decoded image;
  if (const ImageStatus opened = openImage(bytes, image); opened.code < 0) return opened;
  UINT w = 0, h = 0;
  if (const HRESULT result = image.converter->GetSize(&w, &h); FAILED(result)) return status(result, "Tamaño de textura");
  width = w;
  height = h;
  return {};
}

ImageStatus imageDecode(std::span<const std::uint8_t> bytes, RgbaImage& image) {
  if (!fitsStream(bytes)) return status(E_INVALIDARG, "Textura en memoria");
  const ComApartment apartment;
  Decoded decoded;
  if (const ImageStatus opened = openImage(bytes, decoded); opened.code < 0) return opened;
  UINT w = 0, h = 0;
  if (const HRESULT result = decoded.converter->GetSize(&w, &h); FAILED(result)) return status(result, "Tamaño de textura");
  image.width = w;
  image.height = h;
  image.pixels.assign(std::size_t(w) * h * 4, 0);
  if (const HRESULT result = decoded.converter->CopyPixels(nullptr, w * 4, UINT(image.pixels.size()), image.pixels.data());
      FAILED(result))
    return status(result, "Píxeles de textura");
  return {};
}

RgbaImage imageReduce(const RgbaImage& source, std::uint32_t width, std::uint32_t height) {
  const auto check = [](HRESULT result, const char* step) {
    if (FAILED(result)) throw std::runtime_error(std::string(step) + " (" + std::to_string(static_cast<long>(result)) + ")");
  };
  const ComApartment apartment;
  Held<IWICImagingFactory> factory;
  check(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(factory.out())), "WIC");
  Held<IWICBitmap> bitmap;
  check(factory->CreateBitmapFromMemory(source.width, source.height, GUID_WICPixelFormat32bppRGBA, source.width * 4,
                                        UINT(source.pixels.size()), const_cast<BYTE*>(source.pixels.data()), bitmap.out()),
        "Textura en memoria");
  Held<IWICBitmapScaler> scaler;
  check(factory->CreateBitmapScaler(scaler.out()), "Escalado de textura");
  check(scaler->Initialize(bitmap.pointer, width, height, WICBitmapInterpolationModeFant), "Reducir textura");
  RgbaImage reduced{width, height, std::vector<std::uint8_t>(std::size_t(width) * height * 4, 0)};
  check(scaler->CopyPixels(nullptr, width * 4, UINT(reduced.pixels.size()), reduced.pixels.data()), "Píxeles de textura");
  return reduced;
}
