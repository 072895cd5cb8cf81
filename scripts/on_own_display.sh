#!/usr/bin/env bash
# Runs a command on an X display of its own: a private Xvfb, stopped when the command ends. CTest
# starts every test that uses a display this way, so tests run side by side without taking each
# other's input focus, windows or root-window properties.
# Usage: scripts/on_own_display.sh COMMAND...
set -euo pipefail
source "$(dirname "$0")/virtual_display.sh"
start_virtual_display
"$@"
