#!/usr/bin/env bash
# The renderer's ten fixed views as the Windows build draws them under Wine 10 (Direct3D 11,
# through Wine, onto OpenGL), against the Linux build's pictures of the same views (OpenGL
# directly), both by the end-to-end views script. The two paths round differently, draw the
# texts with different font engines and faces, and the street's walkers and cars stand a little
# apart by the time each picture is taken, so pixels cannot match; but a wrong shader, a missing
# pass or a swapped texture changes the colour of a large part of the picture. The measure: the
# pictures are averaged into 40 × 40 tiles, and a tile differs when its colours are more than 8 %
# of full scale apart; at most 6 % of the tiles may differ. Texts and walkers make up to 4 %: the
# prefix's stand-in for Segoe UI is wider, so an objective that fits one line on Linux takes two
# on Windows and its panel grows over the scene. The measure itself must refuse
# deliberately broken pictures (channels swapped, the display curve undone, another hour's light,
# a mirrored part), or it would pass anything.
# Runs on the build machine; the Windows pictures are drawn inside the Wine 10 root. Expects
# WINE_DIST, LINUX_TREE, CLOSE_WINDOW, ARTIFACTS and the root's variables; VIEWS, as for the views
# script, draws and compares only those views (the one that draws start-medium draws start-17h55 too,
# for the measure's refusals).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
views="$here/../e2e/render_views.sh"
windows="$ARTIFACTS/windows"
linux="$ARTIFACTS/linux"
rm -rf "$ARTIFACTS"
mkdir -p "$windows" "$linux"
fail() { echo "FAIL: $*" >&2; exit 1; }

# The Windows pictures first: without root rights the root skips the test before the Linux run.
status=0
ARTIFACTS="$windows" bash "$here/wine10/root.sh" run bash "$views" || status=$?
[ "$status" = 0 ] || exit "$status"
env -u WINE_DIST GAME="$LINUX_TREE/dist/Marvessa Quentos" ARTIFACTS="$linux" bash "$views"

tile_columns=32 tile_rows=18  # 40 × 40 pixels at 1280 × 720
most_differing=$((tile_columns * tile_rows * 6 / 100))

# differing_tiles A B: how many tiles of the two pictures differ.
differing_tiles() {
  convert "$1" -scale "${tile_columns}x${tile_rows}!" "$ARTIFACTS/tiles-a.png"
  convert "$2" -scale "${tile_columns}x${tile_rows}!" "$ARTIFACTS/tiles-b.png"
  compare -metric AE -fuzz 8% "$ARTIFACTS/tiles-a.png" "$ARTIFACTS/tiles-b.png" null: 2>&1 || true
}

report="$ARTIFACTS/tiles.txt"
: >"$report"
for picture in "$linux"/*.png; do
  name="$(basename "$picture" .png)"
  [ -f "$windows/$name.png" ] || fail "$name: no Windows picture"
  count="$(differing_tiles "$picture" "$windows/$name.png")"
  echo "$name $count of $((tile_columns * tile_rows)) tiles differ" >>"$report"
  [ "$count" -le "$most_differing" ] || fail "$name: $count tiles differ from the Linux picture, at most $most_differing may"
done
expected=10
[ -z "${VIEWS:-}" ] || expected="$(wc -w <<<"$VIEWS")"
[ "$(wc -l <"$report")" = "$expected" ] || fail "expected $expected views, compared $(wc -l <"$report")"

# The measure refuses broken pictures of the start view, in the run that draws it.
if [ -f "$windows/start-medium.png" ]; then
  [ -f "$windows/start-17h55.png" ] || fail "the measure's refusals need start-17h55 drawn beside start-medium"
  reference="$linux/start-medium.png"
  drawn="$windows/start-medium.png"
  convert "$drawn" -separate -swap 0,2 -combine "$ARTIFACTS/broken-channels.png"
  convert "$drawn" -gamma 0.4545 "$ARTIFACTS/broken-curve.png"
  convert "$drawn" -region 600x300+200+350 -flop +region "$ARTIFACTS/broken-mirrored.png"
  cp "$windows/start-17h55.png" "$ARTIFACTS/broken-hour.png"
  for broken in channels curve mirrored hour; do
    count="$(differing_tiles "$reference" "$ARTIFACTS/broken-$broken.png")"
    echo "broken-$broken $count of $((tile_columns * tile_rows)) tiles differ" >>"$report"
    [ "$count" -gt "$most_differing" ] || fail "the measure passes a broken picture ($broken: $count tiles differ)"
  done
fi
rm -f "$ARTIFACTS/tiles-a.png" "$ARTIFACTS/tiles-b.png"
cat "$report"
echo "the Windows views match the Linux ones: ok"
