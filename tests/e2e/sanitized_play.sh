# The start-up and a minute of random play (the soak's player) of a sanitizer build, which fails on
# anything a sanitizer reports, including what does not end the game (a leak at exit, a race).
# Expects, beside the harness's variables, SANITIZER_PRELOAD (libraries to load before the game,
# may be empty).
set -euo pipefail
here="$(dirname "$0")"
mkdir -p "$ARTIFACTS"

# Only the game gets the preload, not the shells and tools around it; exec keeps the process id
# that its window names.
game="$ARTIFACTS/sanitized-game"
printf '#!/bin/sh\n%sexec "%s" "$@"\n' "${SANITIZER_PRELOAD:+LD_PRELOAD=\"$SANITIZER_PRELOAD\" }" "$GAME" >"$game"
chmod 755 "$game"

status=0
GAME="$game" SOAK_MINUTES=1 bash "$here/soak.sh" || status=$?
report='ERROR: (Address|Leak)Sanitizer|runtime error:|WARNING: ThreadSanitizer'
if grep -qE "$report" "$ARTIFACTS/game.out"; then
  echo "FAIL: the sanitizers reported in the game ($ARTIFACTS/game.out):" >&2
  grep -E -A 30 "$report" "$ARTIFACTS/game.out" | head -n 120 >&2
  exit 1
fi
exit "$status"
