# Where the video system offers neither relative mouse motion nor pointer warping (SDL's
# off-screen driver: no X window at all), start-up logs the warning that raw mouse input was
# refused and goes on (the warning is no start-up failure): the game closes normally on SIGTERM.
source "$(dirname "$0")/harness.sh"

SDL_VIDEODRIVER=offscreen "$GAME" >"$ARTIFACTS/game.out" 2>&1 &
game_pid=$!
game_runs() { kill -0 "$game_pid" 2>/dev/null || fail "the game ended: $(cat "$ARTIFACTS/game.out")"; }
refused_logged() { game_runs && log_has 0 '^W [0-9:]+ El sistema no activó la entrada directa del ratón\.$' 1; }
wait_until 60 "no warning that raw mouse input was refused" refused_logged

kill -TERM "$game_pid"
reap_game 30 "the game did not end on SIGTERM"
[ "$exit_status" = 0 ] || fail "exit code $exit_status"
! grep -q '^E ' "$log_file" || fail "error lines: $(grep '^E ' "$log_file")"
echo "raw mouse refused: ok"
