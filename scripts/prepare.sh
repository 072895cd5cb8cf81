# Shared set-up of ./run and ./test (sourced): install missing Debian packages, configure, build.
# Usage: prepare <preset> [extra configure arguments]

repo_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

missing_packages() {
  local package
  while read -r package; do
    [ -n "$package" ] || continue
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || echo "$package"
  done < <(sed -e 's/#.*//' -e 's/[[:space:]]//g' "$repo_root/debian-packages.txt")
}

install_packages() {
  local missing
  missing="$(missing_packages | tr '\n' ' ')"
  [ -n "${missing// }" ] || return 0
  echo "Installing Debian packages: $missing"
  local runner=()
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then
      runner=(sudo)
    else
      echo "Missing packages and no root rights. Run as root:" >&2
      echo "  apt-get update && apt-get install -y --no-install-recommends $missing" >&2
      exit 1
    fi
  fi
  "${runner[@]}" apt-get update -q
  # shellcheck disable=SC2086
  DEBIAN_FRONTEND=noninteractive "${runner[@]}" apt-get install -y -q --no-install-recommends $missing
}

prepare() {
  local preset="$1"
  shift
  install_packages
  cmake --preset "$preset" -S "$repo_root" "$@" >/dev/null
  cmake --build --preset "$preset" --parallel "$(nproc)"
}
