# End-to-end harness (sourced by each test): runs the real game on the X display in $DISPLAY,
# drives it with xdotool, takes screenshots with ImageMagick and reads its files.
# Expects GAME (the program), CLOSE_WINDOW (the close tool) and ARTIFACTS (a folder for output).
set -euo pipefail

fail() { echo "FAIL: $*" >&2; exit 1; }

[ -n "${DISPLAY:-}" ] || fail "no X display: run the end-to-end tests under Xvfb (./test starts one)"
mkdir -p "$ARTIFACTS"
data_home="$(mktemp -d)"
export XDG_DATA_HOME="$data_home"
log_file="$data_home/Tornavel/Marvessa Quentos/juego.log"
save_file="$data_home/Tornavel/Marvessa Quentos/partida-native.ini"
game_pid=""
game_window=""
# Windows that other programs left on the display before this test began.
windows_before="$(xwininfo -root -children | awk '/^ +0x/ {print $1}' | tr '\n' ' ')"

cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  rm -rf "$data_home"
}
trap cleanup EXIT

# start_game [arguments...]: starts the game and waits for its window.
start_game() {
  "$GAME" "$@" >"$ARTIFACTS/game.out" 2>&1 &
  game_pid=$!
  for _ in $(seq 200); do
    game_window="$(xdotool search --all --pid "$game_pid" --name '^Marvessa Quentos$' 2>/dev/null | head -n 1 || true)"
    if [ -n "$game_window" ] && xwininfo -id "$game_window" | grep -q 'Map State: IsViewable'; then
      sleep 0.5
      return 0
    fi
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended before its window appeared: $(cat "$ARTIFACTS/game.out")"
    sleep 0.1
  done
  fail "no game window after 20 s"
}

# opening_seen: a save that has seen the opening cinematic, so the next start goes straight to
# play (at the start of the prologue, its rain and hour).
opening_seen() {
  mkdir -p "$(dirname "$save_file")"
  printf '[Partida]\r\nApertura=1\r\n' > "$save_file"
}

# window_geometry: "x y width height" of the game window's client area on the screen.
window_geometry() {
  xwininfo -id "$game_window" |
    awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4} /Width:/ {w=$2} /Height:/ {h=$2}
         END {print x, y, w, h}'
}

# wait_geometry EXPECTED: waits (at most 20 s) until window_geometry reads EXPECTED; the game
# handles a key in its next update, which under software rendering can take a while.
wait_geometry() {
  for _ in $(seq 100); do
    [ "$(window_geometry)" = "$1" ] && return 0
    sleep 0.2
  done
  return 1
}

press_key() {
  xdotool windowfocus --sync "$game_window" >/dev/null 2>&1 || true
  xdotool key --clearmodifiers "$1"
  sleep 0.6
}

# screenshot NAME: the whole screen into $ARTIFACTS/NAME.png.
screenshot() { import -window root "$ARTIFACTS/$1.png"; }

# pixel NAME X Y: the colour of one pixel of a screenshot as "r,g,b" (0..255).
pixel() { convert "$ARTIFACTS/$1.png" -format '%[fx:int(255*p{'"$2,$3"'}.r)],%[fx:int(255*p{'"$2,$3"'}.g)],%[fx:int(255*p{'"$2,$3"'}.b)]' info:; }

# near R,G,B EXPECTED TOLERANCE: whether a "r,g,b" colour is within the tolerance of another.
near() {
  local IFS=,
  read -r r g b <<<"$1"
  read -r er eg eb <<<"$2"
  local d
  for d in $((r - er)) $((g - eg)) $((b - eb)); do
    [ "${d#-}" -le "$3" ] || return 1
  done
}

# count_colour SHOT X Y WIDTH HEIGHT R,G,B TOLERANCE: how many pixels of the rectangle of a
# screenshot are within the tolerance of the colour (text of a known colour shows up this way).
count_colour() {
  local IFS=,
  read -r er eg eb <<<"$6"
  convert "$ARTIFACTS/$1.png" -crop "${4}x${5}+${2}+${3}" +repage txt:- |
    awk -v r="$er" -v g="$eg" -v b="$eb" -v t="$7" -F'[(),]' '
      function abs(v) { return v < 0 ? -v : v }
      NR > 1 && abs($3 - r) <= t && abs($4 - g) <= t && abs($5 - b) <= t { n++ }
      END { print n + 0 }'
}

# close_game: closes the window as the user would; the game's exit code lands in $exit_status.
close_game() {
  "$CLOSE_WINDOW" "$game_window" || fail "could not ask the window to close"
  exit_status=0
  for _ in $(seq 100); do
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$game_pid" 2>/dev/null && fail "the game did not end within 10 s of closing its window"
  wait "$game_pid" || exit_status=$?
  game_pid=""
}

# wait_error_box: waits for the game's error box (the unclassed top-level window with the game's
# caption); sets box_left, box_top, box_width, box_height.
wait_error_box() {
  local box="" id geometry
  for _ in $(seq 150); do
    # The game's own window is also briefly unclassed while it is created, but never shown then.
    while read -r id geometry; do
      [[ " $windows_before " == *" $id "* ]] && continue
      xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable' && box="$geometry" && break
    done < <(xwininfo -root -children | awk '/"Marvessa Quentos": \(\)/ {print $1, $5}')
    [ -n "$box" ] && break
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended without showing its error: $(cat "$ARTIFACTS/game.out")"
    sleep 0.1
  done
  [ -n "$box" ] || fail "no error box within 15 s"
  read -r box_width box_height box_left box_top < <(echo "$box" | awk '{split($1, g, /[x+]/); print g[1], g[2], g[3], g[4]}')
  sleep 0.3
}

# dismiss_error_box: presses OK (centred at the bottom of the box); the exit code lands in $exit_status.
dismiss_error_box() {
  xdotool mousemove $((box_left + box_width / 2)) $((box_top + box_height - 26)) click 1
  for _ in $(seq 50); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$game_pid" 2>/dev/null && fail "the game did not end after OK"
  exit_status=0
  wait "$game_pid" || exit_status=$?
  game_pid=""
}

# as_ordinary_user PROGRAM FOLDER: writes FOLDER/as-nobody, which runs PROGRAM as the user nobody
# (root may read and write any file, a player may not) under the same process id, so start_game
# with GAME set to it still finds the window. PROGRAM's folder must be readable by that user.
as_ordinary_user() {
  printf '#!/bin/sh\nexec setpriv --reuid=nobody --regid=nogroup --clear-groups "%s" "$@"\n' "$1" >"$2/as-nobody"
  chmod 755 "$2" "$2/as-nobody"
}
