// AES-256-GCM, random bytes and wiping through OpenSSL's libcrypto.

#include "platform/crypto.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>
#include <stdexcept>

#include "platform/aes_gcm.h"

namespace {

// Lets every return path of aesGcmCrypt release the context, which also clears the key schedule
// inside it.
struct ContextFree {
  void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using Context = std::unique_ptr<EVP_CIPHER_CTX, ContextFree>;

// Cipher, mode and nonce length, then the key.
AesGcmStep startCipher(EVP_CIPHER_CTX* context, bool encrypt, std::span<std::uint8_t, 32> key,
                       const std::array<std::uint8_t, 12>& nonce) {
  // The cipher is chosen without key or nonce, because the nonce length can only be set on a
  // chosen cipher and must be known before the nonce is loaded.
  if (EVP_CipherInit_ex(context, EVP_aes_256_gcm(), nullptr, nullptr, nullptr, encrypt) != 1 ||
      EVP_CIPHER_CTX_ctrl(context, EVP_CTRL_GCM_SET_IVLEN, int(nonce.size()), nullptr) != 1)
    return AesGcmStep::setGcmMode;
  if (EVP_CipherInit_ex(context, nullptr, nullptr, key.data(), nonce.data(), encrypt) != 1)
    return AesGcmStep::loadKey;
  return AesGcmStep::done;
}

// Works in place, in the order GCM demands: additional data, data, tag check or tag output. When
// decrypting, data is already overwritten before the tag is checked, so after a false result its
// contents must not be used.
bool runCipher(EVP_CIPHER_CTX* context, bool encrypt, std::span<std::uint8_t> data,
               std::array<std::uint8_t, 16>& tag, std::span<const std::uint8_t> additionalData) {
  int length = 0;
  // A null output makes these bytes count towards the tag without producing any output.
  if (!additionalData.empty() &&
      EVP_CipherUpdate(context, nullptr, &length, additionalData.data(), int(additionalData.size())) != 1)
    return false;
  // EVP allows the output to be exactly the input.
  if (EVP_CipherUpdate(context, data.data(), &length, data.data(), int(data.size())) != 1) return false;
  int produced = length;
  // Final compares against this tag, so it must be set first; when encrypting, the tag exists only
  // after Final.
  if (!encrypt && EVP_CIPHER_CTX_ctrl(context, EVP_CTRL_GCM_SET_TAG, int(tag.size()), tag.data()) != 1)
    return false;
  if (EVP_CipherFinal_ex(context, data.data() + produced, &length) != 1) return false;
  produced += length;
  if (encrypt && EVP_CIPHER_CTX_ctrl(context, EVP_CTRL_GCM_GET_TAG, int(tag.size()), tag.data()) != 1)
    return false;
  return std::size_t(produced) == data.size();
}

}  // namespace

// Encryption writes tag and decryption reads it. The result names the step that failed, and a
// wrong tag is reported as run. The caller must not repeat a nonce under the same key when
// encrypting.
AesGcmStep aesGcmCrypt(CryptDirection direction, std::span<std::uint8_t> data, std::span<std::uint8_t, 32> key,
                       const std::array<std::uint8_t, 12>& nonce, std::array<std::uint8_t, 16>& tag,
                       std::span<const std::uint8_t> additionalData) {
  const bool encrypt = direction == CryptDirection::encrypt;
  Context context(EVP_CIPHER_CTX_new());
  if (!context) return AesGcmStep::openCipher;
  const AesGcmStep started = startCipher(context.get(), encrypt, key, nonce);
  if (started != AesGcmStep::done) return started;
  return runCipher(context.get(), encrypt, data, tag, additionalData) ? AesGcmStep::done : AesGcmStep::run;
}

void cryptoRandom(std::span<std::uint8_t> bytes) {
  // Only 1 means success; throwing keeps a caller from going on with bytes that were never filled.
  if (RAND_bytes(bytes.data(), int(bytes.size())) != 1)
    throw std::runtime_error("No hay fuente de azar criptográfico.");
}

// Unlike a plain memset before a buffer dies, OPENSSL_cleanse is not optimised away.
void cryptoWipe(std::span<std::uint8_t> bytes) { OPENSSL_cleanse(bytes.data(), bytes.size()); }
