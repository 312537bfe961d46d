#!/usr/bin/env bash
# The engine against its slow twin on the benchmark suite, over several layouts of the same code.
# The twin's time changes by up to a third with where the linker puts its code (the engine's by
# far less), so one build's ratio says as much about that as about the engine. Each layout is
# the speed tool with all of its code moved by another few hundred bytes; the ratio reported is
# that of the summed times. Eight layouts unless the build is configured with
# -DENGINE_SPEED_LAYOUTS=N.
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
# The layouts this build configures, one a line.
mapfile -t tools <"$build/engine-speed-layouts.txt"

times=""  # a line per layout: its number, the engine's seconds, the twin's
for tool in "${tools[@]}"; do
  layout=${tool##*-}
  if ! output=$("${pin[@]}" "$tool" "$level" --suite); then
    echo "layout $layout failed:"
    echo "$output"
    exit 1
  fi
  # The seconds from the positions and the rates, which keep their digits on short runs.
  line=$(awk -v layout="$layout" '
    $1 == "suite," { positions = $6 }
    $1 == "engine" && $4 > 0 { engine = positions / $4 }
    $1 == "slow" && $5 > 0 { twin = positions / $5 }
    END { if (engine > 0 && twin > 0) printf "%s %.6f %.6f\n", layout, engine, twin }' <<<"$output")
  [[ -n $line ]] || {
    echo "layout $layout gave no times:"
    echo "$output"
    exit 1
  }
  awk '{ printf "layout %d  engine %7.3f s  twin %8.3f s  ratio %5.1f\n", $1, $2, $3, $3 / $2 }' <<<"$line"
  times+="$line"$'\n'
done
awk '{ e += $2; t += $3; r = $3 / $2; if (NR == 1 || r < lo) lo = r; if (NR == 1 || r > hi) hi = r }
  END { printf "all layouts: engine %.3f s, twin %.3f s, ratio %.1f (layouts %.1f to %.1f)\n",
               e, t, t / e, lo, hi }' <<<"${times%$'\n'}"
