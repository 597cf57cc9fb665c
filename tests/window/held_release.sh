#!/bin/sh
# A held regulation key let go in the window stops within one repeat, with
# the program's own repeat (rate code 0, 30 a second) and with the X
# server's (code 32), also where the program is slower than the repeat: it
# runs on one processor, its window as large as a big monitor's, so that a
# frame takes longer than a repeat's period. A key script builds a
# one-element network (a series L of 1 uH from the chart centre, Z0 = 50,
# f0 = 10 MHz); A is held (Shift and a, through XTest) until the window's
# list line has changed eight times, let go, and at once F12 pressed, whose
# picture shows the screen as the host finds it when it takes the release:
# the value on the element's list line then. The value at the end (text
# dump) is 1.01^N uH for N steps; the list line in the picture must be the
# one the headless host shows after N or N - 1 steps (a repeat may still
# have been on its way), never fewer.
#
# usage: held_release.sh VELMORA-EXECUTABLE
set -eu

tests=$(cd "$(dirname "$0")" && pwd)
. "$tests/common.sh"
window_test_setup held_release "${1:-}" xdotool python3 taskset cmp

keys='{Idle 20} {Idle 5}50{Enter}{Idle 5}10{Enter}{Idle 20}{F9}{Idle 10}{F8}{Idle 5}L{Idle 5}1{Enter}{Idle 5}S'

cat >session.sh <<'SESSION'
#!/bin/sh
tests=$3
. "$tests/watch.sh"
# The first processor this shell may run on.
cpu=$(taskset -pc $$ | sed 's/.*: *//; s/[-,].*//')
timeout "$run_limit" taskset -c "$cpu" "$1" --keys "$2" --text-dump dump.txt >out.txt 2>&1 &
pid=$!
find_window || exit 0
# The script taken, the editor's pauses waited out: the end point of 1 uH.
until_ok title_has "VELMORA - end R 50.00 X 62.83 ohm" && echo built >progress.txt
# A window as large as a big monitor's makes every frame slow, slower than
# the repeat: the repeats would pile up unless held back. All of it on the
# screen, where its pixels can be read.
xdotool windowmove --sync "$window" 0 0 windowsize --sync "$window" 3600 2700
# Held until the list line of element 1 (text row 13 from column 60) has
# changed eight times: the window drawn anew at its new size may make some
# of those changes, the steps make the rest.
client hold "$window" 0.7375 0.48 1 0.52 8 "$wait_limit" Shift_L a && echo repeated >>progress.txt
xdotool key F12
# The picture there; then a quit, taken after every key before it, so that
# the dump shows the value once the last repeat is taken.
until_ok test -e velmora-1.png && echo saved >>progress.txt
xdotool key --delay 100 q Y
status=0
wait "$pid" || status=$?
echo "$status" >status.txt
SESSION

# The list line of element 1 (text row 13, columns 60-80) in an F12 picture
# (1280x960: 2 pixels a column, 960/350 a screen row), inside the row's
# edges, which the smoothing blends with the rows around.
cat >line.py <<'PYTHON'
import sys
sys.path.insert(0, sys.argv[1])
from png_rows import png_rows
w, h, colour, rows = png_rows(sys.argv[2])
assert (w, h, colour) == (1280, 960, 2), "not an F12 picture"
top, bottom = (12 * 14 + 1) * 960 // 350 + 1, (13 * 14 - 1) * 960 // 350
sys.stdout.buffer.write(b"".join(row[3 * 59 * 16:] for row in rows[top:bottom]))
PYTHON

for code in 0 32; do
    mkdir "code$code"
    cd "code$code"
    printf '299.792,20,,e,%s,32\r\n' "$code" >kvx.cfg
    timeout "$session_limit" xvfb-run -a -s '-screen 0 3840x2880x24' \
        sh ../session.sh "$exe" "$keys" "$tests" || true
    [ -f status.txt ] || fail "code $code: the session did not finish"
    grep -q built progress.txt || fail "code $code: the title never showed the end point of the network built"
    grep -q repeated progress.txt || fail "code $code: the list line did not change eight times while the key was held"
    grep -q saved progress.txt || fail "code $code: F12 after the release saved no picture"
    [ "$(cat status.txt)" = 0 ] || fail "code $code: the program ended with status $(cat status.txt)"
    [ -s velmora-1.png ] || fail "code $code: F12 after the release saved no picture"
    steps=$(python3 - dump.txt <<'PYTHON'
import math, sys
line = open(sys.argv[1], encoding="utf-8").read().split("\n")[12][59:72]
assert line.startswith("L +") and line.endswith(" S"), line
print(round(math.log(float(line.split()[1])) / math.log(1.01)))
PYTHON
) || fail "code $code: row 13 shows no series L element"
    [ "$steps" -ge 5 ] || fail "code $code: the held key made only $steps steps"
    python3 -B ../line.py "$tests" velmora-1.png >released.line
    for n in "$steps" $((steps - 1)); do
        mkdir "headless$n"
        cp kvx.cfg "headless$n/"
        (cd "headless$n" && timeout "$run_limit" "$exe" --headless --keys "$keys{A*$n}{F12}" \
            --idle-polls 5 >out.txt 2>&1) || fail "code $code: the headless run of $n steps failed"
        python3 -B ../line.py "$tests" "headless$n/velmora-1.png" >"$n.line"
    done
    if cmp -s released.line "$steps.line"; then
        after=0
    elif cmp -s released.line "$((steps - 1)).line"; then
        after=1
    else
        fail "code $code: at the release the list line showed neither $steps nor $((steps - 1)) steps; the key went on by more than one repeat"
    fi
    echo "held_release: code $code: $steps steps, $after after the release"
    cd ..
done
