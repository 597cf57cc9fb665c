#!/bin/sh
# The window host's keyboard on a virtual X display: real key events typed by
# xdotool (characters, Return, arrows, a function key), then the window told
# to close (SIGTERM reaches the program as a close request). F9 after the
# arrows puts the start point at the cursor, whose end point in the title
# tells that every key before it was taken. The run must end with status 0
# and leave a text dump that shows what the keys did.
#
# usage: keys.sh VELMORA-EXECUTABLE
set -eu

tests=$(cd "$(dirname "$0")" && pwd)
. "$tests/common.sh"
window_test_setup keys "${1:-}" xdotool python3

cat >session.sh <<'SESSION'
#!/bin/sh
tests=$2
. "$tests/watch.sh"
timeout "$run_limit" "$1" --text-dump dump.txt --screenshot s.png >out.txt 2>&1 &
pid=$!
# The first help page up: the window takes keys.
find_window && until_ok help_page_shown && echo started >progress.txt
xdotool type --delay 40 ' 50'
xdotool key --delay 40 Return
xdotool type --delay 40 '100'
xdotool key --delay 40 Return Right Right Right F9
# Three pixels right of the centre.
until_ok title_has "VELMORA - end R 51.31 X 0.00 ohm" && echo arrows >>progress.txt
xdotool key F4
until_ok help_page_shown && echo help >>progress.txt
kill -TERM "$pid"
status=0
wait "$pid" || status=$?
echo "$status" >status.txt
SESSION

timeout "$session_limit" xvfb-run -a -s '-screen 0 1280x1024x24' sh session.sh "$exe" "$tests" || true

[ -f status.txt ] || fail "the session did not finish"
grep -q started progress.txt || fail "the window never showed its first help page"
grep -q arrows progress.txt || fail "the title never showed the end point three pixels right of the centre"
grep -q help progress.txt || fail "F4 did not bring up the help page"
[ "$(cat status.txt)" = 0 ] || fail "the program ended with status $(cat status.txt)"
[ -s s.png ] || fail "no screenshot written"
[ -f dump.txt ] || fail "no text dump written"
expect_row 1 "Z0=50"
expect_row 2 "f0(MHz)=100"
expect_row 3 " R = +5.1310E+01" # three pixels right of the centre
expect_row 24 "press a key to exit" # F4's help page, still up when the window closed
echo "keys: typed keys, arrows and F4 arrived; the closed window ended the run cleanly"
