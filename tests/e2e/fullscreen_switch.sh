# "--fullscreen" starts in full screen and the quality switches reach the log.
source "$(dirname "$0")/harness.sh"

start_game --quality=low --fullscreen --quality=high
read -r screen_width screen_height < <(xdpyinfo | awk '/dimensions:/ {split($2, size, "x"); print size[1], size[2]}')
wait_geometry "0 0 $screen_width $screen_height" || fail "not in full screen: '$(window_geometry)'"
grep -q ' Calidad alta$' "$log_file" || fail "the later quality switch did not win"
close_game
[ "$exit_status" = 0 ] || fail "exit code $exit_status"
echo "full-screen switch: ok"
