# The game plays through SDL's disk driver, which writes the mix at the device's pace, and
# closes cleanly; without any audio device it runs silently and closes just the same.
source "$(dirname "$0")/harness.sh"

mix="$ARTIFACTS/mix.raw"
rm -f "$mix"
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$mix"
# mix_bytes_at_least N: whether the driver has written N bytes of the mix.
mix_bytes_at_least() { [ -f "$mix" ] && [ "$(stat -c %s "$mix")" -ge "$1" ]; }

start_game
# 128,000 bytes per second of 16-bit stereo at 32,000 frames per second: two seconds of sound.
wait_until 30 "less than two seconds of sound was written" mix_bytes_at_least 256000
close_game; [ "$exit_status" = 0 ] || fail "the run with sound did not close cleanly"
bytes="$(stat -c %s "$mix")"
[ $((bytes % 4)) = 0 ] || fail "the mix is not whole stereo frames"

export SDL_AUDIODRIVER=no-such-driver
start_game
close_game; [ "$exit_status" = 0 ] || fail "the silent run did not close cleanly"
echo "sound output: ok"
