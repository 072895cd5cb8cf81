# End-to-end harness (sourced by each test): runs the real game on the X display in $DISPLAY,
# drives it with xdotool, takes screenshots with ImageMagick and reads its files.
# Expects GAME (the program), CLOSE_WINDOW (the close tool) and ARTIFACTS (a folder for output);
# or, for the Windows programs under Wine, WINE_DIST (their player folder) instead of GAME.
set -euo pipefail

fail() { echo "FAIL: $*" >&2; exit 1; }

# wait_until SECONDS WHAT COMMAND...: runs COMMAND every 0.2 s until it succeeds; fails naming WHAT
# once SECONDS have passed. Software rendering on a loaded two-core machine can make a frame take
# seconds, so every step waits for its effect rather than for a time.
wait_until() {
  local seconds="$1" what="$2" deadline
  shift 2
  deadline=$((SECONDS + seconds))
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || fail "$what (waited $seconds s)"
    sleep 0.2
  done
}

[ -n "${DISPLAY:-}" ] || fail "no X display: run the end-to-end tests under Xvfb (./test starts one)"
mkdir -p "$ARTIFACTS"
data_home="$(mktemp -d)"
export XDG_DATA_HOME="$data_home"
# on_windows: whether the programs under test are the Windows ones, under Wine.
on_windows() { [ -n "${WINE_DIST:-}" ]; }

# What the test leaves behind and cleanup removes.
scratch="$data_home"
if on_windows; then
  # The Windows programs keep their files under the prefix's LOCALAPPDATA, which Wine sets itself;
  # each test starts without the game's folder there. Started through exec, each program keeps
  # the process id that its windows name.
  windows_game() { exec wine "$WINE_DIST/Marvessa Quentos.exe" "$@"; }
  windows_launcher() { exec wine "$WINE_DIST/Tornavel.exe" "$@"; }
  GAME=windows_game
  LAUNCHER=windows_launcher
  rmdir "$data_home"
  data_home="$(winepath -u "$(wine cmd /c 'echo %LOCALAPPDATA%' 2>/dev/null | tr -d '\r')")"
  [ -d "$data_home" ] || fail "no LOCALAPPDATA folder in the Wine prefix: '$data_home'"
  scratch="$data_home/Tornavel"
  rm -rf "$scratch"
fi
log_file="$data_home/Tornavel/Marvessa Quentos/juego.log"
save_file="$data_home/Tornavel/Marvessa Quentos/partida-native.ini"
game_pid=""
game_window=""
launcher_pid=""
launcher_window=""
# Windows that other programs left on the display before this test began.
windows_before="$(xwininfo -root -tree | awk '/^ +0x/ {print $1}' | tr '\n' ' ')"

window_manager_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  [ -n "$launcher_pid" ] && kill "$launcher_pid" 2>/dev/null || true
  if [ -n "$window_manager_pid" ]; then
    kill "$window_manager_pid" 2>/dev/null && wait "$window_manager_pid" 2>/dev/null || true
    # It leaves its marks on the root window; the tests after this one expect a bare display.
    xprop -root -remove _NET_SUPPORTING_WM_CHECK -remove _NET_SUPPORTED -remove _NET_ACTIVE_WINDOW 2>/dev/null || true
  fi
  rm -rf "$scratch"
  ! on_windows || wineserver -k 2>/dev/null || true
}
trap cleanup EXIT

# window_manager_ready: whether a window manager has taken the display (EWMH check window).
window_manager_ready() {
  kill -0 "$window_manager_pid" 2>/dev/null || fail "$WINDOW_MANAGER ended: $(cat "$ARTIFACTS/window-manager.out")"
  local check
  check="$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | awk '/window id/ {print $NF}')"
  [ -n "$check" ] && xprop -id "$check" _NET_WM_NAME >/dev/null 2>&1
}

# With WINDOW_MANAGER set (the tests under "e2e.wm.") the test runs under that window manager, as
# on a player's desktop: frames, reparenting, placement and its own full-screen handling.
if [ -n "${WINDOW_MANAGER:-}" ]; then
  "$WINDOW_MANAGER" >"$ARTIFACTS/window-manager.out" 2>&1 &
  window_manager_pid=$!
  wait_until 20 "$WINDOW_MANAGER did not take the display" window_manager_ready
fi

# log_line_count: the number of lines in the game's log so far.
log_line_count() { if [ -f "$log_file" ]; then wc -l <"$log_file"; else echo 0; fi; }

# log_has SINCE PATTERN COUNT: whether at least COUNT lines after line SINCE of the log match the
# extended regular expression PATTERN.
log_has() { [ "$(tail -n +"$(($1 + 1))" "$log_file" 2>/dev/null | grep -cE -- "$2")" -ge "$3" ]; }

# wait_log SINCE PATTERN COUNT WHAT: waits (at most 60 s) for log_has.
wait_log() { wait_until 60 "$4: not in the log" log_has "$1" "$2" "$3"; }

# viewable ID: whether window ID is mapped and shown.
viewable() { [ -n "$1" ] && xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }

# first_window TITLE [PID]: the first window titled exactly TITLE (of process PID, if given).
first_window() {
  xdotool search --all ${2:+--pid "$2"} --name "^$1\$" 2>/dev/null | head -n 1 || true
}

game_window_shown() {
  game_window="$(first_window 'Marvessa Quentos' "$game_pid")"
  viewable "$game_window" && return 0
  kill -0 "$game_pid" 2>/dev/null || fail "the game ended before its window appeared: $(cat "$ARTIFACTS/game.out")"
  return 1
}

# launch_game [arguments...]: starts the game and waits for its window.
launch_game() {
  "$GAME" "$@" >"$ARTIFACTS/game.out" 2>&1 &
  game_pid=$!
  wait_until 60 "no game window" game_window_shown
}

launcher_shown() {
  launcher_window="$(first_window Tornavel "$launcher_pid")"
  viewable "$launcher_window" && return 0
  kill -0 "$launcher_pid" 2>/dev/null || fail "the launcher ended early: $(cat "$ARTIFACTS/launcher.out")"
  return 1
}

# start_launcher: starts the launcher and waits for its window (launcher_window).
start_launcher() {
  "$LAUNCHER" >"$ARTIFACTS/launcher.out" 2>&1 &
  launcher_pid=$!
  wait_until 60 "no launcher window" launcher_shown
}

# launcher_geometry: "x y width height" of the launcher's client area on the screen.
launcher_geometry() {
  xwininfo -id "$launcher_window" |
    awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4} /Width:/ {w=$2} /Height:/ {h=$2}
         END {print x, y, w, h}'
}

# close_launcher: closes the launcher's window as the user would; fails unless it ends with code 0.
close_launcher() {
  local status=0
  "$CLOSE_WINDOW" "$launcher_window" || fail "could not ask the launcher to close"
  wait "$launcher_pid" || status=$?
  launcher_pid=""
  [ "$status" = 0 ] || fail "launcher exit code $status"
}

# start_game [arguments...]: launch_game, then waits for the end of its start-up (the city line
# of this run in the log).
start_game() {
  local lines
  lines="$(log_line_count)"
  launch_game "$@"
  wait_log "$lines" ' Duv Izezuze · [0-9]+ triángulos · [0-9]+ sectores\.$' 1 "the start-up's city line"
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

geometry_is() { [ "$(window_geometry)" = "$1" ]; }

# wait_geometry EXPECTED: waits (at most 30 s) until window_geometry reads EXPECTED; the game
# handles a key in its next update, which under software rendering can take a while.
wait_geometry() {
  local deadline=$((SECONDS + 30))
  until geometry_is "$1"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.2
  done
}

# press_key KEY: one key press into the game window. The game takes its events in order, so a
# caller waits only for the effect it checks.
press_key() {
  xdotool windowfocus --sync "$game_window" >/dev/null 2>&1 || true
  xdotool key --clearmodifiers "$1"
}

# screenshot NAME: the whole screen into $ARTIFACTS/NAME.png.
screenshot() { import -window root "$ARTIFACTS/$1.png"; }

# shot NAME: the game window's part of the screen as NAME.png.
shot() {
  local x y width height
  read -r x y width height < <(window_geometry)
  import -window root -crop "${width}x${height}+${x}+${y}" +repage "$ARTIFACTS/$1.png"
}

# shot_shows NAME CHECK...: takes shot NAME; whether the command CHECK... NAME holds for it.
shot_shows() {
  local name="$1"
  shift
  shot "$name" && "$@" "$name"
}

# hud_shown NAME: whether shot NAME shows the heads-up display (its title block's accent bar).
hud_shown() { near "$(pixel "$1" 29 60)" "152,223,210" 0; }

# screen_pixel_near NAME X Y R,G,B TOLERANCE: takes screenshot NAME; whether its pixel is near the colour.
screen_pixel_near() { screenshot "$1" && near "$(pixel "$1" "$2" "$3")" "$4" "$5"; }

# wait_screen_pixel NAME X Y R,G,B TOLERANCE WHAT: screenshots (at most 30 s) until the pixel of the
# screen shows the colour.
wait_screen_pixel() {
  local deadline=$((SECONDS + 30))
  until screen_pixel_near "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || fail "$6: $(pixel "$1" "$2" "$3") at ($2, $3), expected $4 (waited 30 s)"
    sleep 0.2
  done
}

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

game_ended() { ! kill -0 "$game_pid" 2>/dev/null; }

# close_game: closes the window as the user would; the game's exit code lands in $exit_status.
close_game() {
  "$CLOSE_WINDOW" "$game_window" || fail "could not ask the window to close"
  wait_until 30 "the game did not end after its window was closed" game_ended
  exit_status=0
  wait "$game_pid" || exit_status=$?
  game_pid=""
}

# error_box_found: sets box to the geometry of the game's error box once it is shown (the
# unclassed top-level window with the game's caption).
error_box_found() {
  local id
  box=""
  # The game's own window is also briefly unclassed while it is created, but never shown then.
  # A window manager puts the box inside its frame, so the whole tree is searched.
  while read -r id; do
    [[ " $windows_before " == *" $id "* ]] && continue
    box="$(xwininfo -id "$id" 2>/dev/null | awk '/Map State: IsViewable/ {shown=1}
      /Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4} /Width:/ {w=$2} /Height:/ {h=$2}
      END {if (shown) print w, h, x, y}')"
    [ -n "$box" ] && return 0
  done < <(xwininfo -root -tree | awk '/"Marvessa Quentos": \(\)/ {print $1}')
  kill -0 "$game_pid" 2>/dev/null || fail "the game ended without showing its error: $(cat "$ARTIFACTS/game.out")"
  return 1
}

# error_box_drawn: whether the box shows its text and button (more than its background colour).
error_box_drawn() {
  [ "$(import -window root -crop "${box_width}x${box_height}+${box_left}+${box_top}" +repage -format %k info:)" -gt 2 ]
}

# wait_error_box: waits for the game's error box and its drawing; sets box_left, box_top,
# box_width, box_height.
wait_error_box() {
  wait_until 30 "no error box" error_box_found
  read -r box_width box_height box_left box_top <<<"$box"
  wait_until 30 "the error box was not drawn" error_box_drawn
}

# dismiss_error_box: presses OK (centred at the bottom of the box); the exit code lands in $exit_status.
dismiss_error_box() {
  xdotool mousemove $((box_left + box_width / 2)) $((box_top + box_height - 26)) click 1
  wait_until 30 "the game did not end after OK" game_ended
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
