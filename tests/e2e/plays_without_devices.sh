# What a player's machine may lack does not stop the game: with no audio device and no pad it
# plays silently (an administration action typed into the chat runs and is logged); with a file
# where the data folder should be, or a data folder it may not write, it plays without log and
# save (the chat opens over the game). Every run closes with exit code 0.
source "$(dirname "$0")/harness.sh"

mint="155,228,210"

# expect_chat_opens: T opens the chat over the game: its mint bar shows (at most 30 s).
expect_chat_opens() {
  local left top
  read -r left top _ < <(window_geometry)
  press_key t
  for _ in $(seq 60); do
    screenshot chat
    near "$(pixel chat $((left + 29)) $((top + 440)))" "$mint" 0 && { press_key Escape; return 0; }
    sleep 0.5
  done
  fail "$1: the chat did not open"
}

# No audio device (a driver that does not exist) and no pad (the test display has none).
SDL_AUDIODRIVER=no-such-driver start_game
press_key t
xdotool type --delay 60 "/admin"
press_key Return
press_key 1
for _ in $(seq 60); do grep -q '\[Admin\] Clima: ' "$log_file" && break; sleep 0.5; done
grep -q '\[Admin\] Clima: ' "$log_file" || fail "no audio, no pad: the administration action did not run"
close_game; [ "$exit_status" = 0 ] || fail "no audio, no pad: exit code $exit_status"
! grep -q '^E ' "$log_file" || fail "no audio, no pad: error lines: $(grep '^E ' "$log_file")"

# A file where the data folder should be.
rm -rf "$data_home/Tornavel"
echo "not a folder" >"$data_home/Tornavel"
start_game
expect_chat_opens "data folder is a file"
close_game; [ "$exit_status" = 0 ] || fail "data folder is a file: exit code $exit_status"
[ "$(cat "$data_home/Tornavel")" = "not a folder" ] || fail "the file in the data folder's place was changed"

# A data folder the player may not write: the game runs as an ordinary user, the folder is root's.
# The program and its pack are copied where that user may read them.
player_folder="$(mktemp -d)"
trap 'cleanup; rm -rf "$player_folder"' EXIT
cp "$GAME" "$(dirname "$GAME")/Marvessa Quentos.pak" "$player_folder/"
locked_home="$player_folder/data"
mkdir -p "$locked_home/Tornavel/Marvessa Quentos"
chmod -R 555 "$locked_home"
as_ordinary_user "$player_folder/$(basename "$GAME")" "$player_folder"
GAME="$player_folder/as-nobody" XDG_DATA_HOME="$locked_home" HOME="$locked_home" start_game
expect_chat_opens "data folder not writable"
close_game; [ "$exit_status" = 0 ] || fail "data folder not writable: exit code $exit_status"
[ -z "$(ls -A "$locked_home/Tornavel/Marvessa Quentos")" ] || fail "files appeared in the locked data folder"
echo "plays without devices and data folder: ok"
