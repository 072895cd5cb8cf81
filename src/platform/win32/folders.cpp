// The program's folder from the system, the local application-data folder from MQ_DATA_HOME or
// LOCALAPPDATA.

#include "platform/folders.h"

#include <windows.h>

#include <string>

namespace {

// The system's limit for an environment value and for a long path.
constexpr DWORD bufferCharacters = 32768;

std::optional<std::filesystem::path> variableFolder(const wchar_t* name) {
  std::wstring buffer(bufferCharacters, L'\0');
  const DWORD length = GetEnvironmentVariableW(name, buffer.data(), bufferCharacters);
  if (length == 0 || length >= bufferCharacters) return std::nullopt;
  buffer.resize(length);
  return std::filesystem::path(buffer);
}

}  // namespace

std::filesystem::path folderProgram() {
  std::wstring buffer(bufferCharacters, L'\0');
  const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), bufferCharacters);
  // A full buffer means the path was cut short.
  if (length == 0 || length >= bufferCharacters) return {};
  buffer.resize(length);
  return std::filesystem::path(buffer).parent_path();
}

std::optional<std::filesystem::path> folderLocalData() {
  // A relative override would follow the current folder.
  if (const auto data = variableFolder(L"MQ_DATA_HOME"); data && data->is_absolute()) return data;
  return variableFolder(L"LOCALAPPDATA");
}
