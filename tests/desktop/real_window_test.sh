#!/usr/bin/env bash
# Plays the real program in a virtual X display: through the setup dialog into a game against the
# computer, two moves each by clicks on marked squares, screenshots with pixels that prove the
# board and the dialogs, then the window closed as a window manager closes it, and exit code 0.
#   real_window_test.sh REVERSI SEND_WINDOW_CLOSE [OUTPUT_DIR]
set -uo pipefail

# shellcheck source-path=SCRIPTDIR source=x_session.sh
source "$(dirname "$0")/x_session.sh"
take_program_arguments "$@"
require_x_tools

start_x_server
start_program env REVERSI_WINDOWED=1 "$reversi"

# The board with its four first stones (D4, E5 green; E4, D5 red; A1 empty) under the first
# question.
wait_pixels "the board" 15000 180 220 10 220 260 10 220 220 12 180 260 12 60 100 0
wait_dialog mode
shot real_window_setup.png
press_button mode  # "Ja": against the computer
wait_dialog name
type_name Robot
wait_dialog strength
press_button strength  # "alles klar": strength 1
wait_dialog chosen
press_button chosen  # "weiter"
wait_dialog begin
press_button begin  # "Ja": we begin
wait_dialog marks
press_button marks  # "Ja": mark the playable squares

# Two moves: each time the marks show it is our turn (and not the computer's), play the first marked square. The probes
# sit up and left of the disc centres, clear of the pointer.
probe_x() { echo $(($(disc_x "$1") - 6)); }
probe_y() { echo $(($(disc_y "$1") - 6)); }
moves=0
while :; do
  deadline=$(($(now_ms) + 15000))
  target=""
  while [[ -z $target ]]; do
    kill -0 "$game_pid" 2>/dev/null || fail "the program ended during the game"
    grab
    # The computer marks its own candidates while "PC denkt nach!" stands at (400, 300): the
    # stem of its "P" (x 401) is green until the computer's turn is over.
    if [[ $(pixel 401 303) == "${palette[10]}" ]]; then
      (($(now_ms) < deadline)) || fail "the computer's turn does not end after $moves moves"
      sleep 0.1
      continue
    fi
    for c in 1 2 3 4 5 6 7 8; do
      for r in 1 2 3 4 5 6 7 8; do
        if [[ $(pixel "$(probe_x $c)" "$(probe_y $r)") == "${palette[9]}" ]]; then
          target="$c $r"
          break 2
        fi
      done
    done
    [[ -n $target ]] && break
    (($(now_ms) < deadline)) || fail "no marked square after $moves moves"
    sleep 0.1
  done
  ((moves == 2)) && break
  read -r c r <<<"$target"
  sleep 0.3
  # The mark goes as soon as the click is taken (a missed click is repeated); then our stone.
  for try in 1 2 3; do
    click "$(disc_x "$c")" "$(disc_y "$r")"
    wait_changed "$(probe_x "$c")" "$(probe_y "$r")" 9 3000 && break
    ((try < 3)) || fail "the marked square $c,$r does not take the click"
  done
  wait_pixels "our stone on the square clicked" 5000 "$(probe_x "$c")" "$(probe_y "$r")" 12
  moves=$((moves + 1))
done
shot real_window_game.png

# Two moves each: the four stones of the start and four more.
stones=0
for c in 1 2 3 4 5 6 7 8; do
  for r in 1 2 3 4 5 6 7 8; do
    colour=$(pixel "$(probe_x $c)" "$(probe_y $r)")
    [[ $colour == "${palette[12]}" || $colour == "${palette[10]}" ]] && stones=$((stones + 1))
  done
done
((stones == 8)) || fail "$stones stones on the board after two moves each, expected 8"

close_window_expecting_exit_0 "$closer"
echo "passed: setup, two moves each, window closed with exit code 0"
