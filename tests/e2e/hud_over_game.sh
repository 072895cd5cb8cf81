# The heads-up display is drawn over the running game where its layout puts it: left blocks stay
# at the left, right blocks follow the right edge, everything scales by 1.5 at 1920 × 1080; the
# car prompt shows beside the car and the speedometer once the player drives.
source "$(dirname "$0")/harness.sh"

accent="152,223,210"
# The panels are 90 % opaque: whatever the city shows behind them moves them by at most 26.
panel="7,16,22"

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

opening_seen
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

# crop_window SCREEN NAME: the game window's part of a screenshot, as NAME.png.
crop_window() {
  convert "$ARTIFACTS/$1.png" -crop "${width}x${height}+${x}+${y}" +repage "$ARTIFACTS/$2.png"
}

# hold_until KEY CHECK...: keeps KEY down until the command CHECK succeeds (at most 60 s): the
# software-rendered game advances at its own frame rate, so distances take varying real time.
hold_until() {
  local key="$1"
  shift
  xdotool windowfocus --sync "$game_window" >/dev/null 2>&1 || true
  xdotool keydown "$key"
  for _ in $(seq 60); do
    sleep 1
    if "$@"; then
      xdotool keyup "$key"
      return 0
    fi
  done
  xdotool keyup "$key"
  return 1
}

car_prompt_shown() {
  screenshot hud_screen_prompt
  crop_window hud_screen_prompt hud_car_prompt_1280x720
  [ "$(count_colour hud_car_prompt_1280x720 368 609 300 24 "$accent" 12)" -ge 60 ]
}

speed_shown() {
  screenshot hud_screen_car
  crop_window hud_screen_car hud_in_car_1280x720
  [ "$(count_colour hud_in_car_1280x720 $((1280 - 206)) $((720 - 146)) 70 46 "$text" 12)" -ge 100 ]
}

# Walk up to the car (7 m ahead of the start): the car prompt shows in accent at the bottom centre.
text="245,242,233"
# The start's banner ("Continúa desde el último punto guardado.") clears after 4 s of play.
prompt_clear() {
  screenshot hud_screen_start
  crop_window hud_screen_start hud_start_1280x720
  [ "$(count_colour hud_start_1280x720 368 609 300 24 "$accent" 12)" -lt 20 ]
}
xdotool windowfocus --sync "$game_window" >/dev/null 2>&1 || true
# A software-rendered frame under load can take a second and advances the game by 0.05 s only.
for _ in $(seq 150); do prompt_clear && break; sleep 1; done
prompt_clear || fail "a prompt before walking"
hold_until w car_prompt_shown || fail "no car prompt beside the car"

# Get in and drive: the speedometer's digits appear at the bottom right.
press_key e
hold_until w speed_shown || fail "no speed digits in the car"
[ "$(count_colour hud_in_car_1280x720 $((1280 - 106)) $((720 - 126)) 40 20 "$accent" 12)" -ge 15 ] || fail "no KM/H label"

press_key F11
wait_geometry "0 0 1920 1080" || fail "full screen is '$(window_geometry)', expected 0 0 1920 1080"
read -r x y width height < <(window_geometry)
[ "$width" = 1920 ] && [ "$height" = 1080 ] || fail "full screen is ${width}x${height}, expected 1920x1080"
wait_for_hud hud_in_car_1920x1080 44 90
shot=hud_in_car_1920x1080
expect_colour $shot 44 90 "$accent" 0 "title block accent bar at 1.5 x"
expect_colour $shot $(((1280 - 385) * 3 / 2 + 1)) 225 "$accent" 0 "objective block accent bar at 1.5 x"
expect_colour $shot 60 $((1080 - 66)) "$panel" 26 "help bar at 1.5 x"
[ "$(count_colour $shot $((1920 - 309)) $((1080 - 219)) 105 69 "$text" 12)" -ge 200 ] ||
  fail "no speed digits at 1.5 x"

close_game
[ "$exit_status" = 0 ] || fail "exit code $exit_status"
echo "heads-up display over the game: ok"
