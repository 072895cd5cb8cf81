# What a player's machine may lack does not stop the game: with no audio device and no pad it
# plays silently (the chat opens over the game); with a file
# where the data folder should be, or a data folder it may not write, it plays without log and
# save: skipping the opening says "Sigue el radar hasta el fusible. Guardado no disponible."
# (a run that can save says only the first sentence), and the chat opens over the game.
# Every run closes with exit code 0.
source "$(dirname "$0")/harness.sh"

# prompt_tail NAME: accent pixels of the prompt line's right half, where only the longer
# notification (the one that adds "Guardado no disponible.") reaches.
prompt_tail() { count_colour "$1" 680 "$prompt_y" 230 24 "$accent" 12; }

# The prompt line's panel with accent text at its start: some notification is up.
notice_shown() { [ "$(prompt_accent "$1" 200)" -ge 60 ]; }

# expect_opening_notice WHAT UNSAVED: Enter skips the opening; the notification that follows
# (at most 30 s) is the long one when UNSAVED is 1, the short one when it is 0.
expect_opening_notice() {
  local tail
  press_key Return
  wait_until 30 "$1: no notification after skipping the opening" shot_shows notice notice_shown
  tail="$(prompt_tail notice)"
  if [ "$2" = 1 ]; then [ "$tail" -ge 60 ] || fail "$1: the notification does not say that saving is unavailable"
  else [ "$tail" -lt 10 ] || fail "$1: the notification says that saving is unavailable"; fi
}

# expect_chat_opens: T opens the chat over the game: its mint bar shows (at most 30 s).
expect_chat_opens() {
  press_key t
  wait_until 30 "$1: the chat did not open" shot_shows chat chat_shown
  press_key Escape
}

# No audio device (a driver that does not exist) and no pad (the test display has none).
opening_seen  # straight to play, where the chat takes commands
SDL_AUDIODRIVER=no-such-driver start_game
expect_chat_opens "no audio, no pad"
close_game; [ "$exit_status" = 0 ] || fail "no audio, no pad: exit code $exit_status"
! grep -q '^E ' "$log_file" || fail "no audio, no pad: error lines: $(grep '^E ' "$log_file")"

# A file where the data folder should be.
rm -rf "$data_home/Tornavel"
echo "not a folder" >"$data_home/Tornavel"
launch_game  # no log to wait for: the window is the sign of a finished start-up
expect_opening_notice "data folder is a file" 1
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
GAME="$player_folder/as-nobody" XDG_DATA_HOME="$locked_home" HOME="$locked_home" launch_game
expect_opening_notice "data folder not writable" 1
expect_chat_opens "data folder not writable"
close_game; [ "$exit_status" = 0 ] || fail "data folder not writable: exit code $exit_status"
[ -z "$(ls -A "$locked_home/Tornavel/Marvessa Quentos")" ] || fail "files appeared in the locked data folder"
echo "plays without devices and data folder: ok"
