#pragma once
// Conversions between the game's UTF-16 text and the UTF-8 of files, fonts and the system, and
// integers as decimal text.

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

// UTF-8 for UTF-16; a lone surrogate becomes U+FFFD.
std::string utf8FromUtf16(std::u16string_view text);
// UTF-16 for strict UTF-8, or nothing when the bytes are not valid UTF-8.
std::optional<std::u16string> utf16FromUtf8(std::string_view bytes);
// UTF-16 for UTF-8, reading the bytes as Latin-1 when they are not valid UTF-8
// (the fallback the system code page gives for old or foreign text).
std::u16string utf16FromUtf8OrLatin1(std::string_view bytes);
// Decimal digits of an integer, led by "-" when it is negative.
std::u16string decimalText(std::int64_t value);
std::u16string decimalText(std::uint64_t value);
// Any other integer type through the 64-bit form of its signedness.
template <std::integral Integer>
std::u16string decimalText(Integer value) {
  if constexpr (std::is_signed_v<Integer>) return decimalText(static_cast<std::int64_t>(value));
  else return decimalText(static_cast<std::uint64_t>(value));
}
