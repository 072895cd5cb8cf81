# The launcher opens its 960 × 600 window; its play button starts the game with the launcher's
# settings; while the game runs the button is disabled; closing the game brings the launcher back
# to its ready state with a normal-close status, and closing the launcher ends it with code 0.
source "$(dirname "$0")/harness.sh"

start_launcher
read -r lx ly lw lh < <(launcher_geometry)
[ "$lw" = 960 ] && [ "$lh" = 600 ] || fail "launcher client area is ${lw}x${lh}, expected 960x600"

# Points of the design canvas (scale 1 at 960 × 600) on the screen.
at() { echo $((lx + $1)) $((ly + $2)); }
colour_at() { pixel "$1" $((lx + $2)) $((ly + $3)); }
# wait_colour_at SHOT X Y R,G,B WHAT: screenshots until the design point shows the colour.
wait_colour_at() { wait_screen_pixel "$1" $((lx + $2)) $((ly + $3)) "$4" 0 "$5"; }

xdotool mousemove $(at 480 20)  # a pointer left over a control would draw it hovered
wait_colour_at launcher_idle 60 322 "109,236,203" "play button not in accent"
[ "$(colour_at launcher_idle 5 5)" = "13,20,28" ] || fail "top bar colour wrong: $(colour_at launcher_idle 5 5)"
[ "$(colour_at launcher_idle 36 564)" = "109,236,203" ] || fail "status dot not in accent"

# "Alta", then play.
xdotool mousemove $(at 327 481) click 1
xdotool mousemove $(at 160 341) click 1
any_game_window_shown() {
  game_window="$(first_window 'Marvessa Quentos')"
  viewable "$game_window"
}
# A high-quality start on a loaded machine takes a while.
wait_until 120 "no game window after pressing play" any_game_window_shown
game_pid="$(xdotool getwindowpid "$game_window")"
# Wine starts a Windows program's child through its own server, so only Linux shows the parentage.
on_windows || [ "$(ps -o ppid= -p "$game_pid" | tr -d ' ')" = "$launcher_pid" ] || fail "the game is not the launcher's child"
tr '\0' ' ' <"/proc/$game_pid/cmdline" | grep -q -- ' --quality=high *$' || fail "wrong switches: $(tr '\0' ' ' <"/proc/$game_pid/cmdline")"
grep -q '^Quality=high' "$data_home/Tornavel/Marvessa Quentos/Launcher.ini" || fail "the quality was not saved"
# The disabled play button; the game's own window may cover the launcher, so raise it first.
xdotool windowactivate --sync "$launcher_window" >/dev/null 2>&1 || xdotool windowraise "$launcher_window"
wait_colour_at launcher_running 60 322 "39,65,65" "play button not disabled while the game runs"

"$CLOSE_WINDOW" "$game_window" || fail "could not ask the game window to close"
# The launcher reaps its child: until then the game lingers as a zombie.
game_exited() { ! [ -d "/proc/$game_pid" ] || [ "$(awk '{print $3}' "/proc/$game_pid/stat" 2>/dev/null)" = Z ]; }
wait_until 30 "the game did not end after its window was closed" game_exited
game_pid=""
xdotool mousemove $(at 480 20)  # off the play button, so it is not drawn hovered
wait_colour_at launcher_after 60 322 "109,236,203" "play button not ready again after the game closed"
[ "$(colour_at launcher_after 36 564)" = "109,236,203" ] || fail "status dot shows an error after a normal close"
grep -q '^I .* Calidad alta$' "$log_file" || fail "the game did not start with high quality"

close_launcher
echo "launcher starts game: ok"
