// The UTF-8 and UTF-16 conversions: the bytes as UTF-8, and the same bytes as UTF-16LE units.

#include <optional>
#include <string>

#include "fuzz.h"
#include "text/utf.h"

namespace {

// The units with every surrogate that is not part of a pair replaced by U+FFFD.
std::u16string withoutLoneSurrogates(std::u16string units) {
  for (std::size_t i = 0; i < units.size(); ++i) {
    const bool high = units[i] >= 0xD800 && units[i] <= 0xDBFF, low = units[i] >= 0xDC00 && units[i] <= 0xDFFF;
    if (high && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) ++i;
    else if (high || low) units[i] = 0xFFFD;
  }
  return units;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::optional<std::u16string> strict = utf16FromUtf8(bytes);
  if (strict) require(utf8FromUtf16(*strict) == bytes, "valid UTF-8 comes back byte for byte");
  const std::u16string lenient = utf16FromUtf8OrLatin1(bytes);
  require(strict ? lenient == *strict : lenient.size() == size, "the Latin-1 fallback keeps one unit per byte");

  std::u16string units;
  for (std::size_t i = 0; i + 1 < size; i += 2) units.push_back(char16_t(data[i] | data[i + 1] << 8));
  const std::optional<std::u16string> back = utf16FromUtf8(utf8FromUtf16(units));
  require(back.has_value(), "the UTF-8 we write is always valid");
  require(*back == withoutLoneSurrogates(units), "UTF-16 survives UTF-8 but for its lone surrogates");
  return 0;
}
