#!/bin/sh
# The mouse in the window on a virtual X display. A key script builds a
# one-element network (a series Z of 10 + j3 ohm from the chart centre,
# Z0 = 50, f0 = 100 MHz); then xdotool clicks in the chart, drags the left
# button across it, and turns the wheel over element 1's list line (twice up,
# once down with Shift), at window positions computed for the letterboxed
# 4:3 picture. The screen must end pixel for pixel as the headless host
# leaves it after the same keys and the same pointer events as key-script
# tokens, once the window's title has come to the headless run's last.
# Over the chart the mouse pointer must be another shape (the crosshair)
# than over the panel beside it.
#
# usage: pointer.sh VELMORA-EXECUTABLE
set -eu

tests=$(cd "$(dirname "$0")" && pwd)
. "$tests/common.sh"
window_test_setup pointer "${1:-}" xdotool python3 cmp

keys='{Idle 20} {Idle 5}50{Enter}{Idle 5}100{Enter}{Idle 20}{F9}{Idle 10}{F8}{Idle 5}Z{Idle 5}10{Enter}{Idle 5}3{Enter}{Idle 5}S{Idle 20}'
# The same pointer events in screen pixels: element 1's line is text row 13
# (pixel rows 168..181), from column 60 (x 472).
pointer='{Click 300 100}{Drag 200 250 150 60}{WheelUp 500 175}{WheelUp 500 175}{ShiftWheelDown 500 175}'

# The same keys and pointer events headless first: the title it ends with
# is the one the window must come to once it has taken every event.
"$exe" --headless --keys "$keys$pointer" --screenshot headless.png --text-dump headless.txt \
    --trace trace.txt >headless_out.txt 2>&1 || fail "the headless run failed: $(cat headless_out.txt)"
final=$(sed -n 's/^title //p' trace.txt | tail -1)
[ -n "$final" ] && [ "$(grep -cxF "title $final" trace.txt)" = 1 ] ||
    fail "the headless run does not end on a title of its own: $(cat trace.txt)"

cat >session.sh <<'SESSION'
#!/bin/sh
tests=$3
. "$tests/watch.sh"
timeout "$run_limit" "$1" --keys "$2" --screenshot window.png --text-dump dump.txt >out.txt 2>&1 &
pid=$!
# The script taken, the editor's pauses waited out: the end point of the
# network built.
find_window && until_ok title_has "VELMORA - end R 60.00 X 3.00 ohm" && echo built >progress.txt
eval "$(xdotool getwindowgeometry --shell "$window")"
# The window position of screen pixel ($1, $2): the picture is the largest
# 4:3 rectangle in the window, centred, as the window host draws it.
at() {
    python3 -c '
import sys
w, h, sx, sy = map(int, sys.argv[1:])
pw, ph = (h * 640 // 480, h) if w * 480 > h * 640 else (w, w * 480 // 640)
px, py = (w - pw) // 2, (h - ph) // 2
print(px + (2 * sx + 1) * pw // 1280, py + (2 * sy + 1) * ph // 700)' "$WIDTH" "$HEIGHT" "$1" "$2"
}
move() { xdotool mousemove --window "$window" $(at "$1" "$2"); }
# The window takes the events in the order they come. F12, the host's own
# key, saves picture $1 where the window takes it, after the events before
# it: once the picture is there, the pointer's shape is the one the window
# chose for the last move.
shape_after_move() {
    xdotool key F12
    until_ok test -e "velmora-$1.png" && client cursor >"$2"
}
move 600 100
shape_after_move 1 cursor_panel.txt
move 300 100
shape_after_move 2 cursor_chart.txt
xdotool click 1
move 200 250
xdotool mousedown 1
move 180 200
move 600 20 # beyond the chart while the button is held
move 150 60
xdotool mouseup 1
move 500 175
xdotool click --repeat 2 4
xdotool keydown shift click 5 keyup shift
# The evaluation after the last turn.
until_ok title_has "$4" && echo taken >>progress.txt
kill -TERM "$pid"
status=0
wait "$pid" || status=$?
echo "$status" >status.txt
SESSION

timeout "$session_limit" xvfb-run -a -s '-screen 0 1280x1024x24' sh session.sh "$exe" "$keys" \
    "$tests" "$final" || true

[ -f status.txt ] || fail "the session did not finish"
grep -q built progress.txt || fail "the title never showed the end point of the network built"
grep -q taken progress.txt || fail "the title never came to the headless run's last: $final"
[ "$(cat status.txt)" = 0 ] || fail "the program ended with status $(cat status.txt)"
[ -s window.png ] || fail "no screenshot written"
[ -s cursor_chart.txt ] && [ -s cursor_panel.txt ] || fail "F12 saved no picture, or the mouse pointer could not be read"
cmp -s cursor_chart.txt cursor_panel.txt && fail "the mouse pointer has the same shape over the chart as beside it"

if ! cmp -s window.png headless.png; then
    diff dump.txt headless.txt | sed 's/^/  /' >&2 || true
    fail "the window's screen differs from the headless run of the same pointer events"
fi
echo "pointer: a click, a drag and the wheel in the window left the screen the headless tokens leave; a crosshair over the chart"
