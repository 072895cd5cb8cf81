# The text panels and the menus over the running game: the chat takes a typed line, the console
# opens over it, the map and the pause menu replace the heads-up display.
source "$(dirname "$0")/harness.sh"

# wait_count NAME X Y WIDTH HEIGHT COLOUR TOLERANCE MINIMUM WHAT: shots (at most 30 s) until the
# rectangle holds at least MINIMUM pixels near the colour.
counted() { shot "$1" && [ "$(count_colour "${@:1:7}")" -ge "$8" ]; }
wait_count() { wait_until 30 "$9" counted "${@:1:8}"; }

opening_seen
start_game
read -r x y width height < <(window_geometry)
[ "$width" = 1280 ] && [ "$height" = 720 ] || fail "window is ${width}x${height}, expected 1280x720"
wait_hud hud "heads-up display"

# Chat (T): the panel at the bottom left with its mint bar; the typed line shows in the field,
# and once sent as the player's own line above it.
press_key t
wait_pixel shot chat_open "$chat_bar_x" "$chat_bar_y" "$mint" 0 "chat panel's mint bar"
[ "$(count_colour chat_open 45 497 600 26 "$mint" 12)" -ge 100 ] || fail "no /admin hint in the empty chat"
focus_game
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
wait_pixel shot console 49 80 "$mint" 0 "console's mint bar"
[ "$(count_colour console 169 184 80 22 "$mint" 12)" -ge 20 ] || fail "no INFO level in the first row"
[ "$(count_colour console 263 184 600 22 "$ink" 12)" -ge 100 ] || fail "no message in the first row"
press_key F8
wait_pixel shot chat_again "$chat_bar_x" "$chat_bar_y" "$mint" 0 "F8 did not return to the chat"
press_key Escape
wait_hud hud_again "heads-up display after the chat"

# City map (Tab): opaque land and quay at their places in the square.
press_key Tab
wait_pixel shot map 734 329 "24,40,49" 2 "map land"
near "$(pixel map 1000 200)" "33,68,83" 2 || fail "map quay: $(pixel map 1000 200)"
[ "$(count_colour map 160 123 400 40 "$text" 12)" -ge 150 ] || fail "no map title"
press_key Tab
# Escape in the same update as this Tab would close the map and Tab open it again.
wait_hud hud_after_map "heads-up display after the map"

# Pause menu (Esc): the heading in text colour over the dark backdrop.
press_key Escape
wait_count pause 205 97 600 75 "$text" 12 800 "no pause heading"
near "$(pixel pause 1100 650)" "8,14,20" 55 || fail "no dark backdrop under the pause menu: $(pixel pause 1100 650)"
[ "$(count_colour pause 205 230 120 22 "$accent" 12)" -ge 40 ] || fail "no EN PAUSA"
press_key Escape
wait_hud hud_resumed "heads-up display after the pause"

close_game
[ "$exit_status" = 0 ] || fail "exit code $exit_status"
echo "menus and panels over the game: ok"
