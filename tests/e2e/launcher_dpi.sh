# On a desktop set to 144 DPI ("Xft.dpi", what X desktops set for their scaling) the launcher
# opens at 960 × 600 × 1.5 and cannot be made smaller than 740 × 462 × 1.5; its canvas fills it.
source "$(dirname "$0")/harness.sh"

launcher_pid=""
resources_before="$(xprop -root -notype RESOURCE_MANAGER 2>/dev/null | grep -c '=' || true)"
restore() {
  [ -n "$launcher_pid" ] && kill "$launcher_pid" 2>/dev/null || true
  [ "$resources_before" = 0 ] && xprop -root -remove RESOURCE_MANAGER 2>/dev/null || true
  cleanup
}
trap restore EXIT
[ "$resources_before" = 0 ] || fail "the display already carries X resources; this test sets its own"
xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "$(printf 'Xft.dpi:\t144\n')"

"$LAUNCHER" >"$ARTIFACTS/launcher.out" 2>&1 &
launcher_pid=$!
launcher_window=""
launcher_shown() {
  launcher_window="$(xdotool search --all --pid "$launcher_pid" --name '^Tornavel$' 2>/dev/null | head -n 1 || true)"
  [ -n "$launcher_window" ] && xwininfo -id "$launcher_window" | grep -q 'Map State: IsViewable' && return 0
  kill -0 "$launcher_pid" 2>/dev/null || fail "the launcher ended early: $(cat "$ARTIFACTS/launcher.out")"
  return 1
}
wait_until 30 "no launcher window" launcher_shown
client_size() { xwininfo -id "$launcher_window" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w, h}'; }
client_is() { [ "$(client_size)" = "$1" ]; }
wait_until 10 "the launcher's client area is not 1440 x 900" client_is "1440 900"
minimum="$(xprop -id "$launcher_window" WM_NORMAL_HINTS | awk '/minimum size/ {print $5, $7}')"
[ "$minimum" = "1110 693" ] || fail "smallest client area is '$minimum', expected 1110 693"

# The canvas is drawn at scale 1.5: the play button's accent at design point (60, 322).
read -r lx ly < <(xwininfo -id "$launcher_window" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4} END {print x, y}')
xdotool mousemove $((lx + 720)) $((ly + 30))  # off every control
wait_until 20 "the play button is not drawn at scale 1.5" \
  screen_pixel_near launcher_144dpi $((lx + 90)) $((ly + 483)) "109,236,203" 0

"$CLOSE_WINDOW" "$launcher_window" || fail "could not ask the launcher to close"
status=0
wait "$launcher_pid" || status=$?
launcher_pid=""
[ "$status" = 0 ] || fail "launcher exit code $status"
echo "launcher at 144 DPI: ok"
