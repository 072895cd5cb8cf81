# Soak: the real game at low quality for SOAK_MINUTES (default 2) under random but valid input —
# walking, running, the car, weapons, weather and hour, the panels opened and closed — with its
# resident memory sampled every minute into $ARTIFACTS/memory.csv (and after every action, with
# the action, into $ARTIFACTS/actions.csv, to tell what a step in memory came from) and the window
# shot every minute (minute-N.png, to look at what the player saw). It must not
# crash, log no error line and close with exit code 0; in runs longer than five minutes the memory
# after minute 5 may grow by less than 5 MB. SOAK_SEED makes a run's input repeatable.
source "$(dirname "$0")/harness.sh"

minutes="${SOAK_MINUTES:-2}"
RANDOM="${SOAK_SEED:-13}"
curve="$ARTIFACTS/memory.csv"
actions="$ARTIFACTS/actions.csv"

alive() { kill -0 "$game_pid" 2>/dev/null || fail "the game ended during the soak: $(tail -n 20 "$ARTIFACTS/game.out")"; }
resident_kb() { awk '/^VmRSS:/ {print $2}' "/proc/$game_pid/status"; }
pick() { local choices=("$@"); echo "${choices[RANDOM % ${#choices[@]}]}"; }

# hold KEY SECONDS: keeps a key down for a while (movement, throttle, handbrake).
hold() {
  xdotool keydown "$1"
  sleep "$2"
  xdotool keyup "$1"
}

# One random action of a player.
act() {
  focus_game
  local action=$((RANDOM % 14))
  case $action in
    0 | 1 | 2) hold "$(pick w w w s a d Up Left Right)" "0.$((RANDOM % 9 + 1))" ;;
    3) xdotool keydown shift keydown w; sleep 1; xdotool keyup w keyup shift ;;
    4) xdotool mousemove_relative -- $((RANDOM % 401 - 200)) $((RANDOM % 121 - 60)) ;;
    5) xdotool click "$(pick 1 1 3)" ;;
    6) xdotool key "$(pick 1 2 3 r f q)" ;;
    7) xdotool key e; sleep 1; hold w 2; hold "$(pick a d)" 1; hold space 0.5 ;;  # the car, when near
    8) xdotool key "$(pick v h)" ;;
    9) xdotool key "$(pick Tab i Escape)"; sleep 1; xdotool key "$(pick Tab i Escape)" ;;
    10) xdotool key F8; sleep 0.5; xdotool key "$(pick Prior Next Up End)"; sleep 0.5; xdotool key F8 ;;
    11) xdotool key t; sleep 0.3; xdotool type --delay 40 "$(pick hola "/ayuda" "¿qué tal?" "/admin")"
        xdotool key Return; sleep 0.3; xdotool key "$(pick 1 2 Down Escape)"; sleep 0.3; xdotool key Escape Escape ;;
    12) xdotool key "$(pick m BackSpace Return space)" ;;
    13) xdotool key q; sleep 0.5; xdotool key "$(pick 1 2 3 Escape)" ;;
  esac
  sleep 0.2
  echo "$(($(date +%s) - started)),$(resident_kb),$action" >>"$actions"
}

start_game --quality=low
echo "minute,rss_kb" >"$curve"
echo "second,rss_kb,action" >"$actions"
started="$(date +%s)"
for minute in $(seq 0 "$minutes"); do
  while [ "$(date +%s)" -lt $((started + minute * 60)) ]; do
    alive
    act
  done
  alive
  echo "$minute,$(resident_kb)" >>"$curve"
  shot "minute-$minute"
done

close_game
[ "$exit_status" = 0 ] || fail "exit code $exit_status after the soak"
! grep -q '^E ' "$log_file" || fail "error lines in the log: $(grep '^E ' "$log_file" | head -n 3)"
if [ "$minutes" -gt 5 ]; then
  read -r base peak < <(awk -F, 'NR > 1 && $1 >= 5 {if (base == "") base = $2; if ($2 > peak) peak = $2}
                                END {print base, peak}' "$curve")
  [ $((peak - base)) -lt 5120 ] || fail "memory grew by $((peak - base)) KB after minute 5 (see $curve)"
fi
echo "soak of $minutes minutes: ok ($(tr '\n' ' ' <"$curve"))"
