#!/usr/bin/env bash
# Makes the Wine prefix of the Windows tests. "Segoe UI" and "Bahnschrift", the faces the programs
# ask for, are not free, and without a mapping Wine draws them with a face that has neither the
# accented capitals nor the arrows. Wine's DirectWrite has no fallback for the arrows either
# (Windows finds them in Segoe UI itself), so Segoe UI stands in as DejaVu Sans, which has all
# the game's characters, though it sets them wider than Segoe UI; Bahnschrift as Roboto
# Condensed, as in the Linux build's font aliases.
set -euo pipefail
wineboot --init
wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v 'Segoe UI' /d 'DejaVu Sans' /f >/dev/null
wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v 'Bahnschrift' /d 'Roboto Condensed' /f >/dev/null
wineserver --wait
