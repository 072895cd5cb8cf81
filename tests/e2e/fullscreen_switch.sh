# "--fullscreen" starts in full screen and the quality switches reach the log; F11 then gives the
# framed window with its whole 1280 × 720 client area on the screen.
source "$(dirname "$0")/harness.sh"

start_game --quality=low --fullscreen --quality=high
read -r screen_width screen_height < <(screen_size)
wait_geometry "0 0 $screen_width $screen_height" || fail "not in full screen: '$(window_geometry)'"
grep -q ' Calidad alta$' "$log_file" || fail "the later quality switch did not win"

client_is_1280x720() { read -r x y width height < <(window_geometry) && [ "$width $height" = "1280 720" ]; }
press_key F11
wait_until 30 "the window left full screen without a 1280x720 client area" client_is_1280x720
[ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + width)) -le "$screen_width" ] && [ $((y + height)) -le "$screen_height" ] ||
  fail "the client area '$(window_geometry)' is not on the screen"
kill -0 "$game_pid" 2>/dev/null || fail "the game ended on F11: $(cat "$ARTIFACTS/game.out")"

close_game
[ "$exit_status" = 0 ] || fail "exit code $exit_status"
echo "full-screen switch: ok"
