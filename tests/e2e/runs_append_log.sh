# A second run appends to the first run's log, which it read at start; a run whose data folder
# cannot be created still plays and closes normally.
source "$(dirname "$0")/harness.sh"

start_game
close_game; [ "$exit_status" = 0 ] || fail "first run did not close cleanly"
first_lines="$(wc -l < "$log_file")"

start_game
close_game; [ "$exit_status" = 0 ] || fail "second run did not close cleanly"
[ "$(grep -c 'Marvessa Quentos 0\.6 · arranque$' "$log_file")" = 2 ] || fail "the log does not hold both runs"
[ "$(wc -l < "$log_file")" = $((first_lines * 2)) ] || fail "the second run rewrote lines of the first"

rm -rf "$data_home/Tornavel"
echo "not a folder" > "$data_home/Tornavel"
launch_game  # no log can tell when its start-up ends
close_game; [ "$exit_status" = 0 ] || fail "a run without a log folder did not close cleanly"
echo "runs append to the log: ok"
