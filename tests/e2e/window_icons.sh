# Both windows show the program's icon: the game's and the launcher's windows carry it in
# _NET_WM_ICON, pixel for pixel the icon the build drew, whether they run in the build's player
# folder or in a copy of that folder elsewhere (as a player unpacks it), and then nothing is
# warned. Copies of the programs with no icon where they look for it say so (the game in its log,
# the launcher on its terminal) and run on without one. Expects WINDOW_ICON, the build's image of
# the icon the windows show.
source "$(dirname "$0")/harness.sh"

copies="$(mktemp -d)"
trap 'rm -rf "$copies"; cleanup' EXIT

# icon_image WINDOW NAME: the first image of the window's _NET_WM_ICON (32-bit ARGB values after
# its width and height) as $ARTIFACTS/NAME.png; fails when the window has no icon.
icon_image() {
  xprop -id "$1" -notype 32c _NET_WM_ICON >"$ARTIFACTS/$2.property" || fail "xprop could not read window $1"
  grep -q '^_NET_WM_ICON = ' "$ARTIFACTS/$2.property" || fail "$2: the window has no icon: $(cat "$ARTIFACTS/$2.property")"
  sed 's/^_NET_WM_ICON = //' "$ARTIFACTS/$2.property" | tr -d ' ' | tr ',' '\n' | awk '
    NR == 1 { w = $1 } NR == 2 { h = $1; print "# ImageMagick pixel enumeration: " w "," h ",255,srgba" }
    NR > 2 && NR <= 2 + w * h {
      i = NR - 3
      a = int($1 / 16777216) % 256; r = int($1 / 65536) % 256; g = int($1 / 256) % 256; b = $1 % 256
      printf "%d,%d: (%d,%d,%d,%d)\n", i % w, int(i / w), r, g, b, a
    }' >"$ARTIFACTS/$2.txt"
  convert "txt:$ARTIFACTS/$2.txt" "$ARTIFACTS/$2.png" || fail "$2: the icon property is not an image"
}

# check_icon WINDOW NAME: the window shows the program's icon.
check_icon() {
  icon_image "$1" "$2"
  local size expected colours differing
  size="$(identify -format '%wx%h' "$ARTIFACTS/$2.png")"
  expected="$(identify -format '%wx%h' "$WINDOW_ICON")"
  [ "$size" = "$expected" ] || fail "$2 is $size, expected $expected"
  # A drawn icon has many colours; a blank or cleared one has one or two.
  colours="$(identify -format '%k' "$ARTIFACTS/$2.png")"
  [ "$colours" -gt 16 ] || fail "$2 shows only $colours colours"
  differing="$(compare -metric AE "$ARTIFACTS/$2.png" "$WINDOW_ICON" null: 2>&1 || true)"
  [ "$differing" = 0 ] || fail "$2 differs from the program's icon in $differing pixels"
}

[ -f "$WINDOW_ICON" ] || fail "the build drew no icon at $WINDOW_ICON"

# The programs as the build lays them out.
start_launcher
launch_game
check_icon "$launcher_window" launcher-icon
check_icon "$game_window" game-icon
close_game
[ "$exit_status" = 0 ] || fail "game exit code $exit_status"
close_launcher

icon_missing='Falta el icono del programa \(.+\); la ventana queda sin icono\.$'
icon_problem='(Falta|No se pudo leer|No se pudo usar) el icono del programa'

# The whole player's folder copied to a place of its own, far from the build tree and from any
# installed icon theme: it carries what its programs need.
player="$copies/unpacked/Marvessa Quentos"
mkdir -p "$(dirname "$player")"
cp -r "$(dirname "$GAME")" "$player"
LAUNCHER="$player/$(basename "$LAUNCHER")" start_launcher
lines="$(log_line_count)"
GAME="$player/$(basename "$GAME")" start_game
check_icon "$launcher_window" copied-launcher-icon
check_icon "$game_window" copied-game-icon
close_game
[ "$exit_status" = 0 ] || fail "game exit code $exit_status in the copied folder"
close_launcher
! grep -E "$icon_problem" "$ARTIFACTS/launcher.out" || fail "the launcher in the copied folder warned of its icon"
! tail -n +"$((lines + 1))" "$log_file" | grep -E "^W .*$icon_problem" || fail "the game in the copied folder warned of its icon"

# A window manager gives a window without an icon one of its own (openbox does), so the programs
# without theirs are watched on the bare display.
if [ -n "${WINDOW_MANAGER:-}" ]; then
  echo "window icons: ok"
  exit 0
fi

# Copies of the programs and the pack in a folder of their own, with no icon anywhere near.
folder="$copies/lib/programs"
mkdir -p "$folder"
cp "$GAME" "$LAUNCHER" "$(dirname "$GAME")/Marvessa Quentos.pak" "$folder/"

LAUNCHER="$folder/$(basename "$LAUNCHER")" start_launcher
grep -qE "^Tornavel: $icon_missing" "$ARTIFACTS/launcher.out" || fail "the launcher did not tell of its missing icon: $(cat "$ARTIFACTS/launcher.out")"
xprop -id "$launcher_window" _NET_WM_ICON | grep -q 'not found' || fail "the launcher without an icon shows one"
close_launcher

lines="$(log_line_count)"
GAME="$folder/$(basename "$GAME")" launch_game
wait_log "$lines" "^W [0-9:]{8} $icon_missing" 1 "the missing icon's warning"
xprop -id "$game_window" _NET_WM_ICON | grep -q 'not found' || fail "the game without an icon shows one"
close_game
[ "$exit_status" = 0 ] || fail "game exit code $exit_status without its icon"
echo "window icons: ok"
