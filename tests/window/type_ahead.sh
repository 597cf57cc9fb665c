#!/bin/sh
# Keys typed ahead in the window on a virtual X display: after the start-up
# (English from kvx.cfg, a key past the help page, Z0 50, f0 100) the
# textbook match is typed by xdotool at 30 ms a key, far faster than the
# program takes it (the element editor alone pauses a second after each
# element): I I 100 Enter X 0 Enter, F8 C 15.92 Enter P, F8 L 0.07958 Enter
# S. Every key must reach the program in the order typed, the second F8 too,
# though it comes while the keys before it still wait: the screen at the end
# must be the one the headless host leaves for the same keys, cell for cell
# and pixel for pixel, once the window's title has come to the headless
# run's last.
#
# usage: type_ahead.sh VELMORA-EXECUTABLE
set -eu

tests=$(cd "$(dirname "$0")" && pwd)
. "$tests/common.sh"
window_test_setup type_ahead "${1:-}" xdotool python3 cmp

keys=' 50{Enter}100{Enter}II100{Enter}X0{Enter}{F8}C15.92{Enter}P{F8}L0.07958{Enter}S'
mkdir headless
cp kvx.cfg headless/
(cd headless && timeout "$run_limit" "$exe" --headless --keys "$keys" --text-dump dump.txt \
    --screenshot s.png --trace trace.txt >out.txt 2>&1) || fail "the headless run failed"
sed -n 13,14p headless/dump.txt | grep -qF 'L +' || fail "the headless run shows no L element"
# The title the headless run ends with, which the window must come to once
# it has taken every key.
final=$(sed -n 's/^title //p' headless/trace.txt | tail -1)
[ -n "$final" ] && [ "$(grep -cxF "title $final" headless/trace.txt)" = 1 ] ||
    fail "the headless run does not end on a title of its own: $(cat headless/trace.txt)"

cat >session.sh <<'SESSION'
#!/bin/sh
tests=$2
. "$tests/watch.sh"
timeout "$run_limit" "$1" --text-dump dump.txt --screenshot s.png >out.txt 2>&1 &
pid=$!
# The first help page up: the window takes keys.
find_window && until_ok help_page_shown && echo started >progress.txt
xdotool key --delay 100 space 5 0 Return 1 0 0 Return
xdotool key --delay 30 I I 1 0 0 Return X 0 Return \
    F8 C 1 5 period 9 2 Return P \
    F8 L 0 period 0 7 9 5 8 Return S
# The editor's pauses (5 s in all) and the evaluations.
until_ok title_has "$3" && echo taken >>progress.txt
kill -TERM "$pid"
status=0
wait "$pid" || status=$?
echo "$status" >status.txt
SESSION

timeout "$session_limit" xvfb-run -a -s '-screen 0 1280x1024x24' sh session.sh "$exe" "$tests" \
    "$final" || true

[ -f status.txt ] || fail "the session did not finish"
grep -q started progress.txt || fail "the window never showed its first help page"
grep -q taken progress.txt || fail "the title never came to the headless run's last: $final"
[ "$(cat status.txt)" = 0 ] || fail "the program ended with status $(cat status.txt)"
[ -f dump.txt ] || fail "no text dump written"
[ -s s.png ] || fail "no screenshot written"

if ! cmp -s dump.txt headless/dump.txt; then
    diff headless/dump.txt dump.txt | sed 's/^/  diff | /' >&2 || true
    fail "the window's screen differs from the headless one (< headless, > window)"
fi
cmp -s s.png headless/s.png || fail "the window's screenshot differs from the headless one"
echo "type_ahead: the textbook keys typed ahead at 30 ms left the headless screen"
