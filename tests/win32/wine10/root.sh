#!/usr/bin/env bash
# Debian 13's Wine 10 for the Windows tests, in a root of its own made from Debian's registry and
# kept in the build tree: Debian 12's Wine 8 cannot compile the game's HLSL program.
#
#   root.sh make              makes the root (MQ_WINE10_ROOT), or keeps it while its package
#                             list is unchanged
#   root.sh run COMMAND...    runs COMMAND inside it with the build folders (MQ_WINE10_BINDS,
#                             colon-separated) at their own paths and the X display bound in
#   root.sh run --no-sound COMMAND...   the same on a machine without any sound card
#
# With MQ_WINE10_PREFIX_BASE (a prepared prefix) set, run makes WINEPREFIX a fresh copy-on-write
# layer over it (an overlay mount, its changes in WINEPREFIX.changes): each test has a prefix, a
# registry and a wineserver of its own, starts from the prepared state, and tests run side by side
# without touching the prepared prefix or each other. The prefix is about 800 MB, too much to copy
# for every test.
#
# Mounts are made in a private mount namespace, so they vanish with the command whatever way it
# ends: a failed or killed test leaves nothing mounted. Both need root (mounts and chroot);
# without it they exit with 77, which CTest reports as skipped.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="${MQ_WINE10_ROOT:?MQ_WINE10_ROOT, the folder of the root, is not set}"
suite=trixie
mirror="${MQ_WINE10_MIRROR:-http://deb.debian.org/debian}"

if [ "$(id -u)" -ne 0 ]; then
  echo "SKIP: the Wine 10 root needs root rights (mounts and chroot); run the tests as root to include it" >&2
  exit 77
fi

packages() { sed -e 's/#.*//' -e 's/[[:space:]]//g' -e '/^$/d' "$here/packages.txt" | paste -sd, -; }
stamp() { printf '%s %s\n' "$suite" "$(packages)" | sha256sum | cut -d' ' -f1; }

make_root() {
  local wanted
  wanted="$(stamp)"
  if [ "$(cat "$root/.mq-packages" 2>/dev/null)" = "$wanted" ]; then
    echo "Wine 10 root up to date: $root"
    return 0
  fi
  command -v mmdebstrap >/dev/null || { echo "mmdebstrap is missing (debian-packages.txt lists it)" >&2; exit 1; }
  # Made beside its place and moved in whole, so an interrupted make never looks finished.
  rm -rf "$root" "$root.new"
  mkdir -p "$(dirname "$root")"
  local started=$SECONDS
  mmdebstrap --mode=root --variant=apt --include="$(packages)" "$suite" "$root.new" "$mirror"
  echo "$wanted" >"$root.new/.mq-packages"
  mv "$root.new" "$root"
  echo "Wine 10 root made in $((SECONDS - started)) s: $(du -sh "$root" | cut -f1) in $root"
}

# bind FOLDER: FOLDER at its own path inside the root.
bind() {
  mkdir -p "$root$1"
  mount --rbind "$1" "$root$1"
}

# own_prefix: WINEPREFIX as a fresh layer over MQ_WINE10_PREFIX_BASE, inside the root.
own_prefix() {
  local changes="$WINEPREFIX.changes" work="$WINEPREFIX.work"
  # New folders, not emptied ones: a wineserver still ending from a run before keeps its own.
  rm -rf "$changes" "$work"
  mkdir -p "$changes" "$work" "$root$WINEPREFIX"
  mount -t overlay overlay -o "lowerdir=$MQ_WINE10_PREFIX_BASE,upperdir=$changes,workdir=$work" "$root$WINEPREFIX"
}

inside_namespace() {
  local sound="$1"
  shift
  mount -t proc proc "$root/proc"
  mount --rbind /dev "$root/dev"
  mount --rbind /sys "$root/sys"
  # No card at all: ALSA finds no device node, whatever the machine has.
  [ "$sound" = yes ] || [ ! -d "$root/dev/snd" ] || mount -t tmpfs -o mode=755 none "$root/dev/snd"
  [ ! -d /tmp/.X11-unix ] || bind /tmp/.X11-unix
  local folder
  IFS=: read -r -a folders <<<"${MQ_WINE10_BINDS:-}"
  for folder in "${folders[@]}"; do [ -z "$folder" ] || bind "$folder"; done
  [ -z "${MQ_WINE10_PREFIX_BASE:-}" ] || own_prefix
  local work="$PWD"
  exec chroot "$root" /usr/bin/env -u LD_LIBRARY_PATH -u LD_PRELOAD \
    PATH=/usr/local/bin:/usr/bin:/bin:/usr/sbin:/sbin HOME=/root \
    /bin/sh -c 'cd "$1" && shift && exec "$@"' sh "$work" "$@"
}

case "${1:-}" in
  make) make_root ;;
  run)
    shift
    sound=yes
    if [ "${1:-}" = --no-sound ]; then
      sound=no
      shift
    fi
    [ -f "$root/.mq-packages" ] || { echo "the Wine 10 root is not made yet: $root" >&2; exit 1; }
    exec unshare --mount --propagation private bash "$0" --inside "$sound" "$@"
    ;;
  --inside)
    shift
    inside_namespace "$@"
    ;;
  *)
    echo "usage: root.sh make | run [--no-sound] COMMAND..." >&2
    exit 2
    ;;
esac
