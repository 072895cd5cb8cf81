# The heads-up display is drawn over the running game where its layout puts it: left blocks stay
# at the left, right blocks follow the right edge, everything scales by 1.5 at 1920 × 1080.
source "$(dirname "$0")/harness.sh"

accent="152,223,210"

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

start_game
read -r x y width height < <(window_geometry)
screenshot hud_screen_1280
convert "$ARTIFACTS/hud_screen_1280.png" -crop "${width}x${height}+${x}+${y}" +repage "$ARTIFACTS/hud_on_foot_rain_1280x720.png"
shot=hud_on_foot_rain_1280x720
expect_colour $shot 29 60 "$accent" 0 "title block accent bar"
expect_colour $shot 200 100 "7,15,21" 3 "title block panel"
expect_colour $shot $((1280 - 298 + 8)) 30 "7,15,21" 3 "clock block panel at the right edge"
expect_colour $shot $((1280 - 385)) 150 "$accent" 0 "objective block accent bar"
expect_colour $shot 30 $((720 - 45 + 2)) "7,15,21" 3 "help bar at the bottom"

press_key F11
read -r x y width height < <(window_geometry)
[ "$width" = 1920 ] && [ "$height" = 1080 ] || fail "full screen is ${width}x${height}, expected 1920x1080"
screenshot hud_on_foot_rain_1920x1080
shot=hud_on_foot_rain_1920x1080
expect_colour $shot 44 90 "$accent" 0 "title block accent bar at 1.5 x"
expect_colour $shot $(((1280 - 385) * 3 / 2 + 1)) 225 "$accent" 0 "objective block accent bar at 1.5 x"
expect_colour $shot 60 $((1080 - 66)) "7,15,21" 3 "help bar at 1.5 x"

close_game
[ "$exit_status" = 0 ] || fail "exit code $exit_status"
echo "heads-up display over the game: ok"
