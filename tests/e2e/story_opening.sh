# The story's openings: a first start plays the letterboxed opening with its subtitles, Enter
# skips it and the save remembers it, a second start goes straight to play, a save with the
# prologue done and its ending unseen replays the ending; E at the café door enters the café.
source "$(dirname "$0")/harness.sh"

accent="152,223,210"
letterbox="3,6,7"
text="245,242,233"

# shot NAME: the game window's part of the screen as NAME.png.
shot() {
  screenshot "$1_screen"
  read -r x y width height < <(window_geometry)
  convert "$ARTIFACTS/$1_screen.png" -crop "${width}x${height}+${x}+${y}" +repage "$ARTIFACTS/$1.png"
  rm "$ARTIFACTS/$1_screen.png"
}

# wait_shot NAME CHECK...: screenshots (at most 40 s) until the command CHECK NAME succeeds.
wait_shot() {
  local name="$1"
  shift
  for _ in $(seq 80); do
    shot "$name"
    "$@" "$name" && return 0
    sleep 0.5
  done
  return 1
}

focus() { xdotool windowfocus --sync "$game_window" >/dev/null 2>&1 || true; }

# Letterbox bars top and bottom, and a speaker in accent with a line of text in the lower bar.
cinematic_shown() {
  near "$(pixel "$1" 640 20)" "$letterbox" 2 && near "$(pixel "$1" 5 700)" "$letterbox" 2 &&
    [ "$(count_colour "$1" 262 656 400 20 "$accent" 12)" -ge 25 ] &&
    [ "$(count_colour "$1" 262 677 755 26 "$text" 12)" -ge 60 ]
}
# The heads-up display's title block accent bar.
hud_shown() { near "$(pixel "$1" 29 60)" "$accent" 0; }
# The prompt line holds accent text.
prompt_shown() { [ "$(count_colour "$1" 368 609 400 24 "$accent" 12)" -ge 60 ]; }

# wait_save TEXT: waits (at most 20 s) until the save file holds the line TEXT.
wait_save() {
  for _ in $(seq 100); do
    grep -q "^$1"$'\r'"\?$" "$save_file" 2>/dev/null && return 0
    sleep 0.2
  done
  fail "the save file never held $1: $(cat "$save_file" 2>/dev/null | tr '\r\n' '  ')"
}

# A first start: the opening cinematic with its bars and subtitles.
start_game
focus
wait_shot opening_first_start cinematic_shown || fail "no letterboxed opening with subtitles"
hud_shown opening_first_start && fail "the heads-up display shows during the opening"
[ -f "$save_file" ] && fail "a save before the opening ended"
press_key Return
wait_save "Apertura=1"
wait_shot opening_skipped hud_shown || fail "no heads-up display after skipping the opening"
close_game
[ "$exit_status" = 0 ] || fail "exit code $exit_status"

# A second start goes straight to play.
start_game
focus
wait_shot second_start hud_shown || fail "the second start did not go straight to play"
close_game

# The prologue done, its ending not seen: the ending plays again, and skipping it saves it.
printf '[Partida]\r\nCartera=750\r\nApertura=1\r\nPrologo=3\r\nFinal=0\r\nHistoria06=0\r\n' > "$save_file"
start_game
focus
wait_shot ending_replayed cinematic_shown || fail "the prologue's ending did not replay"
press_key Return
wait_save "Final=1"
close_game

# At the café door (the view puts the player there) E enters; walking ahead reaches the counter.
opening_seen
MQ_VIEW="-8.6,3,24,-8.6,1.2,20" start_game
focus
wait_shot cafe_door hud_shown || fail "no heads-up display at the café door"
press_key e
# Inside, at the entry point, no prompt shows (the door's prompt would if E had not entered).
prompt_clear() { ! prompt_shown "$1"; }
wait_shot cafe_inside prompt_clear || fail "the door's prompt stayed after E"
focus
xdotool keydown shift w
walked=0
wait_shot cafe_counter prompt_shown || walked=1
xdotool keyup w shift
[ "$walked" = 0 ] || fail "no counter prompt after walking into the café"
close_game
[ "$exit_status" = 0 ] || fail "exit code $exit_status"
echo "story openings and the café: ok"
