#pragma once
// UTF-16 at the edge of the Windows API: wchar_t is one UTF-16 code unit there, so the game's
// char16_t text passes through unchanged.

#include <string>
#include <string_view>

inline std::wstring wideFromUtf16(std::u16string_view text) { return std::wstring(text.begin(), text.end()); }

inline std::u16string utf16FromWide(std::wstring_view text) { return std::u16string(text.begin(), text.end()); }
