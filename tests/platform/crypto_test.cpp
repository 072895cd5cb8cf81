// AES-256-GCM against published vectors, in both directions, and its failure texts.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/crypto.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Two digits make one byte, so "0a" gives 10. A last digit without a partner is dropped, and empty
// text gives no bytes.
Bytes hex(const std::string& text) {
  Bytes bytes;
  for (std::size_t i = 0; i + 1 < text.size(); i += 2) bytes.push_back(std::uint8_t(std::stoi(text.substr(i, 2), nullptr, 16)));
  return bytes;
}

// A wrong length is reported as a test failure, yet the copy stays within both buffers: short text
// leaves zeros at the end and long text is cut at n bytes.
template <std::size_t n>
std::array<std::uint8_t, n> fixed(const std::string& text) {
  const Bytes bytes = hex(text);
  std::array<std::uint8_t, n> out{};
  EXPECT_EQ(bytes.size(), n);
  std::copy_n(bytes.begin(), std::min(n, bytes.size()), out.begin());
  return out;
}

// All fields but name are hex text. Key, nonce and tag must decode to 32, 12 and 16 bytes, which
// fixed checks; plain and cipher have equal lengths, and additional may be empty.
struct GcmVector {
  const char* name;
  const char *key, *nonce, *additional, *plain, *cipher, *tag;
};

// AES-256 test cases 14 and 16 of McGrew and Viega's GCM paper, and one of NIST's CAVP GCM vectors.
const GcmVector vectors[] = {
    {"gcmSpecCase14", "0000000000000000000000000000000000000000000000000000000000000000",
     "000000000000000000000000", "", "00000000000000000000000000000000",
     "cea7403d4d606b6e074ec5d3baf39d18", "d0d1c8a799996bf0265b98b5d48ab919"},
    {"gcmSpecCase16", "feffe9928665731c6d6a8f9467308308feffe9928665731c6d6a8f9467308308",
     "cafebabefacedbaddecaf888", "feedfacedeadbeeffeedfacedeadbeefabaddad2",
     "d9313225f88406e5a55909c5aff5269a86a7a9531534f7da2e4c303d8a318a721c3c0c95956809532fcf0e2449a6b525"
     "b16aedf5aa0de657ba637b39",
     "522dc1f099567d07f47f37a32a84427d643a8cdcbfe5c0c97598a2bd2555d1aa8cb08e48590dbb3da7b08b1056828838"
     "c5f61e6393ba7a0abcc9f662",
     "76fc6ece0f4e1768cddf8853bb2d551b"},
    {"cavpAad20", "83688deb4af8007f9b713b47cfa6c73e35ea7a3aa4ecdb414dded03bf7a0fd3a",
     "0b459724904e010a46901cf3", "794a14ccd178c8ebfd1379dc704c5e208f9d8424",
     "33d893a2114ce06fc15d55e454cf90c3", "cc66bee423e3fcd4c0865715e9586696",
     "0fb291bd3dba94a1dfd8b286cfb97ac5"},
};

// GoogleTest finds this overload by argument type and prints the vector's name in place of the raw
// bytes of its pointers.
void PrintTo(const GcmVector& v, std::ostream* out) { *out << v.name; }

// The call works in place; this gives back the changed copy.
Bytes crypt(CryptDirection direction, Bytes data, const std::array<std::uint8_t, 32>& key,
            const std::array<std::uint8_t, 12>& nonce, std::array<std::uint8_t, 16>& tag, const Bytes& additional) {
  authenticatedCrypt(direction, data, key, nonce, tag, additional);
  return data;
}

class GcmVectors : public testing::TestWithParam<GcmVector> {};

TEST_P(GcmVectors, EncryptsToThePublishedCiphertextAndTag) {
  const GcmVector& v = GetParam();
  // The tag is an output when encrypting and an input when decrypting, so here it starts empty and
  // is compared afterwards.
  std::array<std::uint8_t, 16> tag{};
  const Bytes out =
      crypt(CryptDirection::encrypt, hex(v.plain), fixed<32>(v.key), fixed<12>(v.nonce), tag, hex(v.additional));
  EXPECT_EQ(out, hex(v.cipher));
  EXPECT_EQ(tag, fixed<16>(v.tag));
}

TEST_P(GcmVectors, DecryptsThePublishedCiphertext) {
  const GcmVector& v = GetParam();
  std::array<std::uint8_t, 16> tag = fixed<16>(v.tag);
  const Bytes out =
      crypt(CryptDirection::decrypt, hex(v.cipher), fixed<32>(v.key), fixed<12>(v.nonce), tag, hex(v.additional));
  EXPECT_EQ(out, hex(v.plain));
}

TEST_P(GcmVectors, RefusesAnyChangeToTagCiphertextKeyOrAdditionalData) {
  const GcmVector& v = GetParam();
  // The parameters are copies, so wiping cipher in one attempt does not spoil the input of the
  // next. The result is the error text, or "accepted" if nothing was thrown.
  const auto attempt = [&](Bytes cipher, std::array<std::uint8_t, 32> key, std::array<std::uint8_t, 16> tag,
                           Bytes additional) {
    try {
      // This calls the function directly because crypt would lose its changed copy on a throw, and
      // the buffer has to be inspected afterwards.
      authenticatedCrypt(CryptDirection::decrypt, cipher, key, fixed<12>(v.nonce), tag, additional);
      return std::string("accepted");
    } catch (const std::runtime_error& error) {
      // Decrypted in place before the tag was checked: nothing unauthenticated may stay behind.
      EXPECT_EQ(cipher, Bytes(cipher.size(), 0));
      return std::string(error.what());
    }
  };
  const std::string damaged = "El paquete de recursos está dañado o pertenece a otra compilación.";
  Bytes cipher = hex(v.cipher);
  auto key = fixed<32>(v.key);
  auto tag = fixed<16>(v.tag);
  Bytes additional = hex(v.additional);
  Bytes otherCipher = cipher;
  // One flipped bit is enough to make the tag wrong. Each attempt below changes a single input and
  // keeps the other three as published, so each is shown to be checked by itself.
  otherCipher.back() ^= 0x01;
  auto otherKey = key;
  otherKey[31] ^= 0x80;
  auto otherTag = tag;
  otherTag[0] ^= 0x01;
  Bytes otherAdditional = additional;
  // Even a zero byte matters, because GCM authenticates the length of the additional data as well
  // as its content.
  otherAdditional.push_back(0);
  EXPECT_EQ(attempt(otherCipher, key, tag, additional), damaged);
  EXPECT_EQ(attempt(cipher, otherKey, tag, additional), damaged);
  EXPECT_EQ(attempt(cipher, key, otherTag, additional), damaged);
  EXPECT_EQ(attempt(cipher, key, tag, otherAdditional), damaged);
}

// GoogleTest accepts only letters, digits and underscores in these names, and they must be unique,
// which limits what GcmVector::name may hold.
INSTANTIATE_TEST_SUITE_P(Published, GcmVectors, testing::ValuesIn(vectors),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AuthenticatedCrypt, RefusesEmptyAndOversizedInput) {
  std::array<std::uint8_t, 32> key{};
  std::array<std::uint8_t, 12> nonce{};
  std::array<std::uint8_t, 16> tag{};
  const auto message = testing::ThrowsMessage<std::runtime_error>(testing::StrEq("Tamaño del paquete de recursos inválido."));
  // The oversized buffer is 128 MiB plus one byte. Both sizes must fail with the size message, not
  // with the one for damaged data.
  Bytes empty, oversized(134'217'729, 0);
  EXPECT_THAT([&] { authenticatedCrypt(CryptDirection::decrypt, empty, key, nonce, tag, {}); }, message);
  EXPECT_THAT([&] { authenticatedCrypt(CryptDirection::decrypt, oversized, key, nonce, tag, {}); }, message);
}

TEST(CryptoRandom, FillsWithDifferentBytesEachCall) {
  std::array<std::uint8_t, 32> a{}, b{};
  cryptoRandom(a);
  cryptoRandom(b);
  // Two equal draws of 32 random bytes are too unlikely to matter; equality would mean a repeated
  // sequence or buffers left untouched.
  EXPECT_NE(a, b);
  EXPECT_NE(a, (std::array<std::uint8_t, 32>{}));
}

}  // namespace
