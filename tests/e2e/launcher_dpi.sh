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
for _ in $(seq 100); do
  launcher_window="$(xdotool search --all --pid "$launcher_pid" --name '^Tornavel$' 2>/dev/null | head -n 1 || true)"
  [ -n "$launcher_window" ] && xwininfo -id "$launcher_window" | grep -q 'Map State: IsViewable' && break
  kill -0 "$launcher_pid" 2>/dev/null || fail "the launcher ended early: $(cat "$ARTIFACTS/launcher.out")"
  launcher_window=""
  sleep 0.1
done
[ -n "$launcher_window" ] || fail "no launcher window after 10 s"
client_size() { xwininfo -id "$launcher_window" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w, h}'; }
for _ in $(seq 50); do [ "$(client_size)" = "1440 900" ] && break; sleep 0.1; done
[ "$(client_size)" = "1440 900" ] || fail "launcher client area is $(client_size), expected 1440 900"
minimum="$(xprop -id "$launcher_window" WM_NORMAL_HINTS | awk '/minimum size/ {print $5, $7}')"
[ "$minimum" = "1110 693" ] || fail "smallest client area is '$minimum', expected 1110 693"

# The canvas is drawn at scale 1.5: the play button's accent at design point (60, 322).
read -r lx ly < <(xwininfo -id "$launcher_window" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4} END {print x, y}')
xdotool mousemove $((lx + 720)) $((ly + 30))  # off every control
for _ in $(seq 30); do
  screenshot launcher_144dpi
  [ "$(pixel launcher_144dpi $((lx + 90)) $((ly + 483)))" = "109,236,203" ] && break
  sleep 0.2
done
[ "$(pixel launcher_144dpi $((lx + 90)) $((ly + 483)))" = "109,236,203" ] ||
  fail "play button not drawn at scale 1.5: $(pixel launcher_144dpi $((lx + 90)) $((ly + 483)))"

"$CLOSE_WINDOW" "$launcher_window" || fail "could not ask the launcher to close"
status=0
wait "$launcher_pid" || status=$?
launcher_pid=""
[ "$status" = 0 ] || fail "launcher exit code $status"
echo "launcher at 144 DPI: ok"
