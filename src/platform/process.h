#pragma once
// Child programs: started with an argument vector (never through a shell), polled, reaped.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct ProcessHandle {
  std::int64_t id = -1;
};

// Starts the program with the arguments (after its own name) in the working folder, with the
// caller's environment and no inherited descriptors beyond the standard three. On failure:
// nothing, and errorCode holds the system's error number.
std::optional<ProcessHandle> processStart(const std::filesystem::path& program,
                                          const std::vector<std::u16string>& arguments,
                                          const std::filesystem::path& folder, std::uint32_t& errorCode);
// A zero-time wait: the exit code when the process has ended (a killed process reports
// 128 + the signal number), else nothing. After an end the handle is spent.
std::optional<std::uint32_t> processEnded(ProcessHandle process);
// Lets go of a process that keeps running.
void processRelease(ProcessHandle process);

// The file name of one of this game's programs ("NAME.exe" on Windows, NAME elsewhere).
std::u16string programFileName(std::u16string_view name);
// How the player's texts name the source of processStart's error numbers ("de Windows", "del sistema").
std::u16string_view processErrorSource();
