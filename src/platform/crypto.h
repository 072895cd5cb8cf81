#pragma once
// Authenticated encryption for the resource pack, random bytes and wiping of secrets.

#include <array>
#include <cstdint>
#include <span>

enum class CryptDirection { encrypt, decrypt };

// AES-256-GCM over the whole of `data` in one call, in place (12-byte nonce, 16-byte tag): the
// pack is decrypted where it was read, without a second buffer of its size. Decrypting checks
// `tag` and throws "El paquete de recursos está dañado o pertenece a otra compilación." when it
// does not match; encrypting writes `tag` and throws "No se pudo cifrar el paquete." on failure.
// On failure `data` is wiped. It must be 1 to 134,217,728 bytes.
void authenticatedCrypt(CryptDirection direction, std::span<std::uint8_t> data,
                        const std::array<std::uint8_t, 32>& key, const std::array<std::uint8_t, 12>& nonce,
                        std::array<std::uint8_t, 16>& tag, std::span<const std::uint8_t> additionalData);

// Fills `bytes` from the system's cryptographic random source; throws when it has none.
void cryptoRandom(std::span<std::uint8_t> bytes);

// Overwrites `bytes` with zeros in a way the optimiser may not drop.
void cryptoWipe(std::span<std::uint8_t> bytes);
