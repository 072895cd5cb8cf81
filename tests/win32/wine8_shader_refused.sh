#!/usr/bin/env bash
# The Windows programs under Debian 12's own Wine 8, as a player on it has them: the launcher
# paints its 960 × 600 window with GDI+ (texts included), saves the chosen quality in its INI file
# under LOCALAPPDATA and starts the game; the game stops at the shader step (Wine 8's compiler
# cannot compile the program) with the compiler's message in the error box and the log, and the
# launcher reports the abnormal end. Run directly, the game ends with exit code 1 after its box.
# Expects DIST (the Windows player folder), WINEPREFIX and ARTIFACTS.
source "$(dirname "$0")/../e2e/harness.sh"

export WINEDEBUG=-all
# Wine sets LOCALAPPDATA itself, to the user's folder inside the prefix; the test starts it empty.
local_data="$(winepath -u "$(wine cmd /c 'echo %LOCALAPPDATA%' | tr -d '\r')")"
data="$local_data/Tornavel/Marvessa Quentos"
rm -rf "$data"
launcher_pid=""
stop_wine() {
  [ -n "$launcher_pid" ] && kill "$launcher_pid" 2>/dev/null || true
  wineserver -k 2>/dev/null || true
}
trap 'stop_wine; cleanup' EXIT

# visible_window NAME SECONDS: the first viewable top-level window with exactly that name.
found_window=""
window_found() {
  local id
  for id in $(xdotool search --name "^$1\$" 2>/dev/null); do
    viewable "$id" && found_window="$id" && return 0
  done
  return 1
}
visible_window() { poll "$2" window_found "$1" && echo "$found_window"; }

# close_box ID: presses Return in the box until it is gone (at most 60 s): a key sent before Wine
# has given the new box its focus is lost.
box_gone() { ! viewable "$1"; }
press_return_until_gone() {
  xdotool windowfocus --sync "$1" >/dev/null 2>&1 || true
  xdotool key --window "$1" Return 2>/dev/null || true
  sleep 0.5
  box_gone "$1"
}
close_box() { wait_until 60 "the error box did not close" press_return_until_gone "$1"; }

wine "$DIST/Tornavel.exe" >"$ARTIFACTS/launcher.out" 2>&1 &
launcher_pid=$!
launcher_window="$(visible_window Tornavel 60)" || fail "no launcher window after 60 s: $(cat "$ARTIFACTS/launcher.out")"
read -r lx ly lw lh < <(launcher_geometry)
[ "$lw" = 960 ] && [ "$lh" = 600 ] || fail "launcher client area is ${lw}x${lh}, expected 960x600"

xdotool mousemove $(launcher_at 480 20)  # a pointer over a control would draw it hovered
wait_pixel screenshot wine_launcher_idle $(launcher_at 60 322) "$launcher_accent" 3 "play button not in accent"
near "$(launcher_colour wine_launcher_idle 5 5)" "$launcher_bar" 3 || fail "top bar colour wrong: $(launcher_colour wine_launcher_idle 5 5)"
# The play button's label: dark text over the accent fill.
label="$(count_colour wine_launcher_idle $((lx + 70)) $((ly + 322)) 190 40 "$launcher_accent" 40)"
[ "$label" -lt 7400 ] || fail "the play button has no label ($label of 7600 pixels are plain accent)"

# "Alta", then play.
xdotool mousemove $(launcher_at 327 481) click 1
quality_saved() { grep -aq '^Quality=high' "$data/Launcher.ini" 2>/dev/null; }
poll 5 quality_saved || fail "the quality was not saved: $(cat "$data/Launcher.ini" 2>/dev/null)"
xdotool mousemove $(launcher_at 160 341) click 1

box="$(visible_window 'Marvessa Quentos' 90)" || fail "no error box from the game within 90 s"
# The box is drawn once its OK button shows (more than the box's background colour).
box_drawn() {
  local bx by bw bh
  read -r bx by bw bh < <(client_geometry "$box")
  [ "$(screen_colours "$bx" "$by" "$bw" "$bh")" -gt 2 ]
}
wait_until 30 "the error box was not drawn" box_drawn
screenshot wine_game_error
# Wine's HLSL compiler refuses the program: the line is the compiler's own message about it.
grep -aq '^E .*Marvessa shaders:[0-9]*:[0-9]*: E[0-9]*: ' "$data/juego.log" ||
  fail "no shader compiler error in the game's log: $(cat "$data/juego.log")"
grep -a '^E ' "$data/juego.log" >"$ARTIFACTS/error-line.txt"
close_box "$box"

# The launcher's 350 ms poll sees the end: the status dot turns from the accent to the error colour.
xdotool mousemove $(launcher_at 480 20)
status_dot_not_accent() { screenshot wine_launcher_after && ! near "$(launcher_colour wine_launcher_after 36 564)" "$launcher_accent" 20; }
poll 10 status_dot_not_accent || fail "the launcher did not report the game's abnormal end"
# Enabled again: the accent, or its hovered shade when Wine reports no motion after the box.
play="$(launcher_colour wine_launcher_after 60 322)"
near "$play" "$launcher_accent" 3 || near "$play" 150,253,225 3 || fail "play button not ready again after the game ended: $play"
kill "$launcher_pid" 2>/dev/null || true
launcher_pid=""

# The game on its own: the same box, then exit code 1.
wine "$DIST/Marvessa Quentos.exe" --quality=low >"$ARTIFACTS/game.out" 2>&1 &
game_pid=$!
box="$(visible_window 'Marvessa Quentos' 90)" || fail "no error box from the game started directly"
close_box "$box"
status=0
wait "$game_pid" || status=$?
game_pid=""
[ "$status" = 1 ] || fail "the game ended with code $status after its error box, expected 1"
echo "wine launcher starts game: ok ($(cat "$ARTIFACTS/error-line.txt"))"
