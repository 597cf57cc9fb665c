#!/bin/sh
# The window host's keyboard on a virtual X display: real key events typed by
# xdotool (characters, Return, arrows, a function key), then the window told
# to close (SIGTERM reaches the program as a close request). The run must end
# with status 0 and leave a text dump that shows what the keys did.
#
# usage: keys.sh VELMORA-EXECUTABLE
set -eu

. "$(dirname "$0")/common.sh"
window_test_setup keys "${1:-}" xdotool

cat >session.sh <<'SESSION'
#!/bin/sh
"$1" --text-dump dump.txt --screenshot s.png >out.txt 2>&1 &
pid=$!
timeout 20 xdotool search --sync --name '^VELMORA' >/dev/null
sleep 0.5 # let the window take its first events
xdotool type --delay 40 ' 50'
xdotool key --delay 40 Return
xdotool type --delay 40 '100'
xdotool key --delay 40 Return Right Right Right
sleep 0.3
xdotool key F4
sleep 0.5
kill -TERM "$pid"
status=0
wait "$pid" || status=$?
echo "$status" >status.txt
SESSION

timeout 60 xvfb-run -a -s '-screen 0 1280x1024x24' sh session.sh "$exe" || true

[ -f status.txt ] || fail "the session did not finish"
[ "$(cat status.txt)" = 0 ] || fail "the program ended with status $(cat status.txt)"
[ -s s.png ] || fail "no screenshot written"
[ -f dump.txt ] || fail "no text dump written"
expect_row 1 "Z0=50"
expect_row 2 "f0(MHz)=100"
expect_row 3 " R = +5.1310E+01" # three pixels right of the centre
expect_row 24 "press a key to exit" # F4's help page, still up when the window closed
echo "keys: typed keys, arrows and F4 arrived; the closed window ended the run cleanly"
