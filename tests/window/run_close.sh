#!/bin/sh
# A frequency sweep running in the window on a virtual X display, and the
# window closed by the close request a window manager sends (WM_DELETE_WINDOW)
# while it runs. The sweep (1 MHz to 1e9 MHz in steps of 0.001 MHz) would go
# on for days; while it runs the window must show it going on, and the close
# must end the program at once as a confirmed quit does: status 0, the dumps
# written, and the dump still showing the sweep's display, since the run was
# left from inside.
#
# usage: run_close.sh VELMORA-EXECUTABLE
set -eu

tests=$(cd "$(dirname "$0")" && pwd)
. "$tests/common.sh"
window_test_setup run_close "${1:-}" xdotool python3 awk

# A key past the help page, Z0 and f0, the start point at the chart centre, a
# series L of 1 uH, then the sweep.
keys='{Idle 20} {Idle 5}50{Enter}{Idle 5}100{Enter}{Idle 20}{F9}{Idle 10}{F8}{Idle 5}L{Idle 5}1{Enter}{Idle 5}S{Idle 20}!1{Enter}1e9{Enter}0.001{Enter}'
# The sweep would run for days: a close that waited for it, or for anything
# without end, never ends the program within this limit, which is far above
# what writing the dumps takes on any machine.
closeLimitMs=30000

cat >session.sh <<'SESSION'
#!/bin/sh
tests=$3
. "$tests/run_watch.sh"
timeout "$run_limit" "$1" --keys "$2" --text-dump dump.txt --screenshot s.png >out.txt 2>&1 &
pid=$!
find_window
if ! wait_for_run_display; then
    kill -TERM "$pid"
    wait "$pid"
    exit 0
fi
f0_row_digest >frame1.txt
wait_for_f0_row_change "$(cat frame1.txt)" && f0_row_digest >frame2.txt
date +%s.%N >closed.txt
client close "$window"
status=0
wait "$pid" || status=$?
date +%s.%N >ended.txt
echo "$status" >status.txt
SESSION

timeout "$session_limit" xvfb-run -a -s '-screen 0 1280x1024x24' sh session.sh "$exe" "$keys" "$tests" || true

[ -f status.txt ] || fail "the sweep's display never appeared in the window"
status=$(cat status.txt)
[ "$status" -ne 124 ] || fail "the program did not end after the close request"
[ "$status" -eq 0 ] || fail "the program ended with status $status"
[ -f frame2.txt ] && [ "$(cat frame1.txt)" != "$(cat frame2.txt)" ] || fail "the window did not change while the sweep ran"
closeMs=$(awk -v a="$(cat closed.txt)" -v b="$(cat ended.txt)" 'BEGIN { printf "%d", (b - a) * 1000 }')
[ "$closeMs" -le "$closeLimitMs" ] || fail "the program took $closeMs ms to end after the close request"
[ -s s.png ] || fail "no screenshot written"
[ -f dump.txt ] || fail "no text dump written"
expect_row 22 "      Sweep"
expect_row 24 "press <ESC> to quit"
echo "run_close: the window showed the sweep; closed during it, the program ended $closeMs ms after the request with status 0"
