#pragma once
// What each platform's AES-256-GCM back end offers the crypto front (platform/crypto_front.cpp):
// the cipher alone. Size checks, error texts and wiping the data on failure are the front's.

#include <array>
#include <cstdint>
#include <span>

#include "platform/crypto.h"

// The step at which a back end's cipher stopped; `done` when it ran to the end.
enum class AesGcmStep { done, openCipher, setGcmMode, loadKey, run };

// AES-256-GCM over the whole of `data`, in place. Encrypting writes `tag`; decrypting checks it
// (a mismatch is a failure of the `run` step). `key` is the front's own copy: the back end may
// hand it to the system as it is, the front wipes it afterwards.
AesGcmStep aesGcmCrypt(CryptDirection direction, std::span<std::uint8_t> data, std::span<std::uint8_t, 32> key,
                       const std::array<std::uint8_t, 12>& nonce, std::array<std::uint8_t, 16>& tag,
                       std::span<const std::uint8_t> additionalData);
