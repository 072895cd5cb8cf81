// AES-256-GCM, random bytes and wiping through BCrypt.

#include "platform/crypto.h"

#include <windows.h>
#include <bcrypt.h>

#include <stdexcept>

#include "platform/aes_gcm.h"

namespace {

bool succeeded(NTSTATUS status) { return status >= 0; }

// The provider and the key object, released on every path.
struct Cipher {
  BCRYPT_ALG_HANDLE provider = nullptr;
  BCRYPT_KEY_HANDLE key = nullptr;
  ~Cipher() {
    if (key != nullptr) BCryptDestroyKey(key);
    if (provider != nullptr) BCryptCloseAlgorithmProvider(provider, 0);
  }
};

// Provider, GCM chaining, then the key.
AesGcmStep startCipher(Cipher& cipher, std::span<std::uint8_t, 32> key) {
  if (!succeeded(BCryptOpenAlgorithmProvider(&cipher.provider, BCRYPT_AES_ALGORITHM, nullptr, 0))) {
    cipher.provider = nullptr;
    return AesGcmStep::openCipher;
  }
  // The property value goes with its terminating null.
  if (!succeeded(BCryptSetProperty(cipher.provider, BCRYPT_CHAINING_MODE,
                                   reinterpret_cast<PUCHAR>(const_cast<wchar_t*>(BCRYPT_CHAIN_MODE_GCM)),
                                   sizeof(BCRYPT_CHAIN_MODE_GCM), 0)))
    return AesGcmStep::setGcmMode;
  if (!succeeded(BCryptGenerateSymmetricKey(cipher.provider, &cipher.key, nullptr, 0, key.data(),
                                            ULONG(key.size()), 0))) {
    cipher.key = nullptr;
    return AesGcmStep::loadKey;
  }
  return AesGcmStep::done;
}

}  // namespace

AesGcmStep aesGcmCrypt(CryptDirection direction, std::span<std::uint8_t> data, std::span<std::uint8_t, 32> key,
                       const std::array<std::uint8_t, 12>& nonce, std::array<std::uint8_t, 16>& tag,
                       std::span<const std::uint8_t> additionalData) {
  Cipher cipher;
  const AesGcmStep started = startCipher(cipher, key);
  if (started != AesGcmStep::done) return started;
  BCRYPT_AUTHENTICATED_CIPHER_MODE_INFO info;
  BCRYPT_INIT_AUTH_MODE_INFO(info);
  // BCrypt only reads its input buffers, though its parameters are not declared const.
  info.pbNonce = const_cast<PUCHAR>(nonce.data());
  info.cbNonce = ULONG(nonce.size());
  info.pbAuthData = additionalData.empty() ? nullptr : const_cast<PUCHAR>(additionalData.data());
  info.cbAuthData = ULONG(additionalData.size());
  info.pbTag = tag.data();
  info.cbTag = ULONG(tag.size());
  // BCrypt works in place when the input and output buffers are the same.
  const ULONG size = ULONG(data.size());
  ULONG produced = 0;
  const NTSTATUS status =
      direction == CryptDirection::encrypt
          ? BCryptEncrypt(cipher.key, data.data(), size, &info, nullptr, 0, data.data(), size, &produced, 0)
          : BCryptDecrypt(cipher.key, data.data(), size, &info, nullptr, 0, data.data(), size, &produced, 0);
  return succeeded(status) && produced == size ? AesGcmStep::done : AesGcmStep::run;
}

void cryptoRandom(std::span<std::uint8_t> bytes) {
  if (!succeeded(BCryptGenRandom(nullptr, bytes.data(), ULONG(bytes.size()), BCRYPT_USE_SYSTEM_PREFERRED_RNG)))
    throw std::runtime_error("No hay fuente de azar criptográfico.");
}

void cryptoWipe(std::span<std::uint8_t> bytes) { SecureZeroMemory(bytes.data(), bytes.size()); }
