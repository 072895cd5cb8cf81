#!/usr/bin/env bash
# Builds the fuzz targets with clang (preset linux-fuzz) and runs them with libFuzzer.
# Usage: scripts/fuzz.sh SECONDS [TARGET...]   each target for SECONDS (CI: a few seconds)
#        scripts/fuzz.sh --runs N [TARGET...]  each target for N executions (a campaign)
#        scripts/fuzz.sh --built ...           the same without building: the tests' way, as
#                                              ./test builds the fuzz tree beforehand
# FUZZ_MAX_LEN overrides the longest input; FUZZ_WORKER names a second run of the same target
# (its own log and findings), so one target can use two cores. Targets default to all of them. New inputs collect in build/fuzz/corpus/TARGET (the seeds in
# tests/fuzz/corpus stay as they are); faults land in build/fuzz/findings and fail the script.
set -euo pipefail
repo_root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$repo_root"

build=1
if [ "${1:-}" = --built ]; then
  build=0
  shift
fi
limit=(-max_total_time="${1:?seconds or --runs N}")
shift
if [ "${limit[0]}" = "-max_total_time=--runs" ]; then
  limit=(-runs="${1:?number of executions}")
  shift
fi

# Longest input per target: enough for the seeds and the structure that matters, short enough
# to keep each execution fast.
declare -A max_len=([pack_file]=32768 [pack_index]=32768 [radiance]=16384 [obj]=4096 [texture]=16384
                    [ini]=1024 [log_import]=40000 [chat]=4096 [utf]=4096)
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(pack_file pack_index radiance obj texture ini log_import chat utf)

if [ "$build" = 1 ]; then
  cmake --preset linux-fuzz >/dev/null
  cmake --build --preset linux-fuzz --parallel "$(nproc)" >/dev/null
fi

mkdir -p build/fuzz/findings
status=0
for target in "${targets[@]}"; do
  [ -n "${max_len[$target]:-}" ] || { echo "unknown fuzz target: $target" >&2; exit 2; }
  [ -x "build/fuzz/tests/fuzz/fuzz_$target" ] ||
    { echo "build/fuzz has no fuzz_$target: build it first (./test does, or cmake --build --preset linux-fuzz)" >&2; exit 2; }
  mkdir -p "build/fuzz/corpus/$target"
  run_name="$target${FUZZ_WORKER:+-$FUZZ_WORKER}"
  log="build/fuzz/$run_name.log"
  # A unit that takes a minute hangs (a shorter limit mistakes a busy machine for a hang).
  if "build/fuzz/tests/fuzz/fuzz_$target" "${limit[@]}" -max_len="${FUZZ_MAX_LEN:-${max_len[$target]}}" -timeout=60 \
      -rss_limit_mb=2560 -print_final_stats=1 -artifact_prefix="build/fuzz/findings/$run_name-" \
      "build/fuzz/corpus/$target" "tests/fuzz/corpus/$target" >"$log" 2>&1; then
    executions="$(awk '/stat::number_of_executed_units/ {print $2}' "$log")"
    coverage="$(grep -o 'DONE *cov: [0-9]*' "$log" | grep -o '[0-9]*$' | tail -n 1 || true)"
    echo "$target: $executions executions, coverage $coverage edges"
  else
    echo "$target: FAULT (see $log and build/fuzz/findings)" >&2
    grep -E 'ERROR|fuzz check|SUMMARY' "$log" | head -n 5 >&2
    status=1
  fi
done
exit "$status"
