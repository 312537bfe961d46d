#!/usr/bin/env bash
# The window as a desktop expects it, in a virtual X display of 1280 x 1024: a windowed start at
# 1280 x 960 (the largest whole scale that fits), the icon drawn from the stone pictures and the
# launcher's window class; a pointer outside the window stays where it is when the program places
# its pointer, and one inside is placed; a beep without a sound device prints nothing.
#   desktop_conventions_test.sh REVERSI SEND_WINDOW_CLOSE [OUTPUT_DIR]
set -uo pipefail

# shellcheck source-path=SCRIPTDIR source=x_session.sh
source "$(dirname "$0")/x_session.sh"
take_program_arguments "$@"
x_session_tools+=" xprop"
require_x_tools

screen_w=1280
screen_h=1024
start_x_server
start_program env REVERSI_WINDOWED=1 "$reversi"
((win_w == 1280 && win_h == 960)) || fail "window ${win_w}x$win_h, expected 1280x960"

# _NET_WM_ICON: width, height, then ARGB pixels. The green and the red stone in their palette
# colours on a clear background.
icon=$(xprop -id "$window" -notype 32c _NET_WM_ICON | sed 's/^[^=]*= *//' | tr -d ' ')
IFS=, read -r -a words <<<"$icon"
((${#words[@]} >= 2)) || fail "no window icon (_NET_WM_ICON: '$icon')"
icon_w=${words[0]} icon_h=${words[1]}
((icon_w == 64 && icon_h == 64 && ${#words[@]} == 2 + 64 * 64)) ||
  fail "window icon ${icon_w}x$icon_h with ${#words[@]} words, expected 64x64"
pixels=" ${words[*]:2} "
for want in "$((0xFF55FF55)) green" "$((0xFFFF5555)) red" "0 clear"; do
  read -r value name <<<"$want"
  [[ $pixels == *" $value "* ]] || fail "the window icon has no $name pixel"
done
xprop -id "$window" WM_CLASS | grep -q '"reversi"' ||
  fail "window class $(xprop -id "$window" WM_CLASS), the launcher expects reversi"

pointer() {
  # shellcheck disable=SC2034  # set by the eval, not needed
  local X Y SCREEN WINDOW
  eval "$(xdotool getmouselocation --shell)"
  echo "$X $Y"
}

wait_dialog mode
press_button mode
wait_dialog name
# The pointer leaves the window (above it: the window stands from y 32 on), which keeps the
# keyboard. The strength list places the program's pointer over itself; the real one stays put.
outside="640 8"
# shellcheck disable=SC2086
xdotool mousemove $outside
[[ $(pointer) == "$outside" ]] || fail "xdotool could not move the pointer to $outside"
type_name Robot
wait_dialog strength
[[ $(pointer) == "$outside" ]] || fail "the pointer outside the window jumped to $(pointer)"

# The up arrow at strength 1 refuses with a beep: the first sound the program makes.
click 433 147
sleep 0.6
if grep -q "ALSA" "$x_tmp/game.log"; then fail "sound library messages on the terminal"; fi

# Inside the window the pointer is placed: the next message puts it on its button, the middle
# of which is screen pixel x 320.
press_button strength
wait_dialog chosen
read -r px py <<<"$(pointer)"
screen_x=$(((px - view_x) * 640 / view_w))
screen_y=$(((py - view_y) * frame_h / view_h))
((screen_x >= 319 && screen_x <= 321 && screen_y > 200 && screen_y < 250)) ||
  fail "the pointer inside the window is at screen pixel $screen_x,$screen_y, not on the button"
shot desktop_conventions.png

close_window_expecting_exit_0 "$closer"
echo "passed: 1280x960 window with its icon and class, pointer kept outside and placed inside," \
  "a silent beep, exit 0"
