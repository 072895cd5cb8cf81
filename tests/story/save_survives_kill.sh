# A save survives SIGKILL: the writer saves in a loop and is killed at a random moment, 200 times;
# after every kill the file holds one whole save, as new as or newer than the one before, never a
# torn, mixed or empty one, and the kills leave no litter. Expects SAVE_WRITER (the looping writer).
set -euo pipefail
fail() { echo "FAIL: $*" >&2; exit 1; }

folder="$(mktemp -d)"
trap 'rm -rf "$folder"' EXIT
save="$folder/partida-native.ini"
RANDOM=200
previous=0
saves_seen=0
for kill_number in $(seq 200); do
  "$SAVE_WRITER" "$save" &
  writer=$!
  sleep "0.0$((RANDOM % 90 + 10))"
  kill -KILL "$writer"
  wait "$writer" 2>/dev/null || true
  if [ ! -e "$save" ]; then
    [ "$previous" = 0 ] || fail "kill $kill_number: the save of progress $previous is gone"
    continue
  fi
  text="$(tr -d '\r' <"$save" | tr '\n' ' ')"
  n="$(sed -n 's/^Cartera=\([0-9]*\)\r$/\1/p' "$save")"
  [ -n "$n" ] || fail "kill $kill_number: no whole save in the file: '$text'"
  expected="[Partida] Cartera=$n Apertura=1 Prologo=3 Final=$((n % 2)) Historia06=$((n % 7)) "
  [ "$text" = "$expected" ] || fail "kill $kill_number: torn or mixed save '$text', expected '$expected'"
  [ "$n" -ge "$previous" ] || fail "kill $kill_number: progress went back from $previous to $n"
  [ "$n" -gt "$previous" ] && saves_seen=$((saves_seen + 1))
  previous="$n"
done
[ "$saves_seen" -ge 20 ] || fail "only $saves_seen of 200 kills found a newer save: the kills came too early to test anything"
# A save is written unnamed and named only just before it replaces the old one, under one fixed
# name: at most one temporary file can stay behind (one per process id left one in every second kill).
leftovers="$(find "$folder" -name '*.tmp' | wc -l)"
[ "$leftovers" -le 1 ] || fail "$leftovers temporary files left behind by 200 kills"
echo "200 kills: every save whole, progress reached $previous, $saves_seen newer saves seen, $leftovers temporary files left by kills"
