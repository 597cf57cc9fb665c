#!/bin/sh
# Keys typed ahead in the window on a virtual X display: after the start-up
# (English from kvx.cfg, a key past the help page, Z0 50, f0 100) the
# textbook match is typed by xdotool at 30 ms a key, far faster than the
# program takes it (the element editor alone pauses a second after each
# element): I I 100 Enter X 0 Enter, F8 C 15.92 Enter P, F8 L 0.07958 Enter
# S. Every key must reach the program in the order typed, the second F8 too,
# though it comes while the keys before it still wait: the screen at the end
# must be the one the headless host leaves for the same keys, cell for cell
# and pixel for pixel.
#
# usage: type_ahead.sh VELMORA-EXECUTABLE
set -eu

. "$(dirname "$0")/common.sh"
window_test_setup type_ahead "${1:-}" xdotool cmp

cat >session.sh <<'SESSION'
#!/bin/sh
timeout 60 "$1" --text-dump dump.txt --screenshot s.png >out.txt 2>&1 &
pid=$!
timeout 20 xdotool search --sync --name '^VELMORA' >/dev/null
sleep 0.5 # let the window take its first events
xdotool key --delay 100 space
xdotool key --delay 100 5 0 Return 1 0 0 Return
sleep 1
xdotool key --delay 30 I I 1 0 0 Return X 0 Return \
    F8 C 1 5 period 9 2 Return P \
    F8 L 0 period 0 7 9 5 8 Return S
sleep 8 # the editor's pauses (5 s in all) and the evaluations
kill -TERM "$pid"
status=0
wait "$pid" || status=$?
echo "$status" >status.txt
SESSION

timeout 90 xvfb-run -a -s '-screen 0 1280x1024x24' sh session.sh "$exe" || true

[ -f status.txt ] || fail "the session did not finish"
[ "$(cat status.txt)" = 0 ] || fail "the program ended with status $(cat status.txt)"
[ -f dump.txt ] || fail "no text dump written"
[ -s s.png ] || fail "no screenshot written"

mkdir headless
cp kvx.cfg headless/
keys=' 50{Enter}100{Enter}II100{Enter}X0{Enter}{F8}C15.92{Enter}P{F8}L0.07958{Enter}S'
(cd headless && timeout 60 "$exe" --headless --keys "$keys" --text-dump dump.txt \
    --screenshot s.png >out.txt 2>&1) || fail "the headless run failed"
sed -n 13,14p headless/dump.txt | grep -qF 'L +' || fail "the headless run shows no L element"

if ! cmp -s dump.txt headless/dump.txt; then
    diff headless/dump.txt dump.txt | sed 's/^/  diff | /' >&2 || true
    fail "the window's screen differs from the headless one (< headless, > window)"
fi
cmp -s s.png headless/s.png || fail "the window's screenshot differs from the headless one"
echo "type_ahead: the textbook keys typed ahead at 30 ms left the headless screen"
