# The two ways a Windows player closes the game: the title bar's close button (the window's close
# message) and Alt+F4. Each ends the game with exit code 0 and leaves the save as it was.
source "$(dirname "$0")/../e2e/harness.sh"

progress='[Partida]\r\nCartera=750\r\nApertura=1\r\nPrologo=3\r\nFinal=1\r\nHistoria06=0\r\n'
mkdir -p "$(dirname "$save_file")"
for way in close-message alt-f4; do
  printf '%b' "$progress" >"$save_file"
  start_game
  wait_until 60 "$way: no heads-up display" shot_shows "hud-$way" hud_shown
  case "$way" in
    close-message) "$CLOSE_WINDOW" "$game_window" || fail "could not send the close message" ;;
    alt-f4) press_key alt+F4 ;;
  esac
  reap_game 30 "$way: the game did not end"
  [ "$exit_status" = 0 ] || fail "$way: exit code $exit_status"
  [ "$(cat "$save_file")" = "$(printf '%b' "$progress")" ] || fail "$way: the save changed: $(cat "$save_file")"
done
! grep -q '^E ' "$log_file" || fail "error lines: $(grep '^E ' "$log_file")"
echo "the close button and Alt+F4 close the game: ok"
