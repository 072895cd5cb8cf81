// The previous run's tail in the console.

#include <fstream>
#include <iterator>
#include <vector>

#include "log/log.h"
#include "text/utf.h"

namespace {

// Replays the end of the log file into the console: readTail fetches a bounded number of bytes,
// lastLines picks the final lines and logToConsole adds them. The log folder must be set
// beforehand, or nothing is shown.
constexpr std::streamoff tailBytes = 32768;
// The written prefix, such as "I 14:05:09 ", takes 11 bytes, so 12 demands some text after it and
// also keeps line[0] and substr(2) in range.
constexpr std::size_t shortestLine = 12;
constexpr std::size_t keptLines = 35;

std::string readTail(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return {};
  file.seekg(0, std::ios::end);
  const std::streamoff size = file.tellg();
  if (size <= 0) return {};
  const bool partial = size > tailBytes;
  file.seekg(partial ? size - tailBytes : 0);
  std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // Reading from the middle of the file starts inside a line: drop that piece.
  if (partial) bytes.erase(0, bytes.find('\n') == std::string::npos ? bytes.size() : bytes.find('\n') + 1);
  return bytes;
}

// The returned views point into the caller's bytes, which must outlive them.
std::vector<std::string_view> lastLines(std::string_view bytes) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string_view::npos) end = bytes.size();
    if (end - start >= shortestLine) lines.push_back(bytes.substr(start, end - start));
    start = end + 1;
  }
  if (lines.size() > keptLines) lines.erase(lines.begin(), lines.end() - keptLines);
  return lines;
}

std::int32_t levelOfLine(std::string_view line) {
  if (line[0] == 'E') return logError;
  if (line[0] == 'W') return logWarning;
  return logInformation;
}

}  // namespace

void importPreviousLog(TextPanels& panels) {
  const std::filesystem::path path = logPath();
  if (path.empty()) return;
  const std::string bytes = readTail(path);
  // Each line loses its level letter and the space after it, but keeps its original time in the
  // text.
  for (const std::string_view line : lastLines(bytes))
    logToConsole(panels, levelOfLine(line), u"[Anterior] " + utf16FromUtf8OrLatin1(line.substr(2)));
}
