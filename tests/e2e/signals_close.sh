# SIGTERM and SIGINT end the game as closing its window does: shut-down, then exit code 0, with
# the log left whole. A shell starts background programs with SIGINT ignored, so the game is
# started through a wrapper that restores the default action, as a terminal would have it.
source "$(dirname "$0")/harness.sh"

printf '#!/bin/sh\nexec env --default-signal=INT "%s" "$@"\n' "$GAME" >"$ARTIFACTS/default-signals"
chmod 755 "$ARTIFACTS/default-signals"
GAME="$ARTIFACTS/default-signals"

for signal in TERM INT; do
  start_game
  kill "-$signal" "$game_pid"
  reap_game 10 "SIG$signal: the game still runs 10 s later"
  [ "$exit_status" = 0 ] || fail "SIG$signal: exit code $exit_status, expected 0"
done
[ "$(grep -c 'Marvessa Quentos 0\.6 · arranque$' "$log_file")" = 2 ] || fail "the log does not hold both runs"
! grep -q '^E ' "$log_file" || fail "error lines: $(grep '^E ' "$log_file")"
echo "SIGTERM and SIGINT close the game: ok"
