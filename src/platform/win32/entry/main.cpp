// The Windows program entry: DPI awareness and COM for the process, the system's own splitting
// of the command line into UTF-16 words, then the shared game entry.

#include <windows.h>
#include <shellapi.h>
#include <objbase.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "shell/shell.h"
#include "platform/win32/wide_text.h"

namespace {

std::vector<std::u16string> commandArguments() {
  std::vector<std::u16string> arguments;
  int count = 0;
  LPWSTR* words = CommandLineToArgvW(GetCommandLineW(), &count);
  if (words == nullptr) return arguments;
  for (int index = 1; index < count; ++index) arguments.push_back(utf16FromWide(words[index]));
  LocalFree(words);
  return arguments;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  // The manifest says the same; the call covers a program started without it.
  SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
  const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  if (FAILED(com))
    return reportFatalError(std::runtime_error("Inicializar COM (" + std::to_string(static_cast<long>(com)) + ")"));
  const int exitCode = runGame(commandArguments());
  CoUninitialize();
  return exitCode;
}
