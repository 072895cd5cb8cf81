# The game refuses a missing, damaged, foreign-version, empty or unreadable pack, or a folder in
# its place, at start-up: the message reaches the log at error level and the error box, and the
# game ends with exit code 1.
source "$(dirname "$0")/harness.sh"

player_folder="$(mktemp -d)"
trap 'cleanup; rm -rf "$player_folder"' EXIT
cp "$GAME" "$player_folder/"
program="$player_folder/$(basename "$GAME")"
pack="$(dirname "$GAME")/Marvessa Quentos.pak"

# expect_refusal CASE MESSAGE: runs the copied game and checks the refusal.
expect_refusal() {
  : >"$log_file" 2>/dev/null || true
  "$program" >"$ARTIFACTS/game.out" 2>&1 &
  game_pid=$!
  wait_error_box
  screenshot "$1"
  grep -qF "$2" "$log_file" || fail "$1: '$2' is not in the log: $(cat "$log_file")"
  grep -q "^E [0-9:]\{8\} " "$log_file" || fail "$1: the refusal is not at error level"
  dismiss_error_box
  [ "$exit_status" = 1 ] || fail "$1: exit code $exit_status, expected 1"
}

expect_refusal missing "Falta Marvessa Quentos.pak o su tamaño no es válido."

head -c 36 "$pack" >"$player_folder/Marvessa Quentos.pak"
expect_refusal too-short "El paquete de recursos no corresponde a esta versión."

cp "$pack" "$player_folder/Marvessa Quentos.pak"
size="$(stat -c %s "$pack")"
# Flip one byte in the middle of the ciphertext.
offset=$((size / 2))
byte="$(od -An -tu1 -j "$offset" -N1 "$pack" | tr -d ' ')"
printf "$(printf '\\%03o' $(((byte + 1) % 256)))" |
  dd of="$player_folder/Marvessa Quentos.pak" bs=1 seek="$offset" conv=notrunc status=none
expect_refusal damaged "El paquete de recursos está dañado o pertenece a otra compilación."

rm "$player_folder/Marvessa Quentos.pak"
mkdir "$player_folder/Marvessa Quentos.pak"
expect_refusal directory "Falta Marvessa Quentos.pak o su tamaño no es válido."

rmdir "$player_folder/Marvessa Quentos.pak"
: >"$player_folder/Marvessa Quentos.pak"
expect_refusal empty "Falta Marvessa Quentos.pak o su tamaño no es válido."

# A pack the player may not read: an ordinary user, with a data folder of its own for the log.
cp "$pack" "$player_folder/Marvessa Quentos.pak"
chmod 000 "$player_folder/Marvessa Quentos.pak"
as_ordinary_user "$program" "$player_folder"
user_home="$player_folder/home"
mkdir "$user_home"
chown nobody "$user_home"
log_file="$user_home/Tornavel/Marvessa Quentos/juego.log"
program="$player_folder/as-nobody" XDG_DATA_HOME="$user_home" \
  expect_refusal unreadable "Falta Marvessa Quentos.pak o su tamaño no es válido."
echo "pack refusals: ok"
