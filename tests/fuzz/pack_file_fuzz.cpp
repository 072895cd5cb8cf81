// The pack file as it lies beside the game: header check, authenticated decryption, the index.

#include <stdexcept>

#include "pack_checks.h"

// Reads the input as a sealed pack under the test key. An accepted pack must have a sound index,
// checked before the pack is released; a rejected one must give a listed message.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    ResourcePack pack = readPack(std::vector<std::uint8_t>(data, data + size), fuzzPackKey);
    // Reached only once readPack has accepted the input; a size below the header would wrap around
    // and fail here.
    require(pack.plaintext.size() == size - packHeaderSize, "the plaintext is as long as the ciphertext");
    requireSoundIndex(pack);
    releasePack(pack);
  } catch (const std::runtime_error& error) {
    require(isIndexMessage(error.what()) ||
                oneOf(error.what(), {"El paquete de recursos no corresponde a esta versión.",
                                     "El paquete de recursos está dañado o pertenece a otra compilación.",
                                     "Tamaño del paquete de recursos inválido."}),
            "the pack fails only with its own messages");
  }
  return 0;
}
