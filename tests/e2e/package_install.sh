# The Debian package on this machine: cpack makes it, apt-get installs it, the desktop entry's
# command starts the launcher, its play button starts the installed game, which logs its city;
# both windows show the installed icon; then the package is purged and nothing of it may be left
# outside the player's data folder.
# This changes the system (it installs into /usr): it needs root or sudo without a password and
# skips (exit 77) without them. One run at a time on the machine, whichever build tree it is from.
# Expects CPACK_CONFIG (the build tree's CPackConfig.cmake), PACKAGE (the package's name) and
# PRIVATE_DIR and BIN_DIR (its program folder and its command's folder under the prefix).
source "$(dirname "$0")/harness.sh"

skip() { echo "SKIP: $*"; exit 77; }

as_root=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null ||
    skip "installing the package needs root or sudo without a password"
  as_root=(sudo -n)
fi
root() { "${as_root[@]}" "$@"; }
apt() { root env DEBIAN_FRONTEND=noninteractive apt-get -y -q -o DPkg::Lock::Timeout=300 "$@"; }
installed() { dpkg-query -W -f='${db:Status-Status}' "$PACKAGE" 2>/dev/null | grep -qx installed; }

# Other build trees on this machine may run this test too: they take turns on one lock.
lock_dir=/run/lock
[ -w "$lock_dir" ] || lock_dir=/tmp
exec 9>>"$lock_dir/$PACKAGE-package-test.lock"
flock -w 600 9 || fail "another package test held the lock for 10 minutes"
# Written before installing and removed after purging: a package found installed with it was left
# by a run that was killed, and is ours to remove; without it, it is a player's and stays.
marker="$lock_dir/$PACKAGE-package-test.installed"

work="$(mktemp -d)"
launcher_pid=""
purge_package() {
  [ -n "$launcher_pid" ] && kill "$launcher_pid" 2>/dev/null
  launcher_pid=""
  if [ -e "$marker" ]; then
    installed && apt purge "$PACKAGE" >>"$ARTIFACTS/apt.out" 2>&1
    installed || rm -f "$marker"
  fi
}
trap 'purge_package; cleanup; rm -rf "$work"' EXIT
purge_package
installed && skip "$PACKAGE is already installed on this machine; the test leaves a player's installation alone"

# The package, and what is in it.
cpack -G DEB --config "$CPACK_CONFIG" -B "$work/cpack" >"$ARTIFACTS/cpack.out" 2>&1 ||
  fail "cpack failed: $(tail -n 20 "$ARTIFACTS/cpack.out")"
deb="$(find "$work/cpack" -maxdepth 1 -name "${PACKAGE}_*.deb" | head -n 1)"
[ -n "$deb" ] || fail "cpack made no .deb: $(tail -n 20 "$ARTIFACTS/cpack.out")"
cp "$deb" "$ARTIFACTS/"
dpkg-deb --info "$deb" >"$ARTIFACTS/package-info.txt"
control_members="$(dpkg-deb --ctrl-tarfile "$deb" | tar -t | sed 's|^\./||' | grep -v '^$' | sort | tr '\n' ' ')"
[ "$control_members" = "control md5sums " ] || fail "the package carries more than its control data: $control_members"
depends="$(dpkg-deb --field "$deb" Depends)"
[ -n "$(dpkg-deb --field "$deb" Description)" ] || fail "the package has no description"

# Every library the programs link must come from a package the package depends on.
# package_of LIBRARY: the package owning a library, asked under each name the merged /usr gives it.
package_of() {
  local real candidate owner
  real="$(readlink -f "$1")"
  for candidate in "$1" "$real" "${real#/usr}" "/usr${1#/usr}"; do
    owner="$(dpkg -S "$candidate" 2>/dev/null | awk -F: 'NR == 1 {print $1}')"
    [ -n "$owner" ] && echo "$owner" && return 0
  done
  return 0
}
dpkg-deb --extract "$deb" "$work/tree"
while read -r program; do
  while read -r soname; do
    library="$(ldconfig -p | awk -v name="$soname" '$1 == name && /x86-64/ && !found {print $NF; found = 1}')"
    [ -n "$library" ] || fail "$(basename "$program") links $soname, which this system does not have"
    owner="$(package_of "$library")"
    [ -n "$owner" ] || fail "no package owns $library"
    [[ ", $depends," == *", $owner "* || ", $depends," == *", $owner,"* ]] ||
      fail "$(basename "$program") links $soname from $owner, which is not in Depends: $depends"
  done < <(readelf -d "$program" | awk '/\(NEEDED\)/ {gsub(/[][]/, "", $NF); print $NF}')
done < <(find "$work/tree" -type f -perm -u+x)

# The system folders before: a path that is new after the purge and owned by no package is left over.
# (Folders this user may not read are passed over alike both times.)
system_paths() {
  local roots=() root
  for root in /usr /etc /opt /srv /var/games /var/lib; do [ -d "$root" ] && roots+=("$root"); done
  { find "${roots[@]}" -xdev \( -path /var/lib/apt -o -path /var/lib/dpkg \) -prune -o -print 2>/dev/null || true; } | sort
}
system_paths >"$work/before.txt"

touch "$marker"
apt install --no-install-recommends "$deb" >"$ARTIFACTS/apt.out" 2>&1 ||
  fail "apt-get could not install the package: $(tail -n 20 "$ARTIFACTS/apt.out")"
installed || fail "the package is not installed after apt-get install"
dpkg -L "$PACKAGE" >"$ARTIFACTS/package-files.txt"

# The desktop entry's command, as a desktop starts it: the system's PATH and a player's own home.
entry="/usr/share/applications/$PACKAGE.desktop"
[ -f "$entry" ] || fail "no desktop entry at $entry"
command_line="$(sed -n 's/^Exec=//p' "$entry" | head -n 1 | sed 's/ %[fFuUick]//g')"
[ -n "$command_line" ] || fail "the desktop entry has no Exec line"
home="$work/home"
mkdir -p "$home"
# A returning player: the opening cinematic was seen, so the game goes straight to play.
opening_seen
session=(DISPLAY="$DISPLAY" HOME="$home" XDG_DATA_HOME="$data_home" XDG_CACHE_HOME="$home/.cache"
         XDG_CONFIG_HOME="$home/.config" PATH=/usr/local/bin:/usr/bin:/bin:/usr/games)
[ -n "${XAUTHORITY:-}" ] && session+=(XAUTHORITY="$XAUTHORITY")
[ -n "${LP_NUM_THREADS:-}" ] && session+=(LP_NUM_THREADS="$LP_NUM_THREADS")
# Without the lock's descriptor: a launcher that outlived a killed test must not hold the lock.
env -i "${session[@]}" sh -c "exec $command_line" >"$ARTIFACTS/launcher.out" 2>&1 9>&- &
launcher_pid=$!

wait_until 60 "no launcher window after running '$command_line'" launcher_shown
[ "$(readlink "/proc/$launcher_pid/exe")" = "/usr/$PRIVATE_DIR/Tornavel" ] ||
  fail "the desktop entry started $(readlink "/proc/$launcher_pid/exe"), not the installed launcher"
# The installed programs find their icon where the package put it (on this bare display only the
# program itself sets one).
has_icon() { xprop -id "$1" -notype 32c _NET_WM_ICON | grep -q '^_NET_WM_ICON = [1-9]'; }
has_icon "$launcher_window" || fail "the installed launcher shows no icon: $(cat "$ARTIFACTS/launcher.out")"
# The launcher takes clicks once it has painted its play button (with the pointer off it, so it
# is not drawn hovered).
xdotool mousemove $(launcher_at 480 20)
wait_pixel screenshot launcher_ready $(launcher_at 60 322) "$launcher_accent" 0 "the launcher did not paint its play button"

# Play, and wait for the installed game to build its city.
installed_game_shown() {
  local id pid
  for id in $(xdotool search --all --name '^Marvessa Quentos$' 2>/dev/null); do
    pid="$(xdotool getwindowpid "$id" 2>/dev/null || true)"
    [ -n "$pid" ] && [ "$(ps -o ppid= -p "$pid" | tr -d ' ')" = "$launcher_pid" ] || continue
    viewable "$id" && game_window="$id" && game_pid="$pid" && return 0
  done
  return 1
}
installed_game_built_city() {
  kill -0 "$game_pid" 2>/dev/null || fail "the installed game ended: $(cat "$log_file" 2>/dev/null)"
  grep -qE '^I [0-9:]{8} Duv Izezuze · [0-9]+ triángulos · [0-9]+ sectores\.$' "$log_file" 2>/dev/null
}
xdotool mousemove $(launcher_at 160 341) click 1
wait_until 120 "no game window after pressing play" installed_game_shown
[ "$(readlink "/proc/$game_pid/exe")" = "/usr/$PRIVATE_DIR/Marvessa Quentos" ] ||
  fail "the launcher started $(readlink "/proc/$game_pid/exe"), not the installed game"
wait_until 120 "the installed game logged no city" installed_game_built_city
grep -q 'Paquete de recursos autenticado' "$log_file" || fail "the installed game did not open the installed pack"
has_icon "$game_window" || fail "the installed game shows no icon: $(grep 'icono' "$log_file")"
# Playing: the heads-up display's title bar is drawn in its accent colour.
wait_until 60 "the installed game drew no heads-up display after building its city" \
  shot_shows installed_game hud_shown

# The game is the launcher's child: the launcher's status line tells how it ended.
"$CLOSE_WINDOW" "$game_window" || fail "could not ask the game window to close"
wait_until 30 "the installed game did not end after its window was closed" launched_game_ended
game_pid=""
xdotool mousemove $(launcher_at 480 20)
wait_pixel screenshot launcher_after $(launcher_at 60 322) "$launcher_accent" 0 "the launcher did not see the game end"
[ "$(launcher_colour launcher_after 36 564)" = "$launcher_accent" ] ||
  fail "the launcher reports that the installed game ended with an error"
"$CLOSE_WINDOW" "$launcher_window" || fail "could not ask the launcher to close"
status=0
wait "$launcher_pid" || status=$?
launcher_pid=""
[ "$status" = 0 ] || fail "the installed launcher ended with code $status"

apt purge "$PACKAGE" >>"$ARTIFACTS/apt.out" 2>&1 || fail "apt-get could not remove the package: $(tail -n 20 "$ARTIFACTS/apt.out")"
installed && fail "the package is still installed after apt-get purge"
rm -f "$marker"

# Nothing of the package in the system folders, and nothing in the player's home but the data
# folder and what the system's libraries keep there (Mesa's shader cache, fontconfig's cache,
# PulseAudio's client folder).
system_paths >"$work/after.txt"
leftovers=""
while read -r path; do
  dpkg -S "$path" >/dev/null 2>&1 || leftovers+="$path "
done < <(comm -13 "$work/before.txt" "$work/after.txt")
[ -z "$leftovers" ] || fail "left on the system after the purge: $leftovers"
[ ! -e "/usr/$PRIVATE_DIR" ] && [ ! -e "/usr/$BIN_DIR/$PACKAGE" ] && [ ! -e "$entry" ] ||
  fail "the program folder, the command or the desktop entry survived the purge"
home_files="$(cd "$home" && find . -mindepth 1 -not -path './.cache' -not -path './.cache/mesa_shader_cache*' \
  -not -path './.cache/fontconfig*' \
  -not -path ./.config -not -path './.config/pulse*' | tr '\n' ' ')"
[ -z "$home_files" ] || fail "the programs wrote outside the player's data folder: $home_files"
[ -s "$log_file" ] || fail "the player's data folder lost the game's log"

echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes, installed size $(dpkg-deb --field "$deb" Installed-Size) KiB"
echo "depends: $depends"
echo "package install: ok"
