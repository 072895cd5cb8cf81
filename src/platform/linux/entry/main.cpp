// The Linux program entry: arguments as UTF-16 words, then the shared game entry.

#include <string>
#include <vector>

#include "shell/shell.h"
#include "text/utf.h"

int main(int argc, char** argv) {
  std::vector<std::u16string> arguments;
  for (int index = 1; index < argc; ++index) arguments.push_back(utf16FromUtf8OrLatin1(argv[index]));
  return runGame(arguments);
}
