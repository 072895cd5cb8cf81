#pragma once
// Shared by the two pack targets: the key their seeds are sealed with and the index promises.

#include "assets/assets.h"
#include "fuzz.h"

// A test key of the fuzz seeds only; the game's own key never leaves its build tree.
inline constexpr PackKey fuzzPackKey{0x4d, 0x51, 0x2d, 0x66, 0x75, 0x7a, 0x7a, 0x2d, 0x6b, 0x65, 0x79,
                                     0x2d, 0x30, 0x31, 0x2d, 0x6e, 0x6f, 0x74, 0x2d, 0x61, 0x2d, 0x73,
                                     0x65, 0x63, 0x72, 0x65, 0x74, 0x2d, 0x2d, 0x2d, 0x2d, 0x2d};

// Every record lies inside the plaintext, back to back after its length, and the last one ends it.
inline void requireSoundIndex(const ResourcePack& pack) {
  std::size_t position = 4;
  for (std::size_t i = 0; i < packRecordCount; ++i) {
    require(pack.offsets[i] == position + 4, "a record starts right after its length");
    require(pack.lengths[i] >= 1 && pack.lengths[i] <= 33'554'432, "a record length is 1 byte to 32 MiB");
    const std::span<const std::uint8_t> bytes = record(pack, i);
    require(bytes.data() + bytes.size() <= pack.plaintext.data() + pack.plaintext.size(),
            "a record stays inside the plaintext");
    position = pack.offsets[i] + pack.lengths[i];
  }
  require(position == pack.plaintext.size(), "the last record ends the plaintext");
}

inline bool isIndexMessage(std::string_view text) {
  return oneOf(text, {"Índice de recursos incompleto.", "Número de recursos inesperado.",
                      "Registro de recurso inválido.", "El índice de recursos no coincide con el paquete."});
}
