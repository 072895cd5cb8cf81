#include "platform/folders.h"

#include <cstdlib>
#include <string>
#include <system_error>

namespace {

// Longer values are refused, as the Windows layer refuses them from its environment.
constexpr std::size_t maximumVariableLength = 32767;

std::optional<std::string> variable(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return std::nullopt;
  std::string text(value);
  if (text.size() > maximumVariableLength) return std::nullopt;
  return text;
}

}  // namespace

std::filesystem::path folderProgram() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : program.parent_path();
}

std::optional<std::filesystem::path> folderLocalData() {
  // A relative XDG_DATA_HOME is invalid by the XDG rules and ignored: it would follow the
  // current folder.
  if (const auto data = variable("XDG_DATA_HOME"); data && std::filesystem::path(*data).is_absolute())
    return std::filesystem::path(*data);
  if (const auto home = variable("HOME")) return std::filesystem::path(*home) / ".local" / "share";
  return std::nullopt;
}
