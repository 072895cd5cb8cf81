/*
 * Checks the conversions between UTF-8 and UTF-16 and the decimal text of integers. The decimal
 * cases pass each result through utf8FromUtf16 to compare narrow strings, so a broken conversion
 * can fail them too. The cases sit at the edges, where digit counts change and where negating the
 * smallest value would overflow.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "text/utf.h"

namespace {

TEST(TextConversion, RoundTripsAccentsSymbolsAndPairs) {
  const std::u16string text = u"Policía · 5 € ↑ \U0001F600";
  const auto back = utf16FromUtf8(utf8FromUtf16(text));
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, text);
}

TEST(TextConversion, InvalidUtf8IsRefusedOrReadAsLatin1) {
  // In order: an overlong form of "/", an encoded surrogate, a sequence cut short, a byte UTF-8
  // does not use, and a code point above U+10FFFF.
  for (const std::string bytes : {"\xC0\xAF", "\xED\xA0\x80", "\xE2\x82", "\xFF", "\xF4\x90\x80\x80"})
    EXPECT_FALSE(utf16FromUtf8(bytes).has_value()) << bytes.size();
  EXPECT_EQ(utf16FromUtf8OrLatin1("\xE9t\xE9"), u"été");
  // A lone surrogate has no UTF-8 form, so it comes out as U+FFFD, bytes EF BF BD.
  EXPECT_EQ(utf8FromUtf16(std::u16string(1, char16_t(0xD800))), "\xEF\xBF\xBD");
}

TEST(DecimalText, SignedValues) {
  struct Case {
    std::int32_t value;
    const char* text;
  };
  const Case cases[] = {{-7, "-7"},
                        {0, "0"},
                        {750, "750"},
                        {9, "9"},
                        {10, "10"},
                        {99, "99"},
                        {100, "100"},
                        {1001, "1001"},
                        {-100000000, "-100000000"},
                        {std::numeric_limits<std::int32_t>::max(), "2147483647"},
                        {std::numeric_limits<std::int32_t>::min(), "-2147483648"}};
  for (const Case& c : cases) EXPECT_EQ(utf8FromUtf16(decimalText(c.value)), c.text) << c.value;
}

TEST(DecimalText, UnsignedCountsAndWideValues) {
  EXPECT_EQ(utf8FromUtf16(decimalText(std::uint64_t{0})), "0");
  EXPECT_EQ(utf8FromUtf16(decimalText(std::uint64_t{1234567})), "1234567");
  EXPECT_EQ(utf8FromUtf16(decimalText(std::numeric_limits<std::uint64_t>::max())), "18446744073709551615");
  EXPECT_EQ(utf8FromUtf16(decimalText(std::numeric_limits<std::int64_t>::min())), "-9223372036854775808");
}

}  // namespace
