# Drives the real program in a virtual X display: Xvfb on a free display, the program in a
# window, screenshots read as screen pixels through the window's 4:3 letterbox, and clicks and
# keys by xdotool. Sourced by the real-window tests and the idle benchmark, which set `out`: where
# pictures go.

# shellcheck shell=bash
x_session_tools="Xvfb xdotool import convert od"

x_tmp=$(mktemp -d)
xvfb_pid=""
game_pid=""
x_session_cleanup() {
  [[ -n $game_pid ]] && kill "$game_pid" 2>/dev/null
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$x_tmp"
}
trap x_session_cleanup EXIT

now_ms() { echo $(($(date +%s%N) / 1000000)); }

fail() {
  echo "FAILED: $*"
  if [[ -s $x_tmp/frame.rgb ]] &&
    convert -size "${screen_w}x${screen_h}" -depth 8 "rgb:$x_tmp/frame.rgb" \
      "${out:-.}/x_session_failure.png"; then
    echo "screen at that moment: ${out:-.}/x_session_failure.png"
  fi
  if [[ -s $x_tmp/game.log ]]; then
    echo "--- program output:"
    cat "$x_tmp/game.log"
  fi
  exit 1
}

# A screen big enough for a window at scale 2, so that the mapping is not the identity.
screen_w=1400
screen_h=1100
# The emulated screen's height: 480 (VGA) or 350 (EGA, stretched to 4:3 in the window).
frame_h=480

# The arguments of a real-window test: REVERSI SEND_WINDOW_CLOSE [OUTPUT_DIR]; sets reversi,
# closer and out (made if missing).
take_program_arguments() {
  # shellcheck disable=SC2034  # used by the scripts that source this one
  reversi=$1
  # shellcheck disable=SC2034
  closer=$2
  out=${3:-.}
  mkdir -p "$out"
}

# Skips (exit 77) when a tool is missing.
require_x_tools() {
  local tool
  for tool in $x_session_tools; do
    if ! command -v "$tool" >/dev/null; then
      echo "SKIPPED: $tool is not installed (scripts/setup.sh --test installs it)"
      exit 77
    fi
  done
}

start_x_server() {
  Xvfb -displayfd 3 -screen 0 "${screen_w}x${screen_h}x24" -nolisten tcp 3>"$x_tmp/display" \
    >"$x_tmp/xvfb.log" 2>&1 &
  xvfb_pid=$!
  local deadline=$(($(now_ms) + 10000))
  until [[ -s $x_tmp/display ]]; do
    kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb did not start: $(cat "$x_tmp/xvfb.log")"
    (($(now_ms) < deadline)) || fail "Xvfb gave no display number"
    sleep 0.05
  done
  DISPLAY=":$(cat "$x_tmp/display")"
  export DISPLAY
}

# Starts the program (the command line given) and waits for its window; sets game_pid, window
# and the picture's place (see read_window_geometry).
start_program() {
  "$@" >"$x_tmp/game.log" 2>&1 &
  game_pid=$!
  window=$(timeout 15 xdotool search --sync --onlyvisible --name '^Reversi$' | head -1)
  [[ -n $window ]] || fail "no window named Reversi appeared"
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  read_window_geometry
}

# Where the picture stands in root coordinates: view_x, view_y, view_w, view_h. At 4:3, at the
# largest whole multiple of 640 x 480 that fits the window, centred, with black bars around.
read_window_geometry() {
  # shellcheck disable=SC2034  # all set by the eval; SCREEN and WINDOW are not needed
  local X Y WIDTH HEIGHT SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$window")"
  local scale=$((WIDTH / 640 < HEIGHT / 480 ? WIDTH / 640 : HEIGHT / 480))
  ((scale >= 1)) || fail "window ${WIDTH}x$HEIGHT is smaller than the screen"
  # shellcheck disable=SC2034  # for the scripts that check the window itself
  win_x=$X win_y=$Y win_w=$WIDTH win_h=$HEIGHT
  view_w=$((640 * scale))
  view_h=$((480 * scale))
  view_x=$((X + (WIDTH - view_w) / 2))
  view_y=$((Y + (HEIGHT - view_h) / 2))
  echo "window $window at $X,$Y size ${WIDTH}x$HEIGHT: scale $scale"
}

# The middle of the block of real pixels that shows screen pixel (x, y).
root_x() { echo $((view_x + (2 * $1 + 1) * view_w / 1280)); }
root_y() { echo $((view_y + (2 * $1 + 1) * view_h / (2 * frame_h))); }

palette=(000000 0000aa 00aa00 00aaaa aa0000 aa00aa aa5500 aaaaaa
  555555 5555ff 55ff55 55ffff ff5555 ff55ff ffff55 ffffff)

grab() {
  import -window root -depth 8 "rgb:$x_tmp/frame.rgb" 2>/dev/null || fail "import failed"
}
# The colour (hex RGB) that the last grab shows at screen pixel (x, y).
pixel() {
  local x=$((view_x + (2 * $1 + 1) * view_w / 1280))
  local y=$((view_y + (2 * $2 + 1) * view_h / (2 * frame_h)))
  root_pixel "$x" "$y"
}
# The colour (hex RGB) that the last grab shows at root pixel (x, y).
root_pixel() {
  od -An -tx1 -j $((($2 * screen_w + $1) * 3)) -N3 "$x_tmp/frame.rgb" | tr -d ' \n'
}
# Grabs until every triple "x y palette-index" holds; fails after ms.
wait_pixels() {
  local what=$1 ms=$2
  shift 2
  local deadline=$(($(now_ms) + ms))
  while :; do
    kill -0 "$game_pid" 2>/dev/null || fail "the program ended while waiting for $what"
    grab
    local ok=1 report="" i
    for ((i = 1; i <= $#; i += 3)); do
      local y_i=$((i + 1)) c_i=$((i + 2))
      local x=${!i} y=${!y_i} want=${palette[${!c_i}]} got
      got=$(pixel "$x" "$y")
      report+=" ($x,$y)=$got/want $want"
      [[ $got == "$want" ]] || ok=0
    done
    ((ok)) && return 0
    (($(now_ms) < deadline)) || fail "$what not seen:$report"
    sleep 0.1
  done
}
# Grabs until the pixel (x, y) no longer shows palette index c; false after ms.
wait_changed() {
  local x=$1 y=$2 c=$3 ms=$4
  local deadline=$(($(now_ms) + ms))
  while :; do
    kill -0 "$game_pid" 2>/dev/null || fail "the program ended"
    grab
    [[ $(pixel "$x" "$y") != "${palette[$c]}" ]] && return 0
    (($(now_ms) < deadline)) || return 1
    sleep 0.1
  done
}
# The last grab as a PNG in $out.
shot() {
  convert -size "${screen_w}x${screen_h}" -depth 8 "rgb:$x_tmp/frame.rgb" "${out:-.}/$1"
}
click() {
  xdotool mousemove "$(root_x "$1")" "$(root_y "$2")"
  sleep 0.05
  xdotool click 1
}

# The dialogs of the setup of a one-player game: a pixel of each box's frame in its colour, and
# the button that goes on (the first answer, "alles klar", "weiter").
dialog_probe() {
  case $1 in
    mode) echo "400 258 1" ;;       # "Mensch gegen Computer", blue
    name) echo "448 130 0" ;;       # "Wie heißt Du, Spieler?", black
    strength) echo "466 150 10" ;;  # "Auswahl der Spielstärke", green
    chosen) echo "440 225 9" ;;     # "Gewählt wurde die Stärke", light blue
    begin) echo "588 290 14" ;;     # "Willst du beginnen", yellow
    marks) echo "404 300 15" ;;     # "soll ich alle mögliche Felder ...": a grey box's white edge
  esac
}
dialog_button() {
  case $1 in
    mode) echo "468 263" ;;
    strength) echo "300 170" ;;
    chosen) echo "320 236" ;;
    begin) echo "468 294" ;;
    marks) echo "468 318" ;;
  esac
}
# Waits for a dialog; then a moment more, since a box places the pointer only after the buttons
# are up, as a person would wait.
wait_dialog() {
  # shellcheck disable=SC2046
  wait_pixels "the dialog '$1'" "${2:-5000}" $(dialog_probe "$1")
  sleep 0.3
}
# Clicks the dialog's button until the dialog is gone. A box that is slow to start listening
# (a loaded machine) misses a click; one that took it closes a second after.
press_button() {
  for _ in 1 2 3; do
    # shellcheck disable=SC2046
    click $(dialog_button "$1")
    # shellcheck disable=SC2046
    wait_changed $(dialog_probe "$1") 4000 && return 0
  done
  fail "the dialog '$1' does not take the click on its button"
}
type_name() {
  xdotool type --delay 60 "$1"
  xdotool key Return
}

# Disc centres by square: column c, row r (1..8).
disc_x() { echo $((40 * $1 + 20)); }
disc_y() { echo $((40 * ($1 + 1) + 20)); }

# Closes the window as a window manager's close button does (WM_DELETE_WINDOW, sent by the
# helper program given) and expects the program to end with exit code 0.
close_window_expecting_exit_0() {
  "$1" "$window" || fail "could not ask the window to close"
  local deadline=$(($(now_ms) + 10000)) code
  while kill -0 "$game_pid" 2>/dev/null; do
    (($(now_ms) < deadline)) || fail "the program did not end after its window was closed"
    sleep 0.05
  done
  wait "$game_pid"
  code=$?
  game_pid=""
  ((code == 0)) || fail "exit code $code after closing the window"
  if grep -q "X Error" "$x_tmp/game.log"; then fail "X errors"; fi
}
