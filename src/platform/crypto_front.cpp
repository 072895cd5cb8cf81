// The one front of authenticated encryption, over each platform's AES-256-GCM: the size limit,
// the Spanish failure texts, and wiping of the key copy and of the data that failed.

#include <stdexcept>

#include "platform/aes_gcm.h"
#include "platform/crypto.h"

namespace {

constexpr std::size_t maxInput = 134'217'728;

[[noreturn]] void fail(const char* text) { throw std::runtime_error(text); }

const char* stepFailureText(AesGcmStep step, CryptDirection direction) {
  switch (step) {
    case AesGcmStep::openCipher: return "No se pudo inicializar AES.";
    case AesGcmStep::setGcmMode: return "No se pudo inicializar el formato AES-GCM.";
    case AesGcmStep::loadKey: return "No se pudo cargar la clave del paquete.";
    default:
      return direction == CryptDirection::encrypt
                 ? "No se pudo cifrar el paquete."
                 : "El paquete de recursos está dañado o pertenece a otra compilación.";
  }
}

// The key as the back end receives it, wiped on every way out.
struct KeyCopy {
  std::array<std::uint8_t, 32> bytes;
  ~KeyCopy() { cryptoWipe(bytes); }
};

}  // namespace

void authenticatedCrypt(CryptDirection direction, std::span<std::uint8_t> data,
                        const std::array<std::uint8_t, 32>& key, const std::array<std::uint8_t, 12>& nonce,
                        std::array<std::uint8_t, 16>& tag, std::span<const std::uint8_t> additionalData) {
  if (data.empty() || data.size() > maxInput) fail("Tamaño del paquete de recursos inválido.");
  KeyCopy local{key};
  const AesGcmStep stopped = aesGcmCrypt(direction, data, local.bytes, nonce, tag, additionalData);
  if (stopped == AesGcmStep::done) return;
  // Only the cipher run writes into the data; a failure before it leaves the data as it came.
  if (stopped == AesGcmStep::run) cryptoWipe(data);
  fail(stepFailureText(stopped, direction));
}
