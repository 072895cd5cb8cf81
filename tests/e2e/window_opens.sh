# The window opens with its title and a 1280 × 720 client area, shows a rendered frame, and the
# start-up lines reach "juego.log"; closing it ends the game with exit code 0.
source "$(dirname "$0")/harness.sh"

start_game
read -r x y width height < <(window_geometry)
[ "$width" = 1280 ] && [ "$height" = 720 ] || fail "client area is ${width}x${height}, expected 1280x720"
[ "$(xdotool getwindowname "$game_window")" = "Marvessa Quentos" ] || fail "wrong title"

# A presented city frame has thousands of colours; a black or cleared window has one. The first
# software-rendered frame may take a few seconds.
colours() { convert "$ARTIFACTS/$1.png" -format %k info:; }
rendered() { [ "$(colours "$1")" -gt 2000 ]; }
poll 30 shot_shows window rendered || fail "the frame shows only $(colours window) colours: nothing was rendered"

grep -q '^I [0-2][0-9]:[0-5][0-9]:[0-5][0-9] Marvessa Quentos 0\.6 · arranque$' "$log_file" || fail "no start line in the log"
grep -Eq '^I .* (OpenGL 4\.5|Direct3D 11) · .+$' "$log_file" || fail "no renderer line in the log"
grep -q '^I .* Calidad media$' "$log_file" || fail "no quality line in the log"
grep -q "^I .* Paquete de recursos autenticado · 5 modelos civiles cargados\.$" "$log_file" || fail "no pack line in the log"
grep -q "^I .* Duv Izezuze · [0-9]\+ triángulos · [0-9]\+ sectores\.$" "$log_file" || fail "no city line in the log"
# An X server gives the mouse's raw motion.
! grep -q 'entrada directa del ratón' "$log_file" || fail "raw mouse motion refused on X"

close_game
[ "$exit_status" = 0 ] || fail "exit code $exit_status after closing the window"
echo "window opens: ok"
