#!/bin/sh
# ESC typed in the window (a real key event by xdotool) during a frequency
# sweep on a virtual X display. The sweep (1 MHz to 1e9 MHz in steps of
# 0.001 MHz) would go on for days; ESC must end it: its display leaves the
# window, the picture stops changing, and the keys typed next reach the main
# loop, whose confirmed quit ends the program with status 0. The dump must
# show f0 put back at 100 MHz and the prompt area as the start point left it.
#
# usage: run_escape.sh VELMORA-EXECUTABLE
set -eu

tests=$(cd "$(dirname "$0")" && pwd)
. "$tests/common.sh"
window_test_setup run_escape "${1:-}" xdotool python3

# A key past the help page, Z0 and f0, the start point at the chart centre, a
# series L of 1 uH, then the sweep.
keys='{Idle 20} {Idle 5}50{Enter}{Idle 5}100{Enter}{Idle 20}{F9}{Idle 10}{F8}{Idle 5}L{Idle 5}1{Enter}{Idle 5}S{Idle 20}!1{Enter}1e9{Enter}0.001{Enter}'

cat >session.sh <<'SESSION'
#!/bin/sh
tests=$3
. "$tests/run_watch.sh"
timeout "$run_limit" "$1" --keys "$2" --text-dump dump.txt >out.txt 2>&1 &
pid=$!
find_window
if wait_for_run_display; then
    echo running >progress.txt
    xdotool key Escape
    if wait_for_run_end; then
        echo ended >>progress.txt
        f0_row_digest >frame1.txt
        sleep 0.3
        f0_row_digest >frame2.txt
        xdotool key --delay 100 q Y
    fi
fi
status=0
wait "$pid" || status=$?
echo "$status" >status.txt
SESSION

timeout "$session_limit" xvfb-run -a -s '-screen 0 1280x1024x24' sh session.sh "$exe" "$keys" "$tests" || true

[ -f status.txt ] || fail "the session did not finish"
grep -q running progress.txt 2>/dev/null || fail "the sweep's display never appeared in the window"
grep -q ended progress.txt || fail "the sweep's display stayed after ESC"
status=$(cat status.txt)
[ "$status" -ne 124 ] || fail "the program did not end after the quit"
[ "$status" -eq 0 ] || fail "the program ended with status $status"
[ "$(cat frame1.txt)" = "$(cat frame2.txt)" ] || fail "the window went on changing after ESC"
[ -f dump.txt ] || fail "no text dump written"
expect_row 2 "    100.0000 MHz"
expect_row 22 "|r|= +0.000000E+00"
expect_row 23 "phi=   +0.0000"
! sed -n 24p dump.txt | grep -qF "press <ESC> to quit" || fail "row 24 still shows the ESC hint"
echo "run_escape: ESC in the window ended the sweep; the loop took the quit"
