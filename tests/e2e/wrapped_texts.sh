# Texts too long for one line over the running game stay on their panels: the office board's
# notice grows the banner upwards, a long objective grows the objective block and pushes its
# TRAMO line below it, and the chapter card over the bright quay stands on its dark card. Each
# scene is kept as a screenshot to look at.
source "$(dirname "$0")/harness.sh"

# save PROLOGUE STEP: a save that has seen the opening, at that prologue stage and chapter step.
save() {
  mkdir -p "$(dirname "$save_file")"
  printf '[Partida]\r\nCartera=1250\r\nApertura=1\r\nPrologo=%s\r\nFinal=1\r\nHistoria06=%s\r\n' "$1" "$2" >"$save_file"
}

# panel_at X Y NAME: whether the pixel of screenshot NAME is panel-dark.
panel_at() { pixel_near "$3" "$1" "$2" "$panel" 26; }
# The objective block, 1280 - 386 = 894 to 1252, grown by one body line (26) below its 226.
objective_grown() { hud_shown "$1" && panel_at 1240 240 "$1" && panel_at 1240 250 "$1"; }
# The banner, 348 to 932, raised by one body line (26) above its top at 720 - 120 = 600, its
# second line drawn in accent inside it.
banner_grown() {
  panel_at 925 580 "$1" && panel_at 925 640 "$1" && [ "$(count_colour "$1" 368 600 540 40 "$accent" 12)" -ge 150 ]
}
# The chapter card's dark backing left of its accent bar (x 52) and above its heading (0.59 × 720).
card_shown() {
  panel_at 45 440 "$1" && panel_at 200 418 "$1" && pixel_near "$1" 53 440 "$accent" 0
}

# A long objective: the prologue's second stage, seen on a clear day.
save 1 0
MQ_VIEW="3,3.2,24.5,3,1.34,18,10.8,0" start_game
wait_until 120 "the objective block did not grow under 'Lleva el fusible al puesto de servicio'" \
  shot_shows long_objective_prologue objective_grown
close_game
[ "$exit_status" = 0 ] || fail "exit code $exit_status"

# The second chapter's measuring step, the longest objective of the story.
save 3 4
MQ_VIEW="3,3.2,24.5,3,1.34,18,10.8,0" start_game
wait_until 120 "the objective block did not grow under 'Detén el coche en el cruce sur y mide la señal'" \
  shot_shows long_objective_chapter objective_grown
close_game
[ "$exit_status" = 0 ] || fail "exit code $exit_status"

# The office board: E at the office counter posts its two-line notice.
save 3 6
MQ_VIEW="428.4,2.2,1.5,428.4,1.2,-2.64,10.8,0,2" start_game
wait_until 120 "no heads-up display in the office" shot_shows office_counter hud_shown
press_key e
wait_until 60 "the office board's notice did not grow the banner" shot_shows office_board banner_grown
close_game
[ "$exit_status" = 0 ] || fail "exit code $exit_status"

# The chapter card: handing over the call log at the terminal, on the lit quay, ends chapter I.
save 3 2
MQ_VIEW="196.6,2.14,-61.3,200,0,-58,10.8,0" start_game
wait_until 120 "no heads-up display at the terminal" shot_shows terminal_before hud_shown
press_key e
wait_until 60 "no chapter card on its backing" shot_shows chapter_card_quay card_shown
close_game
[ "$exit_status" = 0 ] || fail "exit code $exit_status"
echo "wrapped texts over the game: ok"
