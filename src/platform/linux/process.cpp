// Child programs through posix_spawn and waitpid: the arguments go straight to the program as a
// vector, so no text a player typed is ever read by a shell.

#include "platform/process.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

#include "text/utf.h"

extern char** environ;

std::optional<ProcessHandle> processStart(const std::filesystem::path& program,
                                          const std::vector<std::u16string>& arguments,
                                          const std::filesystem::path& folder, std::uint32_t& errorCode) {
  std::vector<std::string> texts{program.string()};
  for (const std::u16string& argument : arguments) texts.push_back(utf8FromUtf16(argument));
  std::vector<char*> argv;
  for (std::string& text : texts) argv.push_back(text.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  // The launcher's window connection and files stay its own.
  posix_spawn_file_actions_addclosefrom_np(&actions, 3);
  pid_t child = -1;
  const int result = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (result != 0) {
    errorCode = std::uint32_t(result);
    return std::nullopt;
  }
  return ProcessHandle{child};
}

std::optional<std::uint32_t> processEnded(ProcessHandle process) {
  int status = 0;
  const pid_t reaped = ::waitpid(pid_t(process.id), &status, WNOHANG);
  if (reaped == 0) return std::nullopt;
  // A child that can no longer be waited for is reported as an abnormal end.
  if (reaped < 0) return 1u;
  if (WIFEXITED(status)) return std::uint32_t(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) return std::uint32_t(128 + WTERMSIG(status));
  return std::nullopt;
}

// The process keeps running; a thread of its own waits for its end, so a game that ends while
// the launcher stays open does not linger as a zombie.
void processRelease(ProcessHandle process) {
  const auto child = pid_t(process.id);
  std::thread([child] {
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
}

std::u16string programFileName(std::u16string_view name) { return std::u16string(name); }

std::u16string_view processErrorSource() { return u"del sistema"; }
