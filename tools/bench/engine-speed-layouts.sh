#!/usr/bin/env bash
# The engine against its two literal references (the slow twin and the plain C one) on the
# benchmark suite, over several layouts of the same code. A reference's time changes by up to a
# third with where the linker puts its code (the engine's by far less), so one build's ratio says
# as much about that as about the engine. Each layout is the speed tool with all of its code
# moved by another few hundred bytes; the ratios reported are those of the summed times, and the
# one to quote is against the reference that is faster over all layouts. Eight layouts unless
# the build is configured with -DENGINE_SPEED_LAYOUTS=N.
#   tools/bench/engine-speed-layouts.sh [--core N] [HIGHEST LEVEL | --decisions FILE]
#   (build dir: $BUILD or build; FILE: lines of reversi-bench choose, as reversi-engine-speed reads)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${BUILD:-$root/build}
usage() {
  echo "usage: $0 [--core N] [HIGHEST LEVEL | --decisions FILE]"
  exit 2
}
pin=()
if [[ ${1:-} == --core ]]; then
  [[ ${2:-} =~ ^[0-9]+$ ]] || usage
  pin=(taskset -c "$2")
  shift 2
fi
if [[ ${1:-} == --decisions ]]; then
  [[ -r ${2:-} ]] || usage
  what=(--decisions "$(realpath "$2")")
else
  level=${1:-10}
  [[ $level =~ ^([1-9]|10)$ ]] || usage
  what=("$level" --suite)
fi

cmake --build "$build" --target engine-speed-layouts >/dev/null
# The layouts this build configures, one a line.
mapfile -t tools <"$build/engine-speed-layouts.txt"

times=""  # a line per layout: its number, the seconds of the engine, the twin and the C reference
for tool in "${tools[@]}"; do
  layout=${tool##*-}
  if ! output=$("${pin[@]}" "$tool" "${what[@]}"); then
    echo "layout $layout failed:"
    echo "$output"
    exit 1
  fi
  # The seconds from the positions and the rates, which keep their digits on short runs.
  line=$(awk -v layout="$layout" '
    / positions each$/ { positions = $(NF - 2) }
    $1 == "engine" && $4 > 0 { engine = positions / $4 }
    $1 == "slow" && $5 > 0 { twin = positions / $5 }
    $1 == "literal" && $5 > 0 { c = positions / $5 }
    END { if (engine > 0 && twin > 0 && c > 0) printf "%s %.6f %.6f %.6f\n", layout, engine, twin, c }' <<<"$output")
  [[ -n $line ]] || {
    echo "layout $layout gave no times:"
    echo "$output"
    exit 1
  }
  awk '{ printf "layout %d  engine %7.3f s  twin %8.3f s  ratio %5.1f  C %8.3f s  ratio %5.1f\n",
                $1, $2, $3, $3 / $2, $4, $4 / $2 }' <<<"$line"
  times+="$line"$'\n'
done
# The figure to quote: the ratio against the reference that is faster over all layouts.
awk '{ e += $2; t += $3; c += $4; r = $3 / $2; s = $4 / $2
       if (NR == 1 || r < tlo) tlo = r; if (NR == 1 || r > thi) thi = r
       if (NR == 1 || s < clo) clo = s; if (NR == 1 || s > chi) chi = s }
  END { printf "all layouts: engine %.3f s, twin %.3f s (ratio %.1f, layouts %.1f to %.1f), " \
               "C %.3f s (ratio %.1f, layouts %.1f to %.1f)\n", e, t, t / e, tlo, thi, c, c / e, clo, chi
        printf "ratio against the faster reference (%s): %.1f\n", t < c ? "the twin" : "C",
               (t < c ? t : c) / e }' <<<"${times%$'\n'}"
