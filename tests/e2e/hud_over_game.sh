# The heads-up display is drawn over the running game where its layout puts it: left blocks stay
# at the left, right blocks follow the right edge, everything scales by 1.5 at 1920 × 1080; the
# car prompt shows beside the car and the speedometer once the player drives.
source "$(dirname "$0")/harness.sh"

# expect_colour SHOT X Y EXPECTED TOLERANCE WHAT
expect_colour() {
  local found
  found="$(pixel "$1" "$2" "$3")"
  near "$found" "$4" "$5" || fail "$6: $found at ($2, $3), expected $4"
}

opening_seen
start_game
# The first frames of a software-rendered city can take a while.
shot=hud_on_foot_rain_1280x720
wait_hud $shot "no heads-up display on the screen"
expect_colour $shot "$hud_bar_x" "$hud_bar_y" "$accent" 0 "title block accent bar"
expect_colour $shot 200 100 "$panel" 26 "title block panel"
expect_colour $shot $((1280 - 298 + 8)) 30 "$panel" 26 "clock block panel at the right edge"
expect_colour $shot $((1280 - 385)) 150 "$accent" 0 "objective block accent bar"
expect_colour $shot 30 $((720 - 45 + 2)) "$panel" 26 "help bar at the bottom"

# hold_until KEY CHECK...: keeps KEY down until the command CHECK succeeds (at most 60 s): the
# software-rendered game advances at its own frame rate, so distances take varying real time.
hold_until() {
  local key="$1" status=0
  shift
  focus_game
  xdotool keydown "$key"
  poll 60 "$@" || status=$?
  xdotool keyup "$key"
  return "$status"
}

car_prompt_shown() { [ "$(prompt_accent "$1" 300)" -ge 60 ]; }
speed_shown() { [ "$(count_colour "$1" $((1280 - 206)) $((720 - 146)) 70 46 "$text" 12)" -ge 100 ]; }

# Walk up to the car (7 m ahead of the start): the car prompt shows in accent at the bottom centre.
# The start's banner ("Continúa desde el último punto guardado.") clears after 4 s of play.
prompt_clear() { [ "$(prompt_accent "$1" 300)" -lt 20 ]; }
focus_game
# A software-rendered frame under load can take a second and advances the game by 0.05 s only.
wait_until 150 "a prompt before walking" shot_shows hud_start_1280x720 prompt_clear
hold_until w shot_shows hud_car_prompt_1280x720 car_prompt_shown || fail "no car prompt beside the car"

# Get in and drive: the speedometer's digits appear at the bottom right.
press_key e
hold_until w shot_shows hud_in_car_1280x720 speed_shown || fail "no speed digits in the car"
[ "$(count_colour hud_in_car_1280x720 $((1280 - 106)) $((720 - 126)) 40 20 "$accent" 12)" -ge 15 ] || fail "no KM/H label"

press_key F11
wait_geometry "0 0 1920 1080" || fail "full screen is '$(window_geometry)', expected 0 0 1920 1080"
read -r x y width height < <(window_geometry)
[ "$width" = 1920 ] && [ "$height" = 1080 ] || fail "full screen is ${width}x${height}, expected 1920x1080"
shot=hud_in_car_1920x1080
wait_pixel shot $shot 44 90 "$accent" 0 "no heads-up display at 1.5 x"
expect_colour $shot 44 90 "$accent" 0 "title block accent bar at 1.5 x"
expect_colour $shot $(((1280 - 385) * 3 / 2 + 1)) 225 "$accent" 0 "objective block accent bar at 1.5 x"
expect_colour $shot 60 $((1080 - 66)) "$panel" 26 "help bar at 1.5 x"
[ "$(count_colour $shot $((1920 - 309)) $((1080 - 219)) 105 69 "$text" 12)" -ge 200 ] ||
  fail "no speed digits at 1.5 x"

close_game
[ "$exit_status" = 0 ] || fail "exit code $exit_status"
echo "heads-up display over the game: ok"
