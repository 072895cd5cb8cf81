# The city as the renderer draws it: the start view at every quality, three hours, rain, the
# harbour water, a shop street at night, the plaza fountain and inside the café. Each view is kept
# as a screenshot; the checks catch frames that are empty, black or lit at the wrong time.
# VIEWS (names, space-separated) draws only those, and makes only the checks between them, so
# CTest can draw the views in parts side by side; by default every view.
source "$(dirname "$0")/harness.sh"

# drawn NAME: whether this run draws view NAME.
drawn() { [ -z "${VIEWS:-}" ] || [[ " $VIEWS " == *" $1 "* ]]; }

# thirty_frames_drawn: whether the game has reported its first frame statistics (every 30th frame):
# by then the follow camera has eased into place and every pass has run many times.
thirty_frames_drawn() { grep -qE '^frame [0-9]+:' "$ARTIFACTS/game.out"; }

# view NAME QUALITY MQ_VIEW: starts the game on the view, waits for thirty frames, keeps the
# client area as NAME.png and closes the game.
views_drawn=" "
view() {
  drawn "$1" || return 0
  views_drawn+="$1 "
  opening_seen
  MQ_FRAME_STATS=1 MQ_VIEW="$3" start_game "--quality=$2"
  wait_until 300 "$1: thirty frames were not drawn" thirty_frames_drawn
  shot "$1"
  close_game
  [ "$exit_status" = 0 ] || fail "$1: exit code $exit_status"
  local spread
  spread="$(convert "$ARTIFACTS/$1.png" -colorspace Gray -format '%[fx:int(1000*standard_deviation)]' info:)"
  [ "$spread" -gt 40 ] || fail "$1: the frame is nearly uniform (spread $spread)"
}

# mean NAME: the mean brightness of a screenshot, 0..1000.
mean() { convert "$ARTIFACTS/$1.png" -colorspace Gray -format '%[fx:int(1000*mean)]' info:; }

start="3,3.2,24.5,3,1.34,18"
view start-low low "$start,10.8,0"
view start-medium medium "$start,10.8,0"
view start-high high "$start,10.8,0"
view start-17h55 medium "$start,17.55,0"
view start-21h30 medium "$start,21.3,0"
view start-rain medium "$start,10.8,1"
view harbour medium "186,7,24,236,-0.4,-12,10.8,0"
# The game puts the player at the view's target and the camera follows them: the target stands
# on the shop street (one inside the block left the camera against a wall).
view shop-street-night medium "2,1.8,70,3,1.34,40,21.3,0"
view fountain medium "32,4.5,52,32,0.6,32,10.8,0"
view cafe-interior medium "320,2.2,6.5,319,1.2,-4,21.3,0,0"

for name in ${VIEWS:-}; do
  [[ "$views_drawn" == *" $name "* ]] || fail "VIEWS names '$name', which is no view"
done

# The sky at the top of the day view is blue; the night is darker than the day.
if drawn start-medium; then
  sky="$(convert "$ARTIFACTS/start-medium.png" -crop 1x1+640+8 -format '%[fx:int(255*r)] %[fx:int(255*b)]' info:)"
  read -r red blue <<<"$sky"
  [ "$blue" -gt "$red" ] || fail "the daytime sky is not blue: red $red, blue $blue"
fi
if drawn start-medium && drawn start-21h30; then
  [ "$(mean start-21h30)" -lt "$(mean start-medium)" ] || fail "the night is not darker than the day"
fi
echo "render views: ok"
