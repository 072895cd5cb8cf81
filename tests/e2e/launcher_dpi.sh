# On a desktop set to 144 DPI ("Xft.dpi", what X desktops set for their scaling) the launcher
# opens at 960 × 600 × 1.5 and cannot be made smaller than 740 × 462 × 1.5; its canvas fills it.
# When the desktop goes back to 96 DPI the window follows: 960 × 600, smallest 740 × 462.
source "$(dirname "$0")/harness.sh"

resources_before="$(xprop -root -notype RESOURCE_MANAGER 2>/dev/null | grep -c '=' || true)"
restore() {
  [ "$resources_before" = 0 ] && xprop -root -remove RESOURCE_MANAGER 2>/dev/null || true
  cleanup
}
trap restore EXIT
[ "$resources_before" = 0 ] || fail "the display already carries X resources; this test sets its own"
set_dpi() { xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "$(printf 'Xft.dpi:\t%s\n' "$1")"; }

client_size() { launcher_geometry | awk '{print $3, $4}'; }
client_is() { [ "$(client_size)" = "$1" ]; }
minimum_is() { [ "$(minimum_hint "$launcher_window")" = "$1" ]; }

set_dpi 144
start_launcher
wait_until 10 "the launcher's client area is $(client_size), not 1440 900" client_is "1440 900"
wait_until 10 "the smallest client area is '$(minimum_hint "$launcher_window")', not 1110 693" minimum_is "1110 693"
if [ -n "${WINDOW_MANAGER:-}" ]; then
  xdotool windowsize "$launcher_window" 300 200
  wait_until 10 "asked for 300 x 200 the client area is $(client_size), not 1110 693" client_is "1110 693"
  xdotool windowsize "$launcher_window" 1440 900
  wait_until 10 "the client area did not come back to 1440 x 900" client_is "1440 900"
fi

# The canvas is drawn at scale 1.5: the play button's accent at design point (60, 322), the top
# bar's colour at (5, 5).
xdotool mousemove $(launcher_at 720 30)  # off every control
wait_pixel screenshot launcher_144dpi $(launcher_at 90 483) "$launcher_accent" 0 "the play button is not drawn at scale 1.5"
[ "$(launcher_colour launcher_144dpi 7 7)" = "$launcher_bar" ] || fail "top bar colour wrong at scale 1.5"

set_dpi 96
wait_until 10 "after the change to 96 DPI the client area is $(client_size), not 960 600" client_is "960 600"
wait_until 10 "after the change to 96 DPI the smallest client area is '$(minimum_hint "$launcher_window")'" minimum_is "740 462"
wait_pixel screenshot launcher_96dpi $(launcher_at 60 322) "$launcher_accent" 0 "the play button is not drawn at scale 1 after the change"

close_launcher
echo "launcher follows the desktop's DPI: ok"
