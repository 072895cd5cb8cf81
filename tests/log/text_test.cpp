#include <gtest/gtest.h>

#include "text/utf.h"

namespace {

TEST(TextConversion, RoundTripsAccentsSymbolsAndPairs) {
  const std::u16string text = u"Policía · 5 € ↑ \U0001F600";
  const auto back = utf16FromUtf8(utf8FromUtf16(text));
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, text);
}

TEST(TextConversion, InvalidUtf8IsRefusedOrReadAsLatin1) {
  for (const std::string bytes : {"\xC0\xAF", "\xED\xA0\x80", "\xE2\x82", "\xFF", "\xF4\x90\x80\x80"})
    EXPECT_FALSE(utf16FromUtf8(bytes).has_value()) << bytes.size();
  EXPECT_EQ(utf16FromUtf8OrLatin1("\xE9t\xE9"), u"été");
  EXPECT_EQ(utf8FromUtf16(std::u16string(1, char16_t(0xD800))), "\xEF\xBF\xBD");
}

}  // namespace
