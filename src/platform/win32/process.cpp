// Child programs through CreateProcessW: the command line is built from the argument vector with
// the quoting the system's own splitter undoes, so an argument never turns into two.

#include "platform/process.h"

#include <windows.h>

#include "platform/win32/wide_text.h"

namespace {

// One argument as CommandLineToArgvW reads it back: quoted when it holds blanks or quotes, with
// the backslashes before a quote (and before the closing quote) doubled.
std::wstring commandWord(std::wstring_view argument) {
  if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring_view::npos)
    return std::wstring(argument);
  std::wstring text = L"\"";
  std::size_t backslashes = 0;
  for (const wchar_t unit : argument) {
    if (unit == L'\\') {
      ++backslashes;
      continue;
    }
    if (unit == L'"') backslashes = backslashes * 2 + 1;
    text.append(backslashes, L'\\');
    backslashes = 0;
    text.push_back(unit);
  }
  text.append(backslashes * 2, L'\\');
  text.push_back(L'"');
  return text;
}

HANDLE handleOf(ProcessHandle process) { return reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(process.id)); }

}  // namespace

std::optional<ProcessHandle> processStart(const std::filesystem::path& program,
                                          const std::vector<std::u16string>& arguments,
                                          const std::filesystem::path& folder, std::uint32_t& errorCode) {
  std::wstring commandLine = commandWord(program.wstring());
  for (const std::u16string& argument : arguments) commandLine += L" " + commandWord(wideFromUtf16(argument));
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION started{};
  // No inherited handles, no creation flags, the launcher's environment.
  if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      folder.c_str(), &startup, &started)) {
    errorCode = GetLastError();
    return std::nullopt;
  }
  CloseHandle(started.hThread);
  return ProcessHandle{static_cast<std::int64_t>(reinterpret_cast<std::intptr_t>(started.hProcess))};
}

std::optional<std::uint32_t> processEnded(ProcessHandle process) {
  const HANDLE handle = handleOf(process);
  const DWORD waited = WaitForSingleObject(handle, 0);
  if (waited == WAIT_TIMEOUT) return std::nullopt;
  DWORD exitCode = 1;
  // A process that can no longer be waited for or asked is reported as an abnormal end.
  if (waited != WAIT_OBJECT_0 || !GetExitCodeProcess(handle, &exitCode)) exitCode = 1;
  CloseHandle(handle);
  return std::uint32_t(exitCode);
}

// Closing the handle leaves the game running.
void processRelease(ProcessHandle process) { CloseHandle(handleOf(process)); }

std::u16string programFileName(std::u16string_view name) { return std::u16string(name) + u".exe"; }

std::u16string_view processErrorSource() { return u"de Windows"; }
