#!/usr/bin/env bash
# The engine against its slow twin on the benchmark suite, over eight layouts of the same code.
# The twin's time changes by up to a third with where the linker puts its code (the engine's by
# far less), so one build's ratio says as much about that as about the engine. Each layout is
# the speed tool with all of its code moved by another few hundred bytes; the ratio reported is
# that of the summed times.
#   tools/bench/engine-speed-layouts.sh [--core N] [HIGHEST LEVEL]   (build dir: $BUILD or build)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${BUILD:-$root/build}
usage() {
  echo "usage: $0 [--core N] [HIGHEST LEVEL]"
  exit 2
}
pin=()
if [[ ${1:-} == --core ]]; then
  [[ ${2:-} =~ ^[0-9]+$ ]] || usage
  pin=(taskset -c "$2")
  shift 2
fi
level=${1:-10}
[[ $level =~ ^([1-9]|10)$ ]] || usage

cmake --build "$build" --target engine-speed-layouts >/dev/null

engine_total=0 twin_total=0 lowest= highest=
for tool in "$build"/tests/engine/reversi-engine-speed-layout-*; do
  layout=${tool##*-}
  if ! output=$("${pin[@]}" "$tool" "$level" --suite); then
    echo "layout $layout failed:"
    echo "$output"
    exit 1
  fi
  # The seconds from the positions and the rates, which keep their digits on short runs.
  positions=$(awk '$1 == "suite," { print $6 }' <<<"$output")
  engine=$(awk -v p="$positions" '$1 == "engine" && $4 > 0 { printf "%.6f", p / $4 }' <<<"$output")
  twin=$(awk -v p="$positions" '$1 == "slow" && $5 > 0 { printf "%.6f", p / $5 }' <<<"$output")
  [[ -n $engine && -n $twin ]] || {
    echo "layout $layout gave no times:"
    echo "$output"
    exit 1
  }
  read -r engine_total twin_total lowest highest ratio < <(awk -v e="$engine" -v t="$twin" \
    -v se="$engine_total" -v st="$twin_total" -v lo="$lowest" -v hi="$highest" 'BEGIN {
      r = t / e
      if (lo == "" || r < lo) lo = r
      if (hi == "" || r > hi) hi = r
      printf "%.6f %.6f %.4f %.4f %.1f\n", se + e, st + t, lo, hi, r }')
  printf 'layout %d  engine %7.3f s  twin %8.3f s  ratio %5s\n' "$layout" "$engine" "$twin" "$ratio"
done
awk -v e="$engine_total" -v t="$twin_total" -v lo="$lowest" -v hi="$highest" 'BEGIN {
  printf "all layouts: engine %.3f s, twin %.3f s, ratio %.1f (layouts %.1f to %.1f)\n",
         e, t, t / e, lo, hi }'
