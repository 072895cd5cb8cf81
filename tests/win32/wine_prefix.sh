#!/usr/bin/env bash
# Makes the Wine prefix of the Windows tests. "Segoe UI" and "Bahnschrift", the faces the programs
# ask for, are not free: the prefix maps them to DejaVu Sans and Roboto, as the Linux build's font
# aliases map them to Noto Sans and Roboto Condensed.
set -euo pipefail
wineboot --init
wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v 'Segoe UI' /d 'DejaVu Sans' /f >/dev/null
wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v 'Bahnschrift' /d 'Roboto' /f >/dev/null
wineserver --wait
