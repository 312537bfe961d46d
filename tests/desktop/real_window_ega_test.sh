#!/usr/bin/env bash
# The EGA adapter in a real window that the user resizes and switches to full screen and back
# with Alt+Enter: the 640 x 350 screen stretched to 4:3 at a whole scale, centred between black
# bars; the board, the first question and the frame's corners where that mapping puts them; a
# click that reaches the question through it; and the window closed with exit code 0.
#   real_window_ega_test.sh REVERSI SEND_WINDOW_CLOSE [OUTPUT_DIR]
set -uo pipefail

# shellcheck source-path=SCRIPTDIR source=x_session.sh
source "$(dirname "$0")/x_session.sh"
take_program_arguments "$@"
require_x_tools

start_x_server
frame_h=350
start_program env REVERSI_WINDOWED=1 REVERSI_ADAPTER=ega "$reversi"

# Squares of 29 pixels: D4 and E5 green, E4 and D5 red, A1 empty; the blue question at y 174;
# the corners of the window frame, white at the top left and dark grey at the bottom right.
screen_probes=(130 159 10 159 188 10 159 159 12 130 188 12 43 72 0 400 193 1 0 0 15 639 349 8)
wait_pixels "the board and the first question" 15000 "${screen_probes[@]}"
shot real_window_ega_setup.png

# Not 4:3 and too small for scale 2: the picture at scale 1 with bars on all four sides.
xdotool windowsize --sync "$window" 1000 700 || fail "could not resize the window"
read_window_geometry
((view_w == 640 && view_x > win_x && view_y > win_y)) || fail "unexpected letterbox"
wait_pixels "the picture at scale 1" 5000 "${screen_probes[@]}"
for point in "$((win_x + 2)) $((win_y + win_h / 2))" \
  "$((win_x + win_w - 3)) $((win_y + win_h / 2))" \
  "$((win_x + win_w / 2)) $((win_y + 2))" \
  "$((win_x + win_w / 2)) $((win_y + win_h - 3))"; do
  # shellcheck disable=SC2086
  [[ $(root_pixel $point) == 000000 ]] || fail "no black bar at root pixel $point"
done
shot real_window_ega_resized.png

# Alt+Enter: full screen, the picture at scale 2 between bars at the sides; Alt+Enter again: the
# window as it was.
xdotool key alt+Return
deadline=$(($(now_ms) + 5000))
until read_window_geometry >/dev/null && ((win_w == screen_w && win_h == screen_h)); do
  (($(now_ms) < deadline)) || fail "Alt+Enter gave no full screen (window ${win_w}x$win_h)"
  sleep 0.1
done
wait_pixels "the picture in full screen" 5000 "${screen_probes[@]}"
[[ $(root_pixel 2 $((screen_h / 2))) == 000000 ]] || fail "no black bar beside the full screen"
xdotool key alt+Return
deadline=$(($(now_ms) + 5000))
until read_window_geometry >/dev/null && ((win_w == 1000 && win_h == 700)); do
  (($(now_ms) < deadline)) || fail "Alt+Enter did not give the window back (${win_w}x$win_h)"
  sleep 0.1
done
wait_pixels "the picture in the window again" 5000 "${screen_probes[@]}"

sleep 0.3
for try in 1 2 3; do
  click 468 198  # "Ja" of "Mensch gegen Computer"
  wait_changed 400 193 1 4000 && break
  ((try < 3)) || fail "the first question does not take the click"
done
wait_pixels "the name entry" 5000 448 130 0

close_window_expecting_exit_0 "$closer"
echo "passed: EGA screen at 4:3 resized and in full screen, a click through the mapping, exit 0"
