// The Windows launcher entry.

// The launcher's canvas names come before windows.h, whose empty near and far macros would erase them.
#include "launcher/launcher.h"

#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) { return runLauncher(); }
