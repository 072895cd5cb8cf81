# A start-up failure (no OpenGL 4.5 driver) is logged at error level and shown in a box that names
# the log file; after OK the game ends with exit code 1.
source "$(dirname "$0")/harness.sh"

MESA_GL_VERSION_OVERRIDE=3.3 "$GAME" >"$ARTIFACTS/game.out" 2>&1 &
game_pid=$!
wait_error_box

grep -q '^E [0-2][0-9]:[0-5][0-9]:[0-5][0-9] Direct3D 11 (-[0-9]\+)$' "$log_file" || fail "the failure is not in the log: $(cat "$log_file")"
screenshot error-box
[ "$(pixel error-box $((box_left + box_width / 2)) $((box_top + 4)))" != "0,0,0" ] || fail "the error box was not drawn"

dismiss_error_box
[ "$exit_status" = 1 ] || fail "exit code $exit_status after a fatal error, expected 1"
echo "fatal start-up error: ok"
