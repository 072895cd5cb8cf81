# The story's openings: a first start plays the letterboxed opening with its subtitles, Enter
# skips it and the save remembers it, a second start goes straight to play, a save with the
# prologue done and its ending unseen replays the ending; E at the café door enters the café.
source "$(dirname "$0")/harness.sh"

letterbox="3,6,7"

# Letterbox bars top and bottom, and a speaker in accent with a line of text in the lower bar.
cinematic_shown() {
  near "$(pixel "$1" 640 20)" "$letterbox" 2 && near "$(pixel "$1" 5 700)" "$letterbox" 2 &&
    [ "$(count_colour "$1" 262 656 400 20 "$accent" 12)" -ge 25 ] &&
    [ "$(count_colour "$1" 262 677 755 26 "$text" 12)" -ge 60 ]
}
# The prompt line holds accent text.
prompt_shown() { [ "$(prompt_accent "$1" 400)" -ge 60 ]; }

# save_has LINE: whether the save file holds the line.
save_has() { grep -q "^$1"$'\r'"\?$" "$save_file" 2>/dev/null; }

# A first start: the opening cinematic with its bars and subtitles.
start_game
focus_game
wait_until 60 "no letterboxed opening with subtitles" shot_shows opening_first_start cinematic_shown
hud_shown opening_first_start && fail "the heads-up display shows during the opening"
[ -f "$save_file" ] && fail "a save before the opening ended"
press_key Return
wait_until 20 "the save never held Apertura=1" save_has "Apertura=1"
wait_until 60 "no heads-up display after skipping the opening" shot_shows opening_skipped hud_shown
close_game
[ "$exit_status" = 0 ] || fail "exit code $exit_status"

# A second start goes straight to play.
start_game
focus_game
wait_until 60 "the second start did not go straight to play" shot_shows second_start hud_shown
close_game

# The prologue done, its ending not seen: the ending plays again, and skipping it saves it.
printf '[Partida]\r\nCartera=750\r\nApertura=1\r\nPrologo=3\r\nFinal=0\r\nHistoria06=0\r\n' > "$save_file"
start_game
focus_game
wait_until 60 "the prologue's ending did not replay" shot_shows ending_replayed cinematic_shown
press_key Return
wait_until 20 "the save never held Final=1" save_has "Final=1"
close_game

# At the café door (the view puts the player there) E enters; walking ahead reaches the counter.
opening_seen
MQ_VIEW="-8.6,3,24,-8.6,1.2,20" start_game
focus_game
wait_until 60 "no heads-up display at the café door" shot_shows cafe_door hud_shown
press_key e
# Inside, at the entry point, no prompt shows (the door's prompt would if E had not entered).
prompt_clear() { ! prompt_shown "$1"; }
wait_until 60 "the door's prompt stayed after E" shot_shows cafe_inside prompt_clear
focus_game
xdotool keydown shift w
# Let the keys go before failing, so the display is left clean for the next test.
trap 'xdotool keyup w shift; cleanup' EXIT
wait_until 120 "no counter prompt after walking into the café" shot_shows cafe_counter prompt_shown
xdotool keyup w shift
trap cleanup EXIT
close_game
[ "$exit_status" = 0 ] || fail "exit code $exit_status"
echo "story openings and the café: ok"
