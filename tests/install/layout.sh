# `cmake --install` into a scratch prefix: the private folder holds exactly the game, this build
# tree's sealed pack and the launcher; the command on the PATH is a relative link that resolves to
# the launcher; the desktop entry validates; the icon stands in the hicolor theme at every size,
# and the Windows icon file holds the same pictures at the sizes up to 256.
# Expects BUILD_DIR, PACKAGE, PRIVATE_DIR and BIN_DIR (folders under the prefix), PACK (the
# build's pack), ICON_SIZES and ICON_ICO.
set -euo pipefail
fail() { echo "FAIL: $*" >&2; exit 1; }

prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
cmake --install "$BUILD_DIR" --prefix "$prefix" >"$prefix/install.out" 2>&1 ||
  fail "cmake --install failed: $(cat "$prefix/install.out")"

private="$prefix/$PRIVATE_DIR"
contents="$(cd "$private" && find . -mindepth 1 | sort | tr '\n' '|')"
[ "$contents" = "./Marvessa Quentos|./Marvessa Quentos.pak|./Tornavel|" ] || fail "the program folder holds: $contents"
[ -x "$private/Marvessa Quentos" ] && [ -x "$private/Tornavel" ] || fail "the programs are not executable"
cmp -s "$private/Marvessa Quentos.pak" "$PACK" || fail "the installed pack is not the one this build sealed"

command="$prefix/$BIN_DIR/$PACKAGE"
[ -L "$command" ] || fail "$command is not a link"
case "$(readlink "$command")" in /*) fail "the command links to an absolute path: $(readlink "$command")" ;; esac
[ "$(readlink -f "$command")" = "$(readlink -f "$private/Tornavel")" ] ||
  fail "the command leads to $(readlink -f "$command"), not the launcher"

entry="$prefix/share/applications/$PACKAGE.desktop"
[ -f "$entry" ] || fail "no desktop entry"
report="$(desktop-file-validate "$entry" 2>&1)" || fail "desktop-file-validate: $report"
[ -z "$report" ] || fail "desktop-file-validate has remarks: $report"
for line in "Exec=$PACKAGE" "Icon=$PACKAGE" "Name=Marvessa Quentos" "Comment=La última baliza · Explora Duv Izezuze."; do
  grep -qxF "$line" "$entry" || fail "the desktop entry lacks '$line'"
done
grep -qE '^Categories=(.*;)?Game;' "$entry" || fail "the desktop entry is not in the Game category"

# Each size: the right dimensions, transparent corners outside the rounded tile, an opaque centre.
for size in $ICON_SIZES; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/$PACKAGE.png"
  [ -f "$icon" ] || fail "no ${size}x${size} icon"
  facts="$(convert "$icon" -format '%wx%h %[fx:p{0,0}.a] %[fx:p{w/2,h/2}.a]' info:)"
  [ "$facts" = "${size}x${size} 0 1" ] || fail "the ${size}x${size} icon reads as '$facts' (size, corner and centre opacity)"
done
windows_sizes="$(identify -format '%w ' "$ICON_ICO")"
expected="$(for size in $ICON_SIZES; do if [ "$size" -le 256 ]; then printf '%s ' "$size"; fi; done)"
[ "$windows_sizes" = "$expected" ] || fail "the Windows icon file holds sizes '$windows_sizes', not '$expected'"
# Each of its entries shows the same pixels as the theme icon of that size.
entry=0
for size in $expected; do
  difference="$(compare -metric AE "$ICON_ICO[$entry]" "$prefix/share/icons/hicolor/${size}x${size}/apps/$PACKAGE.png" null: 2>&1 || true)"
  [ "$difference" = 0 ] || fail "the Windows icon's ${size}-pixel entry differs from the theme icon in $difference pixels"
  entry=$((entry + 1))
done
echo "install layout: ok"
