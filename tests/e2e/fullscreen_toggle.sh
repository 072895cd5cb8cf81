# F11 covers the whole display without a frame; a second F11 returns to the very same rectangle,
# with the mouse captured and without the window system refusing anything on the way.
source "$(dirname "$0")/harness.sh"

opening_seen  # normal play: the mouse is captured
start_game
before="$(window_geometry)"
read -r screen_width screen_height < <(screen_size)

full="0 0 $screen_width $screen_height"
press_key F11
wait_geometry "$full" || fail "full screen is '$(window_geometry)', expected $full"
screenshot fullscreen

press_key F11
wait_geometry "$before" || fail "back from full screen at '$(window_geometry)', before it was '$before'"
screenshot windowed

press_key F11
wait_geometry "$full" || fail "the second F11 did not enter full screen again"
press_key F11
wait_geometry "$before" || fail "a second round trip moved the window to '$(window_geometry)'"

# Under a window manager the window system once refused the cursor confinement here.
! grep -q 'rechazó una petición' "$log_file" || fail "the window system refused a request: $(grep 'rechazó' "$log_file")"
close_game
[ "$exit_status" = 0 ] || fail "exit code $exit_status"
echo "full-screen toggle: ok"
