# End-to-end harness (sourced by each test): runs the real game on the X display in $DISPLAY,
# drives it with xdotool, takes screenshots with ImageMagick and reads its files.
# Each test has a display of its own (CTest starts it under scripts/on_own_display.sh) and a data
# folder of its own. Expects GAME (the program), CLOSE_WINDOW (the close tool) and ARTIFACTS (a
# folder for output);
# or, for the Windows programs under Wine, WINE_DIST (their player folder) instead of GAME.
set -euo pipefail

fail() { echo "FAIL: $*" >&2; exit 1; }

# poll SECONDS COMMAND...: runs COMMAND every 0.2 s until it succeeds; returns 1 once SECONDS have
# passed. Software rendering on a loaded two-core machine can make a frame take seconds, so every
# step waits for its effect rather than for a time.
poll() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.2
  done
}

# wait_until SECONDS WHAT COMMAND...: poll, failing naming WHAT.
wait_until() {
  local seconds="$1" what="$2"
  shift 2
  poll "$seconds" "$@" || fail "$what (waited $seconds s)"
}

[ -n "${DISPLAY:-}" ] || fail "no X display: run the test under scripts/on_own_display.sh, as CTest does"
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
  # A test that fails while the launcher's game runs leaves that game to be ended too.
  [ -n "$launcher_pid" ] && pkill -P "$launcher_pid" 2>/dev/null || true
  [ -n "$launcher_pid" ] && kill "$launcher_pid" 2>/dev/null || true
  [ -z "$window_manager_pid" ] || kill "$window_manager_pid" 2>/dev/null || true
  rm -rf "$scratch"
  # The server of this test's prefix (WINEPREFIX) only: tests under Wine run side by side, each
  # with a prefix of its own.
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

# client_geometry WINDOW: "x y width height" of a window's client area on the screen.
client_geometry() {
  xwininfo -id "$1" 2>/dev/null |
    awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4} /Width:/ {w=$2} /Height:/ {h=$2}
         END {print x, y, w, h}'
}

# launcher_geometry: "x y width height" of the launcher's client area on the screen.
launcher_geometry() { client_geometry "$launcher_window"; }

# minimum_hint WINDOW: "width height" of the client minimum in a window's size hints.
minimum_hint() { xprop -id "$1" WM_NORMAL_HINTS | awk '/minimum size/ {print $5, $7}'; }

# screen_size: "width height" of the display.
screen_size() { xdpyinfo | awk '/dimensions:/ {split($2, size, "x"); print size[1], size[2]}'; }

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
window_geometry() { client_geometry "$game_window"; }

geometry_is() { [ "$(window_geometry)" = "$1" ]; }

# wait_geometry EXPECTED: waits (at most 30 s) until window_geometry reads EXPECTED; the game
# handles a key in its next update, which under software rendering can take a while.
wait_geometry() { poll 30 geometry_is "$1"; }

# focus_game: gives the game window the input focus, as a click would.
focus_game() { xdotool windowfocus --sync "$game_window" >/dev/null 2>&1 || true; }

# press_key KEY: one key press into the game window. The game takes its events in order, so a
# caller waits only for the effect it checks.
press_key() {
  focus_game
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

# The heads-up display's colours.
accent="152,223,210"  # accent bars and prompts
mint="155,228,210"    # the chat's and the console's bars
text="245,242,233"    # headings and the speedometer
ink="240,240,233"     # typed and chat lines
# The panels are 90 % opaque (the chapter card 94 %): whatever the city shows behind them moves
# them by at most 26.
panel="7,16,22"

# Its places in a 1280 × 720 window: the title block's accent bar, the chat panel's mint bar, and
# the prompt line (24 high) at the bottom centre.
hud_bar_x=29 hud_bar_y=60
chat_bar_x=29 chat_bar_y=440
prompt_x=368 prompt_y=609

# hud_shown NAME: whether shot NAME shows the heads-up display (its title block's accent bar).
hud_shown() { pixel_near "$1" "$hud_bar_x" "$hud_bar_y" "$accent" 0; }

# wait_hud NAME WHAT: shots (at most 30 s) until shot NAME shows the heads-up display.
wait_hud() { wait_pixel shot "$1" "$hud_bar_x" "$hud_bar_y" "$accent" 0 "$2"; }

# chat_shown NAME: whether shot NAME shows the chat panel (its mint bar).
chat_shown() { pixel_near "$1" "$chat_bar_x" "$chat_bar_y" "$mint" 0; }

# prompt_accent NAME WIDTH: how many accent pixels the first WIDTH pixels of the prompt line hold.
prompt_accent() { count_colour "$1" "$prompt_x" "$prompt_y" "$2" 24 "$accent" 12; }

# The launcher's accent and top bar colours.
launcher_accent="109,236,203"
launcher_bar="13,20,28"

# launcher_at X Y: the screen point of design point (X, Y) of the launcher's canvas (scale 1, where
# the canvas is 960 × 600 client pixels).
launcher_at() {
  local x y
  read -r x y _ < <(launcher_geometry)
  echo $((x + $1)) $((y + $2))
}

# launcher_colour NAME X Y: the colour of the launcher's design point (X, Y) in screenshot NAME.
launcher_colour() { pixel "$1" $(launcher_at "$2" "$3"); }

# pixel_near NAME X Y R,G,B TOLERANCE: whether the pixel of picture NAME is near the colour.
pixel_near() { near "$(pixel "$1" "$2" "$3")" "$4" "$5"; }

# taken_pixel_near TAKE NAME X Y R,G,B TOLERANCE: takes picture NAME with TAKE (screenshot: the
# whole screen; shot: the game window); whether its pixel is near the colour.
taken_pixel_near() { "$1" "$2" && pixel_near "${@:2}"; }

# wait_pixel TAKE NAME X Y R,G,B TOLERANCE WHAT: takes picture NAME with TAKE (at most 30 s) until
# its pixel shows the colour.
wait_pixel() {
  poll 30 taken_pixel_near "${@:1:6}" || fail "$7: $(pixel "$2" "$3" "$4") at ($3, $4), expected $5 (waited 30 s)"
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

# reap_game SECONDS WHAT: waits (at most SECONDS) for the game this test started to end, failing
# naming WHAT; its exit code lands in $exit_status.
reap_game() {
  wait_until "$1" "$2" game_ended
  exit_status=0
  wait "$game_pid" || exit_status=$?
  game_pid=""
}

# launched_game_ended: whether the game that the launcher started has ended (a zombie has too:
# the launcher reaps it on its next watch).
launched_game_ended() { ! [ -d "/proc/$game_pid" ] || [ "$(awk '{print $3}' "/proc/$game_pid/stat" 2>/dev/null)" = Z ]; }

# close_game: closes the window as the user would; the game's exit code lands in $exit_status.
close_game() {
  "$CLOSE_WINDOW" "$game_window" || fail "could not ask the window to close"
  reap_game 30 "the game did not end after its window was closed"
}

# error_box_found: sets box to the geometry of the game's error box once it is shown (the
# unclassed top-level window with the game's caption).
error_box_found() {
  local id x y width height
  box=""
  # The game's own window is also briefly unclassed while it is created, but never shown then.
  # A window manager puts the box inside its frame, so the whole tree is searched.
  while read -r id; do
    [[ " $windows_before " == *" $id "* ]] && continue
    viewable "$id" || continue
    read -r x y width height < <(client_geometry "$id")
    [ -n "$height" ] || continue  # gone again
    box="$width $height $x $y"
    return 0
  done < <(xwininfo -root -tree | awk '/"Marvessa Quentos": \(\)/ {print $1}')
  kill -0 "$game_pid" 2>/dev/null || fail "the game ended without showing its error: $(cat "$ARTIFACTS/game.out")"
  return 1
}

# screen_colours X Y WIDTH HEIGHT: how many colours the rectangle of the screen shows.
screen_colours() { import -window root -crop "${3}x${4}+${1}+${2}" +repage -format %k info:; }

# error_box_drawn: whether the box shows its text and button (more than its background colour).
error_box_drawn() { [ "$(screen_colours "$box_left" "$box_top" "$box_width" "$box_height")" -gt 2 ]; }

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
  reap_game 30 "the game did not end after OK"
}

# as_ordinary_user PROGRAM FOLDER: writes FOLDER/as-nobody, which runs PROGRAM as the user nobody
# (root may read and write any file, a player may not) under the same process id, so start_game
# with GAME set to it still finds the window. PROGRAM's folder must be readable by that user.
as_ordinary_user() {
  printf '#!/bin/sh\nexec setpriv --reuid=nobody --regid=nogroup --clear-groups "%s" "$@"\n' "$1" >"$2/as-nobody"
  chmod 755 "$2" "$2/as-nobody"
}
