// The record index of a decrypted pack, read directly (as if the key had leaked) and through the
// whole authenticated path after sealing it with the test key: both must come to the same verdict.

#include <stdexcept>
#include <string>

#include "pack_checks.h"

namespace {

// The failure message of reading `read`, or empty when the pack was accepted and sound.
template <typename Read>
std::string verdict(Read read) {
  try {
    ResourcePack pack = read();
    requireSoundIndex(pack);
    releasePack(pack);
    return {};
  } catch (const std::runtime_error& error) {
    require(isIndexMessage(error.what()), "a readable plaintext fails only with the index messages");
    return error.what();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::uint8_t> plaintext(data, data + size);
  const std::string direct = verdict([&] { return indexPack(plaintext); });
  if (size == 0) return 0;  // no ciphertext can be empty: nothing to seal
  const std::string sealed = verdict([&] { return readPack(sealPlaintext(plaintext, fuzzPackKey), fuzzPackKey); });
  require(direct == sealed, "authentication changes nothing about how the index reads");
  return 0;
}
