# The smallest window is 800 × 496 pixels outside, frame included: the client minimum the game
# asks for is that less the frame, and a window manager refuses to make the window any smaller.
source "$(dirname "$0")/harness.sh"

# frame_extents: "left right top bottom" of the window manager's frame (zeros without one).
frame_extents() {
  xprop -id "$game_window" _NET_FRAME_EXTENTS | awk -F' = ' '/=/ {gsub(/ /, "", $2); gsub(/,/, " ", $2); print $2; found=1}
    END {if (!found) print "0 0 0 0"}'
}
# minimum_follows_frame: whether the client minimum is 800 × 496 less the frame.
minimum_follows_frame() {
  read -r left right top bottom < <(frame_extents)
  [ "$(minimum_hint "$game_window")" = "$((800 - left - right)) $((496 - top - bottom))" ]
}

start_game
wait_until 20 "the client minimum is not 800 x 496 less the frame" minimum_follows_frame

if [ -n "${WINDOW_MANAGER:-}" ]; then
  xdotool windowsize "$game_window" 300 200
  outer_is_smallest() {
    read -r x y width height < <(window_geometry)
    [ "$((width + left + right)) $((height + top + bottom))" = "800 496" ]
  }
  wait_until 20 "asked for 300x200, the outer window is not 800x496" outer_is_smallest
  screenshot smallest
fi

close_game
[ "$exit_status" = 0 ] || fail "exit code $exit_status"
echo "minimum size: ok"
