# A start-up failure (no OpenGL 4.5 driver) is logged at error level and shown in a box that names
# the log file; after OK the game ends with exit code 1.
source "$(dirname "$0")/harness.sh"

MESA_GL_VERSION_OVERRIDE=3.3 "$GAME" >"$ARTIFACTS/game.out" 2>&1 &
game_pid=$!
box=""
for _ in $(seq 100); do
  # The message box is the unclassed top-level window with the game's caption.
  box="$(xwininfo -root -children | awk '/"Marvessa Quentos": \(\)/ {print $1, $5}' | head -n 1)"
  [ -n "$box" ] && break
  kill -0 "$game_pid" 2>/dev/null || fail "the game ended without showing its error: $(cat "$ARTIFACTS/game.out")"
  sleep 0.1
done
[ -n "$box" ] || fail "no error box within 10 s"
sleep 0.3

grep -q '^E [0-2][0-9]:[0-5][0-9]:[0-5][0-9] Direct3D 11 (-[0-9]\+)$' "$log_file" || fail "the failure is not in the log: $(cat "$log_file")"
screenshot error-box
read -r width height left top < <(echo "$box" | awk '{split($2, g, /[x+]/); print g[1], g[2], g[3], g[4]}')
[ "$(pixel error-box $((left + width / 2)) $((top + 4)))" != "0,0,0" ] || fail "the error box was not drawn"


# OK sits centred at the bottom of the box.
xdotool mousemove $((left + width / 2)) $((top + height - 26)) click 1
for _ in $(seq 50); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$game_pid" 2>/dev/null && fail "the game did not end after OK"
exit_status=0
wait "$game_pid" || exit_status=$?
game_pid=""
[ "$exit_status" = 1 ] || fail "exit code $exit_status after a fatal error, expected 1"
echo "fatal start-up error: ok"
