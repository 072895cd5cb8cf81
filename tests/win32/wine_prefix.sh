#!/usr/bin/env bash
# Makes the Wine prefix of the Windows tests. "Segoe UI", the face the programs ask for, is not
# free: the prefix maps it to DejaVu Sans, as the Linux build's font alias maps it to Noto Sans.
set -euo pipefail
wineboot --init
wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v 'Segoe UI' /d 'DejaVu Sans' /f >/dev/null
wineserver --wait
