// The resource pack container: reading, authenticated decryption, the record index, sealing.

#include <algorithm>
#include <cstring>
#include <fstream>
#include <stdexcept>

#include "assets/assets.h"
#include "platform/crypto.h"
#include "platform/folders.h"

namespace {

// Turns the encrypted pack file into one plaintext buffer with a table of record positions, and
// builds such a file when sealing. Opening goes one way: the file is read whole, its header is
// checked, the rest is decrypted in place, then the index is walked. The buffer is moved from step
// to step, and records are views into it until releasePack wipes it. Both directions share one
// layout: 8 header bytes, 12 of nonce, 16 of tag, then the ciphertext. This limit is 128 MiB of
// plaintext plus those 36 bytes.
constexpr std::int64_t maxPackFile = 134'217'764;
constexpr std::uint32_t maxRecord = 33'554'432;

[[noreturn]] void fail(const char* text) { throw std::runtime_error(text); }

std::uint32_t readU32(const std::uint8_t* bytes) {
  return std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 | std::uint32_t(bytes[2]) << 16 |
         std::uint32_t(bytes[3]) << 24;
}

void appendU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  // Low byte first, the order readU32 expects: 21 is written as the hexadecimal bytes 15 00 00 00.
  for (int shift = 0; shift < 32; shift += 8) out.push_back(std::uint8_t(value >> shift));
}

std::vector<std::uint8_t> readWholeFile(const std::filesystem::path& path) {
  const char* missing = "Falta Marvessa Quentos.pak o su tamaño no es válido.";
  std::ifstream file(path, std::ios::binary | std::ios::ate);
  if (!file) fail(missing);
  // The file was opened at its end, so the position is its size; a failed query gives -1, refused
  // below together with an empty file.
  const std::int64_t size = file.tellg();
  if (size <= 0 || size > maxPackFile) fail(missing);
  std::vector<std::uint8_t> bytes(std::size_t(size), 0);
  file.seekg(0);
  if (!file.read(reinterpret_cast<char*>(bytes.data()), size)) fail(missing);
  return bytes;
}

// Decrypts where the file was read and drops the header: the plaintext takes the file's buffer.
std::vector<std::uint8_t> decryptFile(std::vector<std::uint8_t> file, const PackKey& key) {
  // The size test comes first: it keeps the comparison and the two copies below inside the buffer
  // and leaves at least one encrypted byte.
  if (file.size() <= packHeaderSize || std::memcmp(file.data(), packHeader.data(), packHeader.size()) != 0)
    fail("El paquete de recursos no corresponde a esta versión.");
  std::array<std::uint8_t, 12> nonce;
  std::array<std::uint8_t, 16> tag;
  std::memcpy(nonce.data(), file.data() + 8, nonce.size());
  std::memcpy(tag.data(), file.data() + 20, tag.size());
  authenticatedCrypt(CryptDirection::decrypt, std::span(file).subspan(packHeaderSize), key, nonce, tag, packHeader);
  file.erase(file.begin(), file.begin() + packHeaderSize);
  return file;
}

void indexRecords(ResourcePack& pack) {
  const std::vector<std::uint8_t>& bytes = pack.plaintext;
  if (bytes.size() <= 3) fail("Índice de recursos incompleto.");
  if (readU32(bytes.data()) != packRecordCount) fail("Número de recursos inesperado.");
  std::size_t position = 4;
  for (std::size_t i = 0; i < packRecordCount; ++i) {
    // position never exceeds the buffer's size, so this unsigned subtraction cannot wrap; the
    // length check below keeps that true for the next round.
    if (bytes.size() - position < 4) fail("Índice de recursos incompleto.");
    const std::uint32_t length = readU32(bytes.data() + position);
    position += 4;
    if (length == 0 || length > maxRecord || length > bytes.size() - position)
      fail("Registro de recurso inválido.");
    // The offset skips the length field: if the first record has 10 bytes, its length lies at 4,
    // its data at 8 and the next length at 18.
    pack.offsets[i] = position;
    pack.lengths[i] = length;
    position += length;
  }
  // The records must fill the plaintext exactly, so leftover bytes are an error too.
  if (position != bytes.size()) fail("El índice de recursos no coincide con el paquete.");
}

}  // namespace

std::filesystem::path gameFolder() {
  std::filesystem::path folder = folderProgram();
  if (folder.empty()) fail("No se pudo encontrar la carpeta del juego");
  return folder;
}

std::filesystem::path packFile(const std::filesystem::path& gameFolder) { return gameFolder / "Marvessa Quentos.pak"; }

ResourcePack openPack(const std::filesystem::path& path, const PackKey& key) {
  return readPack(readWholeFile(path), key);
}

ResourcePack readPack(std::vector<std::uint8_t> file, const PackKey& key) {
  return indexPack(decryptFile(std::move(file), key));
}

ResourcePack indexPack(std::vector<std::uint8_t> plaintext) {
  ResourcePack pack;
  pack.plaintext = std::move(plaintext);
  try {
    indexRecords(pack);
  } catch (...) {
    releasePack(pack);  // an unusable index still held decrypted assets
    throw;
  }
  return pack;
}

std::span<const std::uint8_t> record(const ResourcePack& pack, std::size_t index) {
  return {pack.plaintext.data() + pack.offsets.at(index), pack.lengths.at(index)};
}

void releasePack(ResourcePack& pack) {
  // The wipe has to precede the assignment, which frees the buffer; spans obtained from record
  // dangle from then on.
  cryptoWipe(pack.plaintext);
  pack = {};
}

std::vector<std::uint8_t> sealPack(std::span<const std::vector<std::uint8_t>> records, const PackKey& key) {
  std::vector<std::uint8_t> plaintext;
  appendU32(plaintext, std::uint32_t(records.size()));
  for (const std::vector<std::uint8_t>& data : records) {
    appendU32(plaintext, std::uint32_t(data.size()));
    plaintext.insert(plaintext.end(), data.begin(), data.end());
  }
  std::vector<std::uint8_t> file = sealPlaintext(plaintext, key);
  cryptoWipe(plaintext);
  return file;
}

std::vector<std::uint8_t> sealPlaintext(std::span<const std::uint8_t> plaintext, const PackKey& key) {
  std::array<std::uint8_t, 12> nonce;
  std::array<std::uint8_t, 16> tag;
  cryptoRandom(nonce);
  std::vector<std::uint8_t> file(packHeaderSize + plaintext.size());
  std::memcpy(file.data(), packHeader.data(), packHeader.size());
  std::memcpy(file.data() + 8, nonce.data(), nonce.size());
  std::copy(plaintext.begin(), plaintext.end(), file.begin() + packHeaderSize);
  // Encrypts over the copied plaintext. The tag is known only after this call, so it is stored
  // last.
  authenticatedCrypt(CryptDirection::encrypt, std::span(file).subspan(packHeaderSize), key, nonce, tag, packHeader);
  std::memcpy(file.data() + 20, tag.data(), tag.size());
  return file;
}
