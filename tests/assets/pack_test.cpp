// The pack container: round trip, and every refusal with its exact message.

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <stdexcept>
#include <string>

#include "assets/assets.h"
#include "platform/crypto.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Seals sample records into a pack with a fixed key, writes the file to a temporary path and opens
// it again, then compares either the records or the exact message of the refusal. Valid files come
// from sealPack. Files with a faulty index come from plaintextOf and sealPlaintext, which encrypt
// a damaged plaintext correctly so that only the index check can object. The tests rely on the
// file layout: 8 header bytes, 12 of nonce, 16 of tag, then the ciphertext from byte 36.
const PackKey testKey{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16,
                      17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32};

// Each record has its own length and fill byte, so a view with a wrong offset or size can't match
// by chance: record 0 is one byte of 1, record 1 is 38 bytes of 2. The added 1 keeps record 0 from
// being empty, since an empty record is refused.
std::vector<Bytes> sampleRecords() {
  std::vector<Bytes> records;
  for (std::size_t i = 0; i < packRecordCount; ++i) records.push_back(Bytes(1 + i * 37, std::uint8_t(i + 1)));
  return records;
}

// Low byte first: 0x01020304 is appended as 4, 3, 2, 1.
void appendU32(Bytes& out, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(std::uint8_t(value >> shift));
}

// A plaintext index as the pack builder writes it, for hand-made damage.
Bytes plaintextOf(const std::vector<Bytes>& records) {
  Bytes out;
  appendU32(out, std::uint32_t(records.size()));
  for (const Bytes& r : records) {
    appendU32(out, std::uint32_t(r.size()));
    out.insert(out.end(), r.begin(), r.end());
  }
  return out;
}

// Encrypts any plaintext into a pack file with the right header, so index faults get past the tag.
Bytes sealPlaintext(const Bytes& plaintext) {
  std::array<std::uint8_t, 12> nonce{9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 1, 2};
  std::array<std::uint8_t, 16> tag{};
  Bytes cipher = plaintext;
  // Encrypts the copy in place and fills the tag, so the tag may only be copied into the file
  // after this call.
  authenticatedCrypt(CryptDirection::encrypt, cipher, testKey, nonce, tag, packHeader);
  Bytes file(packHeader.begin(), packHeader.end());
  // Makes room for nonce and tag behind the 8 header bytes; the two copies below write up to byte
  // 36, and the ciphertext must start right after that.
  file.resize(packHeaderSize);
  std::memcpy(file.data() + 8, nonce.data(), 12);
  std::memcpy(file.data() + 20, tag.data(), 16);
  file.insert(file.end(), cipher.begin(), cipher.end());
  return file;
}

class PackFile : public testing::Test {
 protected:
  // One file per test case: CTest may run the cases of this program side by side.
  std::filesystem::path path = std::filesystem::path(testing::TempDir()) /
                               (std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + ".pak");
  // Removing a file that was never written is not an error here, only a false return value.
  void TearDown() override { std::filesystem::remove(path); }

  // Replaces the whole file, so a loop can write one damaged pack after another. The stream closes
  // on return, which puts the bytes on disk before openPack reads them.
  void write(const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }

  // Gives the refusal as text, or "opened" when there was none, so one comparison covers both
  // outcomes. Exceptions of other types pass through and fail the test.
  std::string openError(const PackKey& key = testKey) {
    try {
      openPack(path, key);
      return "opened";
    } catch (const std::runtime_error& error) {
      return error.what();
    }
  }
};

TEST_F(PackFile, RoundTripGivesEveryRecordBackAsAView) {
  const std::vector<Bytes> records = sampleRecords();
  write(sealPack(records, testKey));
  ResourcePack pack = openPack(path, testKey);
  for (std::size_t i = 0; i < packRecordCount; ++i) {
    const std::span<const std::uint8_t> view = record(pack, i);
    EXPECT_EQ(Bytes(view.begin(), view.end()), records[i]) << "record " << i;
    // The view must lie inside the pack's own plaintext, which means that record copies nothing
    // and that views end with releasePack.
    EXPECT_GE(view.data(), pack.plaintext.data());
    EXPECT_LE(view.data() + view.size(), pack.plaintext.data() + pack.plaintext.size());
  }
  releasePack(pack);
  EXPECT_TRUE(pack.plaintext.empty());
}

TEST_F(PackFile, EverySealGetsAFreshNonce) {
  const Bytes a = sealPack(sampleRecords(), testKey), b = sealPack(sampleRecords(), testKey);
  EXPECT_TRUE(std::equal(a.begin(), a.begin() + 8, packHeader.begin()));
  // Bytes 8 to 19 hold the nonce. The records and the key are equal in both packs, so a difference
  // here can only come from the nonce.
  EXPECT_FALSE(std::equal(a.begin() + 8, a.begin() + 20, b.begin() + 8));
}

TEST_F(PackFile, AnyChangedByteAfterTheHeaderIsDamage) {
  const Bytes sealed = sealPack(sampleRecords(), testKey);
  // Nonce, tag, the first, a middle and the last ciphertext byte.
  for (std::size_t offset : {std::size_t(8), std::size_t(19), std::size_t(20), std::size_t(35), std::size_t(36),
                             sealed.size() / 2, sealed.size() - 1}) {
    Bytes damaged = sealed;
    // Flipping one bit changes the byte whatever value it had, which matters because nonce, tag
    // and ciphertext differ on each run.
    damaged[offset] ^= 0x20;
    write(damaged);
    EXPECT_EQ(openError(), "El paquete de recursos está dañado o pertenece a otra compilación.") << offset;
  }
}

TEST_F(PackFile, AnotherKeyIsDamage) {
  write(sealPack(sampleRecords(), testKey));
  PackKey other = testKey;
  // One flipped bit in the key is enough. A wrong key and a damaged file share a message.
  other[0] ^= 1;
  EXPECT_EQ(openError(other), "El paquete de recursos está dañado o pertenece a otra compilación.");
}

TEST_F(PackFile, HeaderOfAnotherVersionOrTooShortIsRefusedBeforeDecryption) {
  const Bytes sealed = sealPack(sampleRecords(), testKey);
  for (std::size_t offset = 0; offset < 8; ++offset) {
    Bytes changed = sealed;
    // The header check must answer first: a reader that went straight to decryption would report
    // damage instead of the wrong version.
    changed[offset] ^= 0x01;
    write(changed);
    EXPECT_EQ(openError(), "El paquete de recursos no corresponde a esta versión.") << offset;
  }
  // 36 bytes are header, nonce and tag with no ciphertext at all, which counts as too short.
  write(Bytes(sealed.begin(), sealed.begin() + 36));
  EXPECT_EQ(openError(), "El paquete de recursos no corresponde a esta versión.");
}

TEST_F(PackFile, MissingOrEmptyFileIsReportedAsMissing) {
  // Nothing has been written yet, so the path does not exist; the next step creates a file of zero
  // bytes and expects the same message.
  EXPECT_EQ(openError(), "Falta Marvessa Quentos.pak o su tamaño no es válido.");
  write({});
  EXPECT_EQ(openError(), "Falta Marvessa Quentos.pak o su tamaño no es válido.");
}

TEST_F(PackFile, MalformedIndexesGetTheirMessages) {
  std::vector<Bytes> twenty = sampleRecords();
  twenty.pop_back();
  std::vector<Bytes> emptyRecord = sampleRecords();
  // A length of zero is refused even though the rest of the index still adds up.
  emptyRecord[7].clear();
  Bytes pastTheEnd = plaintextOf(sampleRecords());
  pastTheEnd.resize(pastTheEnd.size() - 1);  // the last record claims one byte more than is left
  Bytes trailing = plaintextOf(sampleRecords());
  trailing.push_back(0);
  Bytes shortIndex = plaintextOf(sampleRecords());
  shortIndex.resize(4 + 4 + 1 + 2);  // count, the first record, then half a length field
  Bytes oversized = plaintextOf(sampleRecords());
  // The length of the first record sits at bytes 4 to 7, after the count. Low byte first these
  // four give 0x02000001, or 33554433.
  oversized[4] = 0x01, oversized[5] = 0x00, oversized[6] = 0x00, oversized[7] = 0x02;  // 32 MiB + 1
  const struct {
    Bytes plaintext;
    const char* message;
  } cases[] = {
      {{21, 0, 0}, "Índice de recursos incompleto."},
      {plaintextOf(twenty), "Número de recursos inesperado."},
      {shortIndex, "Índice de recursos incompleto."},
      {plaintextOf(emptyRecord), "Registro de recurso inválido."},
      {oversized, "Registro de recurso inválido."},
      {pastTheEnd, "Registro de recurso inválido."},
      {trailing, "El índice de recursos no coincide con el paquete."},
  };
  // The first case has three bytes, fewer than the count field needs. In the trailing case every
  // record parses, but one byte is left over after the last.
  for (const auto& c : cases) {
    write(sealPlaintext(c.plaintext));
    EXPECT_EQ(openError(), c.message);
  }
}

TEST(PackFolder, IsTheRunningProgramsFolder) {
  const std::filesystem::path folder = gameFolder();
  // The test program's own file marks the folder, with or without the Windows extension.
  EXPECT_TRUE(std::filesystem::exists(folder / "assets_pack_test") || std::filesystem::exists(folder / "assets_pack_test.exe"));
  EXPECT_EQ(packFile("/opt/juego"), std::filesystem::path("/opt/juego/Marvessa Quentos.pak"));
}

}  // namespace
