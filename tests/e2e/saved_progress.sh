# The save file decides how a run opens: a save with the prologue done and its ending not seen
# starts in the rain at 19.1 h. Weather and hour are not in any file, so the administration panel
# reads them back: its weather and hour actions log the state they step to, which depends on the
# state they start from (rain → clear; 19 h or later → day, 14 h to 19 h → night).
source "$(dirname "$0")/harness.sh"

# admin_report: opens the administration panel, runs the weather and the hour actions, closes the
# game and sets report to the log lines they wrote in this run.
admin_report() {
  local lines_before
  lines_before="$(wc -l < "$log_file")"
  press_key t
  xdotool type --delay 60 "/admin"
  press_key Return
  press_key 1
  press_key 2
  # The panel queues its actions and the game runs them in later updates: close only once both ran.
  wait_log "$lines_before" '\[Admin\] ' 2 "the weather and hour actions"
  close_game
  [ "$exit_status" = 0 ] || fail "exit code $exit_status"
  report="$(tail -n +"$((lines_before + 1))" "$log_file" | grep -o '\[Admin\] .*' | tr '\n' '|')"
}

# expect_opening SAVE_TEXT EXPECTED: a run from that save (none when empty) reports EXPECTED.
expect_opening() {
  rm -f "$save_file"
  [ -n "$1" ] && printf '%b' "$1" > "$save_file"
  start_game
  admin_report
  [ "$report" = "$2" ] || fail "from save '$1': admin actions reported '$report', expected '$2'"
  if [ -n "$1" ]; then
    [ "$(cat "$save_file")" = "$(printf '%b' "$1")" ] || fail "the save file changed without progress"
  fi
}

mkdir -p "$(dirname "$save_file")"
start_game  # a first run creates the log so each later run can be told apart
close_game
[ "$exit_status" = 0 ] || fail "exit code $exit_status"

# Prologue done, its ending not seen: rain at 19.1 h.
expect_opening '[Partida]\r\nCartera=40\r\nApertura=1\r\nPrologo=3\r\nFinal=0\r\nHistoria06=2\r\n' \
  '[Admin] Clima: Despejado|[Admin] Hora: día|'
# Prologue and ending done: the record's clear weather and 17.55 h.
expect_opening '[Partida]\r\nCartera=40\r\nApertura=1\r\nPrologo=3\r\nFinal=1\r\nHistoria06=2\r\n' \
  '[Admin] Clima: Nublado|[Admin] Hora: noche|'
# No save: the prologue's rain at 18 h 40.
expect_opening '' '[Admin] Clima: Despejado|[Admin] Hora: noche|'
echo "saved progress sets the opening: ok"
