# The heads-up display is drawn over the running game where its layout puts it: left blocks stay
# at the left, right blocks follow the right edge, everything scales by 1.5 at 1920 × 1080.
source "$(dirname "$0")/harness.sh"

accent="152,223,210"
# The panels are 90 % opaque: whatever the city shows behind them moves them by at most 26.
panel="7,16,22"

# near R,G,B EXPECTED TOLERANCE: whether a "r,g,b" colour is within the tolerance of another.
near() {
  local IFS=,
  read -r r g b <<<"$1"
  read -r er eg eb <<<"$2"
  local d
  for d in $((r - er)) $((g - eg)) $((b - eb)); do
    [ "${d#-}" -le "$3" ] || return 1
  done
}

# expect_colour SHOT X Y EXPECTED TOLERANCE WHAT
expect_colour() {
  local found
  found="$(pixel "$1" "$2" "$3")"
  near "$found" "$4" "$5" || fail "$6: $found at ($2, $3), expected $4"
}

# wait_for_hud NAME X Y: screenshots until the title block's accent bar shows at (X, Y) of the
# screen; the first frames of a software-rendered city can take a while.
wait_for_hud() {
  for _ in $(seq 60); do
    screenshot "$1"
    near "$(pixel "$1" "$2" "$3")" "$accent" 0 && return 0
    sleep 0.5
  done
  fail "no heads-up display on the screen after 30 s"
}

start_game
read -r x y width height < <(window_geometry)
wait_for_hud hud_screen_1280 $((x + 29)) $((y + 60))
convert "$ARTIFACTS/hud_screen_1280.png" -crop "${width}x${height}+${x}+${y}" +repage "$ARTIFACTS/hud_on_foot_rain_1280x720.png"
shot=hud_on_foot_rain_1280x720
expect_colour $shot 29 60 "$accent" 0 "title block accent bar"
expect_colour $shot 200 100 "$panel" 26 "title block panel"
expect_colour $shot $((1280 - 298 + 8)) 30 "$panel" 26 "clock block panel at the right edge"
expect_colour $shot $((1280 - 385)) 150 "$accent" 0 "objective block accent bar"
expect_colour $shot 30 $((720 - 45 + 2)) "$panel" 26 "help bar at the bottom"

press_key F11
read -r x y width height < <(window_geometry)
[ "$width" = 1920 ] && [ "$height" = 1080 ] || fail "full screen is ${width}x${height}, expected 1920x1080"
wait_for_hud hud_on_foot_rain_1920x1080 44 90
shot=hud_on_foot_rain_1920x1080
expect_colour $shot 44 90 "$accent" 0 "title block accent bar at 1.5 x"
expect_colour $shot $(((1280 - 385) * 3 / 2 + 1)) 225 "$accent" 0 "objective block accent bar at 1.5 x"
expect_colour $shot 60 $((1080 - 66)) "$panel" 26 "help bar at 1.5 x"

close_game
[ "$exit_status" = 0 ] || fail "exit code $exit_status"
echo "heads-up display over the game: ok"
