#pragma once
// Authenticated encryption for the resource pack, random bytes and wiping of secrets.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

enum class CryptDirection { encrypt, decrypt };

// AES-256-GCM over the whole input in one call (12-byte nonce, 16-byte tag). Decrypting checks
// `tag` and throws "El paquete de recursos está dañado o pertenece a otra compilación." when it
// does not match (the output is wiped first); encrypting writes `tag` and throws
// "No se pudo cifrar el paquete." on failure. The input must be 1 to 134,217,728 bytes.
std::vector<std::uint8_t> authenticatedCrypt(CryptDirection direction,
                                             std::span<const std::uint8_t> input,
                                             const std::array<std::uint8_t, 32>& key,
                                             const std::array<std::uint8_t, 12>& nonce,
                                             std::array<std::uint8_t, 16>& tag,
                                             std::span<const std::uint8_t> additionalData);

// Fills `bytes` from the system's cryptographic random source; throws when it has none.
void cryptoRandom(std::span<std::uint8_t> bytes);

// Overwrites `bytes` with zeros in a way the optimiser may not drop.
void cryptoWipe(std::span<std::uint8_t> bytes);
