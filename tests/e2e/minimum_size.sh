# The smallest window is 800 × 496 pixels outside, frame included: the client minimum the game
# asks for is that less the frame, and a window manager refuses to make the window any smaller.
source "$(dirname "$0")/harness.sh"

# frame_extents: "left right top bottom" of the window manager's frame (zeros without one).
frame_extents() {
  xprop -id "$game_window" _NET_FRAME_EXTENTS | awk -F' = ' '/=/ {gsub(/ /, "", $2); gsub(/,/, " ", $2); print $2; found=1}
    END {if (!found) print "0 0 0 0"}'
}
# minimum_hint: "width height" of the client minimum in the window's size hints.
minimum_hint() { xprop -id "$game_window" WM_NORMAL_HINTS | awk '/minimum size/ {print $5, $7}'; }

start_game
expected=""
for _ in $(seq 50); do
  read -r left right top bottom < <(frame_extents)
  expected="$((800 - left - right)) $((496 - top - bottom))"
  [ "$(minimum_hint)" = "$expected" ] && break
  sleep 0.2
done
[ "$(minimum_hint)" = "$expected" ] || fail "client minimum '$(minimum_hint)' with frame '$left $right $top $bottom', expected $expected"

if [ -n "${WINDOW_MANAGER:-}" ]; then
  xdotool windowsize "$game_window" 300 200
  for _ in $(seq 50); do
    read -r x y width height < <(window_geometry)
    [ "$width" != 1280 ] && break
    sleep 0.2
  done
  [ "$((width + left + right)) $((height + top + bottom))" = "800 496" ] ||
    fail "asked for 300x200, the window is ${width}x${height} inside a frame of $left $right $top $bottom"
  screenshot smallest
fi

close_game
[ "$exit_status" = 0 ] || fail "exit code $exit_status"
echo "minimum size: ok"
