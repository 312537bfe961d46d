#!/usr/bin/env bash
# Counts what the engine executes on the benchmark suite: instructions, conditional branches and
# the branches valgrind's model predicts wrongly, in total and per position evaluated. Unlike
# seconds, the counts come out the same on every run whatever else the machine is doing, so two
# builds of the engine can be weighed against each other on a shared machine (about 100 s each).
#   tools/bench/instructions.sh [REVERSI_BENCH ...]
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
command -v valgrind >/dev/null || {
  echo "valgrind is missing"
  exit 2
}
(($# > 0)) || set -- "$root/build/tools/bench/reversi-bench"

status=0
for bench in "$@"; do
  [[ -x $bench ]] || {
    echo "no benchmark tool at $bench (build it first, or name it)"
    status=2
    continue
  }
  counts=$(mktemp)
  output=$(valgrind --tool=cachegrind --cache-sim=no --branch-sim=yes \
    --cachegrind-out-file="$counts" "$bench" bench 2>/dev/null)
  positions=$(sed -n 's/^Positions evaluated: //p' <<<"$output")
  # The summary line of the counts file: instructions, conditional branches and their misses,
  # indirect branches and their misses.
  read -r _ instructions branches misses _ < <(grep '^summary:' "$counts")
  rm -f "$counts"
  if [[ -z $positions || -z ${instructions:-} ]]; then
    echo "$bench: no counts (did the suite run?)"
    status=1
    continue
  fi
  awk -v b="$bench" -v p="$positions" -v i="$instructions" -v c="$branches" -v m="$misses" \
    'BEGIN { printf "%s\n  positions %.0f\n  instructions %.0f (%.1f per position)\n" \
             "  branches %.0f (%.2f per position), mispredicted %.0f (%.2f per position)\n", \
             b, p, i, i / p, c, c / p, m, m / p }'
done
exit $status
