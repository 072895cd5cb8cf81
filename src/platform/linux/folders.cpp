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

// The variable as a folder when it names an absolute one: a relative one would follow the current
// folder (and a relative XDG_DATA_HOME is invalid by the XDG rules).
std::optional<std::filesystem::path> absoluteFolder(const char* name) {
  const auto value = variable(name);
  if (!value || !std::filesystem::path(*value).is_absolute()) return std::nullopt;
  return std::filesystem::path(*value);
}

}  // namespace

std::filesystem::path folderProgram() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : program.parent_path();
}

std::optional<std::filesystem::path> folderLocalData() {
  if (const auto data = absoluteFolder("MQ_DATA_HOME")) return data;
  if (const auto data = absoluteFolder("XDG_DATA_HOME")) return data;
  if (const auto home = variable("HOME")) return std::filesystem::path(*home) / ".local" / "share";
  return std::nullopt;
}
