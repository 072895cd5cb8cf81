# The game plays through SDL's disk driver, which writes the mix at the device's pace, and
# closes cleanly; without any audio device it runs silently and closes just the same.
source "$(dirname "$0")/harness.sh"

mix="$ARTIFACTS/mix.raw"
rm -f "$mix"
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$mix"
start_game
sleep 2
close_game; [ "$exit_status" = 0 ] || fail "the run with sound did not close cleanly"
[ -f "$mix" ] || fail "no mix was written"
bytes="$(stat -c %s "$mix")"
# 128,000 bytes per second of 16-bit stereo at 32,000 frames per second.
[ "$bytes" -ge 256000 ] || fail "only $bytes bytes of sound in more than 2.5 s"
[ $((bytes % 4)) = 0 ] || fail "the mix is not whole stereo frames"

export SDL_AUDIODRIVER=no-such-driver
start_game
close_game; [ "$exit_status" = 0 ] || fail "the silent run did not close cleanly"
echo "sound output: ok"
