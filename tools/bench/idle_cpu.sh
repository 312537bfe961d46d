#!/usr/bin/env bash
# Measures what the waiting program costs: the real program in a virtual X display, brought to a
# waiting question, to the name entry with its blinking caret, and to a turn that waits for the
# player's click; in each, the process's CPU time over some seconds, as a share of one core.
#   tools/bench/idle_cpu.sh [--fullscreen] [REVERSI [SECONDS]]
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)

windowed=1
if [[ ${1:-} == --fullscreen ]]; then
  windowed=0
  shift
fi
reversi=${1:-$root/build/game/reversi}
seconds=${2:-10}
out=${TMPDIR:-/tmp}
[[ -x $reversi ]] || {
  echo "no program at $reversi (build it first, or name it)"
  exit 2
}

# shellcheck source-path=SCRIPTDIR source=../../tests/desktop/x_session.sh
source "$root/tests/desktop/x_session.sh"
for tool in $x_session_tools; do
  command -v "$tool" >/dev/null || {
    echo "$tool is missing (scripts/setup.sh --test installs it)"
    exit 2
  }
done

# CPU time (user + system) of the program, in clock ticks.
cpu_ticks() {
  local stat
  stat=$(<"/proc/$game_pid/stat") || fail "the program is gone"
  # The fields after the command name, which is in parentheses: utime and stime are 12 and 13.
  # shellcheck disable=SC2086  # split into fields on purpose
  set -- ${stat##*) }
  echo $((${12} + ${13}))
}
ticks_per_second=$(getconf CLK_TCK)

# Samples the CPU time for $seconds and prints the share of one core.
measure() {
  local before after start end
  before=$(cpu_ticks)
  start=$(now_ms)
  sleep "$seconds"
  after=$(cpu_ticks)
  end=$(now_ms)
  awk -v t=$((after - before)) -v hz="$ticks_per_second" -v ms=$((end - start)) -v what="$1" \
    'BEGIN { printf "%-44s %5.1f %% of one core (%.2f s CPU in %.1f s)\n", what, \
             100 * t / hz / (ms / 1000), t / hz, ms / 1000 }'
}

start_x_server
start_program env REVERSI_WINDOWED=$windowed "$reversi"
if ((windowed == 0)); then
  echo "(full screen)"
fi

wait_dialog mode 15000
sleep 1  # past the drawing of the start-up
measure "question box waiting (Mensch gegen Computer)"
press_button mode
wait_dialog name
measure "name entry with blinking caret"
type_name Bench
wait_dialog strength
press_button strength
wait_dialog chosen
press_button chosen
wait_dialog begin
press_button begin
wait_dialog marks
press_button marks
# Our turn: the marks of the four first moves are up.
wait_pixels "our turn" 10000 136 216 9 176 176 9 216 296 9 256 256 9
sleep 1
measure "turn waiting for a click on the board"
