// The previous run's log as any bytes: written as "juego.log" into a private data folder, then
// imported into the console as at start-up.

#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "fuzz.h"
#include "log/log.h"
#include "shell/shell.h"

namespace {

std::filesystem::path dataFolder;

void removeDataFolder() { std::filesystem::remove_all(dataFolder); }

}  // namespace

// Millions of runs: the folder goes into memory when the system offers it, and a fixed time zone
// spares the C library a look at /etc/localtime for every console line.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const std::filesystem::path memory = "/dev/shm";
  const std::filesystem::path base = std::filesystem::is_directory(memory) ? memory : std::filesystem::temp_directory_path();
  std::string pattern = (base / "mq-fuzz-log-XXXXXX").string();
  require(mkdtemp(pattern.data()) != nullptr, "a private data folder can be made");
  dataFolder = pattern;
  logSetFolder(gameDataFolder(dataFolder));
  setenv("TZ", "UTC0", 1);
  std::filesystem::create_directories(logPath().parent_path());
  std::atexit(removeDataFolder);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::ofstream(logPath(), std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), std::streamsize(size));
  static TextPanels panels;
  panels.consoleEntries.clear();
  panels.consoleScroll = 0;
  importPreviousLog(panels);
  require(panels.consoleEntries.size() <= consoleCapacity, "the console keeps its capacity");
  // Carriage returns split a line into more entries, so a full console may have lost the first.
  require(panels.consoleEntries.empty() || panels.consoleEntries.size() == consoleCapacity ||
              panels.consoleEntries.front().text.starts_with(u"[Anterior] "),
          "imported lines are marked as old");
  for (const ConsoleEntry& entry : panels.consoleEntries)
    require(entry.text.size() <= 380 && !entry.text.empty() && entry.level >= logInformation && entry.level <= logError,
            "entries are short, not empty, of a known level");
  return 0;
}
