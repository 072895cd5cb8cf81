# The launcher opens its 960 × 600 window; its play button starts the game with the launcher's
# settings; while the game runs the button is disabled; closing the game brings the launcher back
# to its ready state with a normal-close status, and closing the launcher ends it with code 0.
source "$(dirname "$0")/harness.sh"

start_launcher
read -r _ _ lw lh < <(launcher_geometry)
[ "$lw" = 960 ] && [ "$lh" = 600 ] || fail "launcher client area is ${lw}x${lh}, expected 960x600"

# wait_colour_at SHOT X Y R,G,B WHAT: screenshots until the design point shows the colour.
wait_colour_at() { wait_pixel screenshot "$1" $(launcher_at "$2" "$3") "$4" 0 "$5"; }

xdotool mousemove $(launcher_at 480 20)  # a pointer left over a control would draw it hovered
wait_colour_at launcher_idle 60 322 "$launcher_accent" "play button not in accent"
[ "$(launcher_colour launcher_idle 5 5)" = "$launcher_bar" ] || fail "top bar colour wrong: $(launcher_colour launcher_idle 5 5)"
[ "$(launcher_colour launcher_idle 36 564)" = "$launcher_accent" ] || fail "status dot not in accent"

# "Alta", then play.
xdotool mousemove $(launcher_at 327 481) click 1
xdotool mousemove $(launcher_at 160 341) click 1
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
wait_until 30 "the game did not end after its window was closed" launched_game_ended
game_pid=""
xdotool mousemove $(launcher_at 480 20)  # off the play button, so it is not drawn hovered
wait_colour_at launcher_after 60 322 "$launcher_accent" "play button not ready again after the game closed"
[ "$(launcher_colour launcher_after 36 564)" = "$launcher_accent" ] || fail "status dot shows an error after a normal close"
grep -q '^I .* Calidad alta$' "$log_file" || fail "the game did not start with high quality"

close_launcher
echo "launcher starts game: ok"
