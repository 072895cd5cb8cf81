# A start-up failure (no OpenGL 4.5 driver, no font face) is logged at error level and shown in a
# box that names the log file; after OK the game ends with exit code 1.
source "$(dirname "$0")/harness.sh"

MESA_GL_VERSION_OVERRIDE=3.3 "$GAME" >"$ARTIFACTS/game.out" 2>&1 &
game_pid=$!
wait_error_box

grep -q '^E [0-2][0-9]:[0-5][0-9]:[0-5][0-9] Direct3D 11 (-[0-9]\+)$' "$log_file" || fail "the failure is not in the log: $(cat "$log_file")"
screenshot error-box
[ "$(pixel error-box $((box_left + box_width / 2)) $((box_top + 4)))" != "0,0,0" ] || fail "the error box was not drawn"

dismiss_error_box
[ "$exit_status" = 1 ] || fail "exit code $exit_status after a fatal error, expected 1"

# No font face for the overlay's text styles (a fontconfig without fonts): the overlay's step.
no_fonts="$ARTIFACTS/no-fonts.conf"
printf '<?xml version="1.0"?>\n<fontconfig><cachedir>%s</cachedir></fontconfig>\n' "$ARTIFACTS/font-cache" >"$no_fonts"
: >"$log_file"
FONTCONFIG_FILE="$no_fonts" "$GAME" >"$ARTIFACTS/game.out" 2>&1 &
game_pid=$!
wait_error_box
grep -q '^E [0-9:]\{8\} Fuente (-[0-9]\+)$' "$log_file" || fail "no font step in the log: $(cat "$log_file")"
dismiss_error_box
[ "$exit_status" = 1 ] || fail "exit code $exit_status without font faces, expected 1"
echo "fatal start-up error: ok"
