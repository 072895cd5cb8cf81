// The game's own INI reader and writer: the whole file is read, changed in memory and written to a
// temporary file beside it that then replaces it, so a failed write never costs the old file and
// a killed process never leaves half a file.

#include "platform/ini.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <system_error>

namespace {

// The file's bytes; an empty text when it does not exist, nothing when it is no regular file or
// cannot be read (writing over it would lose its other sections).
std::optional<std::string> fileBytes(const std::filesystem::path& file) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(file, error);
  if (status.type() == std::filesystem::file_type::not_found) return std::string();
  if (error || status.type() != std::filesystem::file_type::regular) return std::nullopt;
  std::ifstream stream(file, std::ios::binary);
  if (!stream) return std::nullopt;
  std::string bytes{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
  if (stream.bad()) return std::nullopt;
  return bytes;
}

bool writeAll(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return false;
    bytes.remove_prefix(std::size_t(written));
  }
  return true;
}

// The folder's entry for the new name reaches the disk as well.
void syncFolder(const std::filesystem::path& folder) {
  const int descriptor = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (descriptor < 0) return;
  ::fsync(descriptor);
  ::close(descriptor);
}

// A file in the folder without a name until it is given one, so a process killed while writing
// leaves nothing behind; -1 where the file system offers no such files.
int openUnnamed(const std::filesystem::path& folder) {
  return ::open(folder.empty() ? "." : folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
}

bool nameUnnamed(int descriptor, const std::filesystem::path& name) {
  const std::string self = "/proc/self/fd/" + std::to_string(descriptor);
  ::unlink(name.c_str());  // what a kill between naming and renaming left there
  return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
}

bool replaceFile(const std::filesystem::path& file, std::string_view bytes) {
  int descriptor = openUnnamed(file.parent_path());
  const bool unnamed = descriptor >= 0;
  // An unnamed file needs its name only for the instant before the rename, so one fixed name will
  // do; a file written under its name must be this process's own.
  std::filesystem::path temporary = file;
  if (!unnamed) {
    temporary += ".";
    temporary += std::to_string(::getpid());
  }
  temporary += ".tmp";
  // Whatever lies at that name (a link planted there, a temporary an ended run left) is removed,
  // never written through.
  constexpr int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
  if (!unnamed) descriptor = ::open(temporary.c_str(), flags, 0666);
  if (!unnamed && descriptor < 0 && errno == EEXIST && ::unlink(temporary.c_str()) == 0)
    descriptor = ::open(temporary.c_str(), flags, 0666);
  if (descriptor < 0) return false;
  const bool written = writeAll(descriptor, bytes) && ::fsync(descriptor) == 0 &&
                       (!unnamed || nameUnnamed(descriptor, temporary));
  const bool closed = ::close(descriptor) == 0;
  if (!written || !closed || std::rename(temporary.c_str(), file.c_str()) != 0) {
    ::unlink(temporary.c_str());
    return false;
  }
  syncFolder(file.parent_path());
  return true;
}

}  // namespace

std::int32_t iniReadInt(const std::filesystem::path& file, std::u16string_view section,
                        std::u16string_view key, std::int32_t fallback) {
  const std::optional<std::string> bytes = fileBytes(file);
  if (!bytes) return fallback;
  const std::optional<std::u16string> value = iniFind(iniParse(*bytes), section, key);
  return value && !value->empty() ? iniInteger(*value) : fallback;
}

std::u16string iniReadText(const std::filesystem::path& file, std::u16string_view section,
                           std::u16string_view key, std::u16string_view fallback) {
  const std::optional<std::string> bytes = fileBytes(file);
  if (!bytes) return std::u16string(fallback);
  const std::optional<std::u16string> value = iniFind(iniParse(*bytes), section, key);
  return value ? *value : std::u16string(fallback);
}

bool iniWriteSection(const std::filesystem::path& file, std::u16string_view section,
                     std::u16string_view entries) {
  const std::optional<std::string> bytes = fileBytes(file);
  if (!bytes) return false;
  const IniLines lines = iniReplaceSection(iniParse(*bytes), section, iniEntries(entries));
  return replaceFile(file, iniSerialise(lines));
}

bool iniWriteText(const std::filesystem::path& file, std::u16string_view section, std::u16string_view key,
                  std::u16string_view value) {
  const std::optional<std::string> bytes = fileBytes(file);
  if (!bytes) return false;
  return replaceFile(file, iniSerialise(iniSetKey(iniParse(*bytes), section, key, value)));
}
