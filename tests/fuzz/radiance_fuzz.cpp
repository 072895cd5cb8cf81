// The Radiance sky reader over any bytes.

#include <cmath>
#include <stdexcept>

#include "assets/assets.h"
#include "fuzz.h"

// Decodes any bytes as a sky image. An accepted image must keep its size limits and hold usable
// texels, while a rejected one must throw a runtime_error whose whole text is in the list.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    const HdrImage image = decodeSky({data, size});
    require(image.width >= 8 && image.width <= 4096 && image.height >= 4 && image.height <= 2048,
            "an accepted sky has a size inside the limits");
    // Widened before multiplying, so the product is computed in size_t.
    require(image.texels.size() == std::size_t(image.width) * image.height, "one texel per pixel");
    // The finite test is needed beside the sign test, since infinity would pass as not negative.
    for (const std::array<float, 4>& texel : image.texels)
      require(std::isfinite(texel[0]) && std::isfinite(texel[1]) && std::isfinite(texel[2]) && texel[0] >= 0 &&
                  texel[1] >= 0 && texel[2] >= 0 && texel[3] == 1,
              "texels are finite, not negative, opaque");
  } catch (const std::runtime_error& error) {
    require(oneOf(error.what(), {"Cielo HDR vacío", "Cabecera HDR del cielo inválida", "Formato HDR del cielo inválido",
                                 "Dimensiones HDR del cielo inválidas", "Fila HDR del cielo inválida",
                                 "Datos HDR inválidos", "Imagen HDR truncada"}),
            "the sky fails only with its own messages");
  }
  return 0;
}
