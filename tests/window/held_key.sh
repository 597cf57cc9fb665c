#!/bin/sh
# A held regulation key in the window: a one-element network (a series L of
# 1 uH from the chart centre, Z0 = 50, f0 = 10 MHz) built by a key script,
# then "A" held down (Shift and a, through XTest) at the configured
# typematic rate (code 0, about 30 repeats a second after 250 ms), the X
# server's own repeat turned off: every repeat is the program's. The key is
# held until the element's list line in the window has changed eight times,
# however long a busy machine takes for that, and let go at once. Every
# repeat multiplies the value once, and the chart catches up when the keys
# stop: at the quit the list line must show a value at least eight steps
# (of 1 %) up, and the end mark, a diagonal cross of four pixels round the
# network's end point, must stand once on the chart, at the end point of
# the value shown, well away from the end point of 1 uH.
#
# usage: held_key.sh VELMORA-EXECUTABLE
set -eu

tests=$(cd "$(dirname "$0")" && pwd)
. "$tests/common.sh"
window_test_setup held_key "${1:-}" xdotool python3
# English, and the host's own key repeat at rate code 0.
printf '299.792,20,,e,0,32\r\n' >kvx.cfg

# A key past the help page, Z0 and f0, the start point at the cursor (the
# chart centre), then element 1: kind L, value 1, series.
keys='{Idle 20} {Idle 5}50{Enter}{Idle 5}10{Enter}{Idle 20}{F9}{Idle 10}{F8}{Idle 5}L{Idle 5}1{Enter}{Idle 5}S'

cat >session.sh <<'SESSION'
#!/bin/sh
tests=$3
. "$tests/watch.sh"
# Only the quit at the end is to end the run; the time limit says it did not.
timeout "$run_limit" "$1" --keys "$2" --text-dump dump.txt --screenshot s.png >out.txt 2>&1 &
pid=$!
# The script taken, the editor's pauses waited out: the end point of 1 uH.
find_window && until_ok title_has "VELMORA - end R 50.00 X 62.83 ohm" && echo built >progress.txt
client autorepeat-off
# Text row 13 from column 60: the list line of element 1.
client hold "$window" 0.7375 0.48 1 0.52 8 "$wait_limit" Shift_L a && echo repeated >>progress.txt
# The chart caught up with the burst: the end point moved from that of 1 uH.
until_ok title_lacks "X 62.83 ohm" && echo raised >>progress.txt
xdotool key --delay 100 q Y
status=0
wait "$pid" || status=$?
echo "$status" >status.txt
SESSION

timeout "$session_limit" xvfb-run -a -s '-screen 0 1280x1024x24' sh session.sh "$exe" "$keys" "$tests" || true

[ -f status.txt ] || fail "the session did not finish"
grep -q built progress.txt || fail "the title never showed the end point of the network built"
grep -q repeated progress.txt || fail "the list line did not change eight times while the key was held"
grep -q raised progress.txt || fail "the title never showed a new end point after the held key"
status=$(cat status.txt)
[ "$status" -ne 124 ] || fail "the program did not end after the quit"
[ "$status" -eq 0 ] || fail "the program ended with status $status"
[ -f dump.txt ] || fail "no text dump written"
[ -s s.png ] || fail "no screenshot written"
# Columns 60-72 of row 13, counted in characters (the chart's cells are
# multi-byte ones).
line=$(python3 -c 'import sys; print(open(sys.argv[1], encoding="utf-8").read().split("\n")[12][59:72])' dump.txt)
case $line in "L +"?.??"E+"??" S") ;; *) fail "row 13 does not show the series L element: '$line'" ;; esac

# The value on the list line, and where the end mark stands on the screenshot.
result=$(PYTHONPATH=$tests python3 - "$line" s.png <<'PYTHON'
import sys
from png_rows import png_rows

def png_pixels(path):
    _, _, colour, rows = png_rows(path)
    assert colour == 3 and rows, "not an 8-bit indexed PNG"
    return rows

# The end mark: colour 14 by exclusive-or at the four diagonal neighbours of
# the end point. Diagram 1 only flips bit 0, so those pixels keep bits 1-3
# set while the four straight neighbours, away from any other arc point,
# have none of them.
def crosses(rows):
    found = []
    for y in range(2, 348):
        for x in range(2, 470):
            lit = lambda dx, dy: rows[y + dy][x + dx] & 14 == 14
            dark = lambda dx, dy: rows[y + dy][x + dx] & 14 == 0
            if all(lit(dx, dy) for dx in (-1, 1) for dy in (-1, 1)) and \
               all(dark(dx, dy) for dx, dy in ((-1, 0), (1, 0), (0, -1), (0, 1))):
                found.append((x, y))
    return found

# Screen pixel of the end point of a series L of l uH from the chart centre.
def end_pixel(l):
    x = 2 * 3.1415927 * 10 * l / 50  # normalised reactance at f0 = 10 MHz, Z0 = 50
    d = 4 + x * x
    gre, gim = x * x / d, 2 * x / d  # (jx) / (2 + jx)
    return 232 * gre + 234 + 1, -gim * 172 + 173 + 1

value = float(sys.argv[1].split()[1])
found = crosses(png_pixels(sys.argv[2]))
ex, ey = end_pixel(value)
ox, oy = end_pixel(1.0)
near = [c for c in found if abs(c[0] - ex) <= 2.5 and abs(c[1] - ey) <= 2.5]
print(value, len(found), len(near), round(abs(ex - ox) + abs(ey - oy)), found, (round(ex), round(ey)))
PYTHON
) || fail "the screenshot could not be read"
set -- $result
value=$1 crosses=$2 nearCrosses=$3 moved=$4
# The press and at least seven of the program's repeats (1.01^8 = 1.083),
# as many as the list line showed; a single press makes 1.01.
python3 -c "import sys; sys.exit(0 if float(sys.argv[1]) >= 1.08 else 1)" "$value" ||
    fail "the held key raised the value only to $value (one step is 1.01): too few repeats"
# The release follows the eighth change within a reading of the window;
# only a process stalled for seconds lets the key go on past some 150
# repeats, where the end point comes too near the chart's edge for its mark
# to be found.
python3 -c "import sys; sys.exit(0 if float(sys.argv[1]) <= 4.9 else 1)" "$value" ||
    fail "the key was let go only at L = $value uH, long after the list line had changed eight times"
[ "$crosses" = 1 ] || fail "$crosses end marks on the chart, not one: $result"
[ "$nearCrosses" = 1 ] || fail "the end mark is not at the end point of L = $value: $result"
[ "$moved" -ge 6 ] || fail "the end point of L = $value is too near that of 1 uH to tell them apart: $result"
echo "held_key: held A raised L to $value uH; one end mark, at its end point"
