// INI files through the system's private-profile functions. A section is written into a copy of
// the file beside it, which then replaces the file in one move that reaches the disk before it
// returns, so a crash or a full disk never leaves a torn file.

#include "platform/ini.h"

#include <windows.h>

#include <string>

#include "platform/win32/wide_text.h"

namespace {

std::wstring wide(std::u16string_view text) { return wideFromUtf16(text); }

// The file's bytes reach the disk before the file takes the place of the old one.
bool flushFile(const std::filesystem::path& file) {
  const HANDLE handle = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  const bool flushed = FlushFileBuffers(handle) != 0;
  return CloseHandle(handle) != 0 && flushed;
}

// The copy that is changed: the current file, or a new empty one when there is none yet.
bool startCopy(const std::filesystem::path& file, const std::filesystem::path& copy) {
  if (CopyFileW(file.c_str(), copy.c_str(), FALSE)) return true;
  if (GetLastError() != ERROR_FILE_NOT_FOUND) return false;
  const HANDLE handle = CreateFileW(copy.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  return handle != INVALID_HANDLE_VALUE && CloseHandle(handle) != 0;
}

}  // namespace

std::int32_t iniReadInt(const std::filesystem::path& file, std::u16string_view section,
                        std::u16string_view key, std::int32_t fallback) {
  // The system reads the decimal value into an unsigned word; negative values come back as their
  // two's complement.
  return static_cast<std::int32_t>(
      GetPrivateProfileIntW(wide(section).c_str(), wide(key).c_str(), fallback, file.c_str()));
}

std::u16string iniReadText(const std::filesystem::path& file, std::u16string_view section,
                           std::u16string_view key, std::u16string_view fallback) {
  const std::wstring sectionName = wide(section), keyName = wide(key), fallbackText = wide(fallback);
  std::wstring buffer(256, L'\0');
  for (;;) {
    const DWORD length = GetPrivateProfileStringW(sectionName.c_str(), keyName.c_str(), fallbackText.c_str(),
                                                  buffer.data(), DWORD(buffer.size()), file.c_str());
    // A value that fills the buffer may have been cut: read again with more room.
    if (length + 1 < buffer.size() || buffer.size() >= 65536) {
      buffer.resize(length);
      return utf16FromWide(buffer);
    }
    buffer.resize(buffer.size() * 4);
  }
}

namespace {

// Changes a copy of the file with the system's profile call, then moves the copy over the file.
template <typename Change>
bool changeThroughCopy(const std::filesystem::path& file, Change change) {
  std::filesystem::path copy = file;
  copy += L"." + std::to_wstring(GetCurrentProcessId()) + L".tmp";
  const bool written = startCopy(file, copy) && change(copy) &&
                       // Empties the system's profile cache for the copy before it is moved.
                       (WritePrivateProfileStringW(nullptr, nullptr, nullptr, copy.c_str()), flushFile(copy)) &&
                       MoveFileExW(copy.c_str(), file.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
  if (!written) DeleteFileW(copy.c_str());
  return written;
}

}  // namespace

bool iniWriteSection(const std::filesystem::path& file, std::u16string_view section,
                     std::u16string_view entries) {
  const std::wstring list(entries.begin(), entries.end());
  return changeThroughCopy(file, [&](const std::filesystem::path& copy) {
    return WritePrivateProfileSectionW(wide(section).c_str(), list.c_str(), copy.c_str()) != 0;
  });
}

bool iniWriteText(const std::filesystem::path& file, std::u16string_view section, std::u16string_view key,
                  std::u16string_view value) {
  return changeThroughCopy(file, [&](const std::filesystem::path& copy) {
    return WritePrivateProfileStringW(wide(section).c_str(), wide(key).c_str(), wide(value).c_str(), copy.c_str()) != 0;
  });
}
