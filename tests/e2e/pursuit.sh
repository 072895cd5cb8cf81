# A shot in the street of the running game: the tracer and the first wanted star, an officer
# who comes into view, hurts the player and follows him on the city map; with PURSUIT_TO_ARREST=1
# also the arrest with its countdown and the return to the checkpoint, and the arrest line in the
# log. The arrest takes about 45 s of game time, which software rendering's few frames a second
# (each update at most 0.05 s) stretch far beyond the suite's budget, so the suite stops before.
source "$(dirname "$0")/harness.sh"

alert="255,184,124"

# shot_until NAME SECONDS CHECK...: shots the window until CHECK NAME succeeds.
shot_until() { wait_until "$2" "$1: the screen never showed it" shot_shows "$1" "${@:3}"; }

pistol_shown() { [ "$(count_colour "$1" $((1280 - 221)) $((720 - 228)) 100 23 "$accent" 12)" -ge 30 ]; }
first_star_lit() { near "$(pixel "$1" 52 169)" "$alert" 6; }
second_star_dark() { ! near "$(pixel "$1" 76 169)" "$alert" 40; }
# The health bar (107 × 5 at (102, H - 243)) is 535 pixels of accent until the first blow.
hurt() {
  local lit
  lit="$(count_colour "$1" 102 $((720 - 243)) 107 5 "$accent" 30)"
  [ "$lit" -gt 0 ] && [ "$lit" -lt 520 ]
}
# The tracer's warm yellow right of the player, where the start view shows only grey paving.
tracer_pixels() {
  convert "$ARTIFACTS/$1.png" -crop 200x180+600+300 +repage txt:- |
    awk -F'[(),]' 'NR > 1 && $3 > 200 && $4 > 165 && $5 < 150 && $3 > $5 + 70 {n++} END {print n + 0}'
}
# The camera looks the other way: most of the window differs from the view before the turn.
view_turned() {
  local changed
  changed="$(compare -metric AE -fuzz 12% "$ARTIFACTS/pursuit_officer.png" "$ARTIFACTS/$1.png" null: 2>&1 || true)"
  hud_shown "$1" && [ "${changed%%.*}" -ge 200000 ]
}
tracer_shown() { [ "$(tracer_pixels "$1")" -ge 40 ]; }
# The city map shows every standing officer as a disc in the officer colour, some 39 pixels; the
# player's disc, drawn later, covers it when he stands beside the player. Half of it must show.
officer_on_map() { [ "$(count_colour "$1" 300 100 800 540 255,146,94 8)" -ge 20 ]; }
# The city map's legend: the objective's disc and the accessible buildings' disc.
map_shown() { near "$(pixel "$1" 168 509)" "$accent" 6 && near "$(pixel "$1" 168 543)" 231,183,112 6; }
# Opens the map and keeps it open if it shows an officer; else closes it again for a later look.
map_shows_officer() {
  press_key Tab
  shot_until pursuit_map 60 map_shown
  officer_on_map pursuit_map && return 0
  press_key Tab
  shot_until pursuit_running 60 hud_shown
  return 1
}
# The arrest card's alert bar at the left of the centred panel.
arrested() { near "$(pixel "$1" $((640 - 218)) 360)" "$alert" 6; }
back_at_checkpoint() { hud_shown "$1" && ! arrested "$1"; }

# A run past the prologue and its ending, in the chapter's third step: no cinematic, clear weather.
mkdir -p "$(dirname "$save_file")"
printf '[Partida]\r\nCartera=40\r\nApertura=1\r\nPrologo=3\r\nFinal=1\r\nHistoria06=2\r\n' > "$save_file"
start_game --quality=low
shot_until pursuit_start 60 hud_shown

press_key 2
shot_until pursuit_pistol 60 pistol_shown

# Hold the trigger for a moment: a few shots, each with its tracer for a frame or two.
focus_game
lines="$(log_line_count)"
xdotool mousedown 1
wait_log "$lines" ' Búsqueda policial · 1 estrella\(s\)\.$' 1 "the wanted line"
[ "$(tracer_pixels pursuit_pistol)" -lt 20 ] || fail "tracer colour before any shot"
# Each tracer lasts a frame or two: keep firing until a screenshot catches one.
wait_until 120 "no tracer on the screen while firing" shot_shows pursuit_firing tracer_shown
xdotool mouseup 1
shot_until pursuit_star 60 first_star_lit
second_star_dark pursuit_star || fail "more than one star for shots that hit nobody"

# The officers spawn out of view and close in; the first blow comes from one within 7.4 m.
shot_until pursuit_officer 400 hurt
# Swing the camera half a turn to look at the officer behind or beside the player.
focus_game
xdotool mousemove_relative -- 1260 0
shot_until pursuit_officer_view 60 view_turned

# The officer comes up to 2 m, where his disc on the city map hides under the player's, and the
# map pauses the world: run away, faster than he walks, looking at the map now and then, until
# it shows him following.
xdotool keydown Shift_L s
wait_until 300 "no officer on the city map" map_shows_officer
xdotool keyup s Shift_L
press_key Tab
shot_until pursuit_play_again 60 hud_shown

if [ "${PURSUIT_TO_ARREST:-0}" = 1 ]; then
  wait_until 3000 "no arrest line in the log" log_has "$lines" ' Detención\. Se mantuvo el punto de guardado\.$' 1
  shot_until pursuit_arrest 60 arrested
  shot_until pursuit_checkpoint 300 back_at_checkpoint
fi

close_game
[ "$exit_status" = 0 ] || fail "exit code $exit_status"
echo "pursuit in the running game: ok"
