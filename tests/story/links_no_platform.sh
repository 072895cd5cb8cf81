# The simulation's and the story's test programs load none of the libraries behind the platform
# layer (SDL, OpenGL, Cairo and Pango, X11, OpenSSL, the shader compilers): they run on the game's
# own code alone. Arguments: the programs.
set -euo pipefail
status=0
for program in "$@"; do
  loaded="$(ldd "$program")"
  if grep -E 'libSDL|libepoxy|libGL|libEGL|libcairo|libpango|libfontconfig|libX11|libcrypto|libshaderc|libspirv' <<<"$loaded"; then
    echo "FAIL: $(basename "$program") loads the platform's libraries above" >&2
    status=1
  fi
done
[ "$status" = 0 ] && echo "$# programs, none loads a platform library"
exit "$status"
