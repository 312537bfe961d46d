#!/usr/bin/env bash
# The shared search by thread count: the speed-up over one thread and the work thrown away, on
# level-10 decisions of games of the computer (reversi-bench --stats choose). Each count runs
# REPEAT times and keeps its fastest run (other programs on the machine only ever slow a run
# down); the answers must equal one thread's. Work is the positions the threads evaluated
# against those the answers count: it does not move with the load, where the seconds do. The
# first decision is made once untimed first (--warm): the game makes its threads and tables once.
# longest_s is the fastest run's longest decision.
#   tools/bench/threads.sh [--bench REVERSI_BENCH] [--repeat N] [--positions FILE] [THREADS ...]
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
bench=$root/build/tools/bench/reversi-bench
positions=$root/tools/bench/threads_positions.txt
repeat=3
while (($# > 0)); do
  case $1 in
    --bench) bench=$2 && shift 2 ;;
    --repeat) repeat=$2 && shift 2 ;;
    --positions) positions=$2 && shift 2 ;;
    *) break ;;
  esac
done
(($# > 0)) || set -- 1 2 4 6 8 10 12 14
[[ -x $bench ]] || {
  echo "no benchmark tool at $bench (build it first, or name it)"
  exit 2
}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
grep -v '^#' "$positions" >"$out/lines"
"$bench" --warm choose <"$out/lines" >"$out/one" || exit 1

echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%7s %8s %8s %8s %7s %8s %8s %9s\n' threads wall_s cpu_s speed-up work idle_s wait_s \
  longest_s
oneWall=
for threads in "$@"; do
  best=
  for ((run = 0; run < repeat; run++)); do
    "$bench" --threads "$threads" --stats --warm choose <"$out/lines" >"$out/answers" 2>"$out/stats" ||
      exit 1
    cmp -s "$out/answers" "$out/one" || {
      echo "$threads threads: the answers differ from one thread's"
      exit 1
    }
    # threads N: W s wall, C s CPU (..); ... / thrown away T M positions: work X x ...
    line=$(awk '/ s wall,/ {w = $3; c = $6} /work/ {x = $7} /idle/ {i = $6; o = $11}
                /longest line/ {l = $3} END {print w, c, x, i, o, l}' "$out/stats")
    read -r wall _ <<<"$line"
    if [[ -z $best ]] || awk -v a="$wall" -v b="${best%% *}" 'BEGIN {exit !(a < b)}'; then
      best=$line
    fi
  done
  read -r wall cpu work idle wait longest <<<"$best"
  [[ -n $oneWall ]] || oneWall=$wall
  printf '%7s %8s %8s %8.2f %7s %8s %8s %9s\n' "$threads" "$wall" "$cpu" \
    "$(awk -v a="$oneWall" -v b="$wall" 'BEGIN {print a / b}')" "$work" "$idle" "$wait" "$longest"
done
