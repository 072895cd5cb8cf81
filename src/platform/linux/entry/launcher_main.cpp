// The Linux launcher entry.

#include "launcher/launcher.h"

int main() { return runLauncher(); }
