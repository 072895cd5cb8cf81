#!/usr/bin/env bash
# Makes the Wine prefix of the Windows tests. "Segoe UI" and "Bahnschrift", the faces the programs
# ask for, are not free, and without a mapping Wine draws them with a face that has neither the
# accented capitals nor the arrows. Wine's DirectWrite has no fallback for the arrows either
# (Windows finds them in its own faces), so both stand in as DejaVu Sans, which has every
# character the game draws, though it sets them wider than either. (Roboto, the Linux build's
# Bahnschrift, lacks the arrows and bullets, and "Roboto Condensed" drew nothing at all in a
# fresh prefix.)
set -euo pipefail
wineboot --init
wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v 'Segoe UI' /d 'DejaVu Sans' /f >/dev/null
wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v 'Bahnschrift' /d 'DejaVu Sans' /f >/dev/null
wineserver --wait
