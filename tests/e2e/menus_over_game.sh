# The text panels and the menus over the running game: the chat takes a typed line, the console
# opens over it, the map and the pause menu replace the heads-up display.
source "$(dirname "$0")/harness.sh"

accent="152,223,210"
mint="155,228,210"
ink="240,240,233"
text="245,242,233"


# shot NAME: the game window's part of the screen as NAME.png.
shot() {
  screenshot "$1_screen"
  convert "$ARTIFACTS/$1_screen.png" -crop "${width}x${height}+${x}+${y}" +repage "$ARTIFACTS/$1.png"
  rm "$ARTIFACTS/$1_screen.png"
}


# wait_colour NAME X Y COLOUR TOLERANCE WHAT: screenshots (at most 30 s) until the pixel shows the colour.
wait_colour() {
  for _ in $(seq 60); do
    shot "$1"
    near "$(pixel "$1" "$2" "$3")" "$4" "$5" && return 0
    sleep 0.5
  done
  fail "$6: $(pixel "$1" "$2" "$3") at ($2, $3), expected $4"
}

# wait_count NAME X Y WIDTH HEIGHT COLOUR TOLERANCE MINIMUM WHAT: screenshots (at most 30 s) until
# the rectangle holds at least MINIMUM pixels near the colour.
wait_count() {
  for _ in $(seq 60); do
    shot "$1"
    [ "$(count_colour "$1" "$2" "$3" "$4" "$5" "$6" "$7")" -ge "$8" ] && return 0
    sleep 0.5
  done
  fail "$9"
}

opening_seen
start_game
read -r x y width height < <(window_geometry)
[ "$width" = 1280 ] && [ "$height" = 720 ] || fail "window is ${width}x${height}, expected 1280x720"
wait_colour hud 29 60 "$accent" 0 "heads-up display"

# Chat (T): the panel at the bottom left with its mint bar; the typed line shows in the field,
# and once sent as the player's own line above it.
press_key t
wait_colour chat_open 29 440 "$mint" 0 "chat panel's mint bar"
[ "$(count_colour chat_open 45 497 600 26 "$mint" 12)" -ge 100 ] || fail "no /admin hint in the empty chat"
xdotool windowfocus --sync "$game_window" >/dev/null 2>&1 || true
xdotool type --delay 60 "hola puerto"
# A software-rendered frame can take half a second: wait for the line rather than for a time.
wait_count chat_typed 72 603 300 34 "$ink" 12 150 "the typed line is not in the field"
press_key Return
wait_count chat_sent 45 477 300 22 "$ink" 12 30 "the sent line is not in the chat"
[ "$(count_colour chat_typed 45 477 300 22 "$ink" 12)" -lt 10 ] || fail "a chat line before sending"
[ "$(count_colour chat_sent 72 603 300 34 "$ink" 12)" -lt 60 ] || fail "the field kept the sent line"
[ "$(count_colour chat_sent 45 497 600 26 "$mint" 12)" -lt 30 ] || fail "the /admin hint stayed after a line"

# Console (F8) over the chat: the panel's mint bar at its left edge and at least one log row.
press_key F8
wait_colour console 49 80 "$mint" 0 "console's mint bar"
[ "$(count_colour console 169 184 80 22 "$mint" 12)" -ge 20 ] || fail "no INFO level in the first row"
[ "$(count_colour console 263 184 600 22 "$ink" 12)" -ge 100 ] || fail "no message in the first row"
press_key F8
wait_colour chat_again 29 440 "$mint" 0 "F8 did not return to the chat"
press_key Escape
wait_colour hud_again 29 60 "$accent" 0 "heads-up display after the chat"

# City map (Tab): opaque land and quay at their places in the square.
press_key Tab
wait_colour map 734 329 "24,40,49" 2 "map land"
near "$(pixel map 1000 200)" "33,68,83" 2 || fail "map quay: $(pixel map 1000 200)"
[ "$(count_colour map 160 123 400 40 "$text" 12)" -ge 150 ] || fail "no map title"
press_key Tab
# Escape in the same update as this Tab would close the map and Tab open it again.
wait_colour hud_after_map 29 60 "$accent" 0 "heads-up display after the map"

# Pause menu (Esc): the heading in text colour over the dark backdrop.
press_key Escape
wait_count pause 205 97 600 75 "$text" 12 800 "no pause heading"
near "$(pixel pause 1100 650)" "8,14,20" 55 || fail "no dark backdrop under the pause menu: $(pixel pause 1100 650)"
[ "$(count_colour pause 205 230 120 22 "$accent" 12)" -ge 40 ] || fail "no EN PAUSA"
press_key Escape
wait_colour hud_resumed 29 60 "$accent" 0 "heads-up display after the pause"

close_game
[ "$exit_status" = 0 ] || fail "exit code $exit_status"
echo "menus and panels over the game: ok"
