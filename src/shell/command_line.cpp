/*
 * Turns exact argument matches into start options; the last quality flag wins and unknown
 * arguments are ignored.
 */
#include "shell/shell.h"

StartOptions parseCommandLine(const std::vector<std::u16string>& arguments) {
  StartOptions options;
  for (const std::u16string& argument : arguments) {
    if (argument == u"--quality=low") options.quality = 0;
    else if (argument == u"--quality=high") options.quality = 2;
    else if (argument == u"--fullscreen") options.fullscreen = true;
  }
  return options;
}
