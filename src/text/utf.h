#pragma once
// Conversions between the game's UTF-16 text and the UTF-8 of files, fonts and the system.

#include <optional>
#include <string>
#include <string_view>

// UTF-8 for UTF-16; a lone surrogate becomes U+FFFD.
std::string utf8FromUtf16(std::u16string_view text);
// UTF-16 for strict UTF-8, or nothing when the bytes are not valid UTF-8.
std::optional<std::u16string> utf16FromUtf8(std::string_view bytes);
// UTF-16 for UTF-8, reading the bytes as Latin-1 when they are not valid UTF-8
// (the fallback the system code page gives for old or foreign text).
std::u16string utf16FromUtf8OrLatin1(std::string_view bytes);
// Decimal digits of a signed integer.
std::u16string decimalText(long long value);
