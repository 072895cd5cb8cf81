# A private Xvfb for the end-to-end tests (sourced by ./test and CI).
# Usage: start_virtual_display — starts one on a free display, exports DISPLAY and stops the
# server when the calling script exits.

start_virtual_display() {
  local number_file
  number_file="$(mktemp)"
  # Xvfb takes the first free display itself and writes its number once it accepts clients: a
  # number picked here beforehand could be taken by another run starting at the same moment.
  Xvfb -displayfd 3 -screen 0 1920x1080x24 -noreset -nolisten tcp 3>"$number_file" >/dev/null 2>&1 &
  virtual_display_pid=$!
  trap 'kill "$virtual_display_pid" 2>/dev/null' EXIT
  local attempt
  for attempt in $(seq 100); do
    if grep -q '^[0-9]\+$' "$number_file"; then
      export DISPLAY=":$(head -n 1 "$number_file")"
      rm -f "$number_file"
      return 0
    fi
    sleep 0.1
  done
  rm -f "$number_file"
  echo "Xvfb did not start a display within $((attempt / 10)) s" >&2
  exit 1
}
