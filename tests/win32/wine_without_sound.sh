# A Windows player without any sound device (no card at all, not ALSA's null device): the game
# starts, plays silently and ends with exit code 0 when its window is closed.
source "$(dirname "$0")/../e2e/harness.sh"

[ -z "${ALSA_CONFIG_PATH:-}" ] || fail "ALSA is pointed at $ALSA_CONFIG_PATH: this test needs a machine without sound"
[ -z "$(ls -A /dev/snd 2>/dev/null)" ] || fail "this machine has sound devices: $(ls /dev/snd)"

# walked_on: a shot taken now differs from the one before walking in much of the picture.
walked_on() {
  shot walked
  [ "$(compare -metric AE -fuzz 10% "$ARTIFACTS/standing.png" "$ARTIFACTS/walked.png" null: 2>&1 || true)" -gt 90000 ]
}

opening_seen
start_game
sleep 2  # the follow camera eases in at first
shot standing
focus_game
xdotool keydown w
trap 'xdotool keyup w; cleanup' EXIT
wait_until 60 "the player did not walk on" walked_on
xdotool keyup w
trap cleanup EXIT
close_game
[ "$exit_status" = 0 ] || fail "exit code $exit_status"
grep -q 'Duv Izezuze' "$log_file" || fail "no city line in the log"
! grep -q '^E ' "$log_file" || fail "error lines: $(grep '^E ' "$log_file")"
echo "plays without any sound device: ok"
