#!/bin/sh
# F12 in the window on a virtual X display, and the title bar. A key script
# builds a one-element network (a series L of 1 uH from the chart centre,
# Z0 = 50, f0 = 100 MHz) and runs a short sweep; the title must show the
# sweep's summary when it ends. F12 typed by xdotool must then save
# velmora-1.png in the current folder, say so in the title for a few seconds
# (the program's 4 s from when it takes the key: the summary is seen again
# no sooner than that after the press), then the summary again, and leave
# the program undisturbed; F11
# before it must do nothing. A raise of the L typed afterwards must bring the
# network's end point into the title. The picture must be a 1280x960
# true-colour PNG in the palette's colours, pixel for pixel the picture the
# headless host saves for the same keys.
#
# usage: pictures.sh VELMORA-EXECUTABLE
set -eu

tests=$(cd "$(dirname "$0")" && pwd)
. "$tests/common.sh"
window_test_setup pictures "${1:-}" xdotool python3

# A key past the help page, Z0 and f0, the start point at the cursor, element
# 1 a series L of 1 uH, then a sweep of 1..10 MHz in steps of 1 MHz.
keys='{Idle 20} {Idle 5}50{Enter}{Idle 5}100{Enter}{Idle 20}{F9}{Idle 10}{F8}{Idle 5}L{Idle 5}1{Enter}{Idle 5}S{Idle 20}!1{Enter}10{Enter}1{Enter}'

cat >session.sh <<'SESSION'
#!/bin/sh
tests=$3
. "$tests/watch.sh"
timeout "$run_limit" "$1" --keys "$2" --text-dump dump.txt >out.txt 2>&1 &
pid=$!
find_window && echo started >title0.txt
# The title now, in the file $1.
title_to() { xdotool getwindowname "$window" >"$1" 2>/dev/null; }
# The title told of the picture, and after it another (titles.txt: one
# line a change, each after the time it was learnt).
message_told() { grep -q ' VELMORA - saved velmora-1\.png$' titles.txt; }
message_gone() { sed -n '/ VELMORA - saved velmora-1\.png$/,$p' titles.txt | sed -n 2p | grep -q .; }
if until_ok eval 'title_to title1.txt && grep -q "^VELMORA - Sweep " title1.txt'; then
    # Every change of the title from here on, however briefly it stands.
    python3 "$tests/x11_client.py" titles "$window" >titles.txt &
    spy=$!
    until_ok test -s titles.txt
    # F11 does nothing: were it to change the screen, the pictures would differ.
    xdotool key F11
    date +%s.%N >pressed.txt
    xdotool key F12
    until_ok message_told && echo told >progress.txt
    until_ok message_gone && echo gone >>progress.txt
    kill "$spy"
    wait "$spy" || true
    # X = 2 pi 100 MHz 1.01 uH after one raise of 1 %.
    xdotool key A
    until_ok eval 'title_to title4.txt && grep -qF "VELMORA - end R 50.00 X 634.60 ohm, SWR " title4.txt' &&
        echo raised >raised.txt
fi
kill -TERM "$pid"
status=0
wait "$pid" || status=$?
echo "$status" >status.txt
SESSION

timeout "$session_limit" xvfb-run -a -s '-screen 0 1280x1024x24' sh session.sh "$exe" "$keys" "$tests" || true

fail() {
    echo "pictures: $1" >&2
    [ -f out.txt ] && sed 's/^/  | /' out.txt >&2
    [ -f dump.txt ] && sed 's/^/  > /' dump.txt >&2
    for f in title1.txt titles.txt title4.txt; do [ -f $f ] && sed "s/^/  $f: /" $f >&2; done
    exit 1
}

[ -f status.txt ] || fail "the session did not finish"
[ -f title0.txt ] || fail "no window titled 'VELMORA...' came up"
[ -f pressed.txt ] || fail "the title never showed the sweep's summary"
grep -q told progress.txt || fail "the title did not tell of the picture after F12"
grep -q gone progress.txt || fail "the picture's message stayed in the title"
# The titles from before the press on, every one: the summary, the message,
# the summary again.
sed 's/^[^ ]* //' titles.txt >titles-only.txt
{ cat title1.txt; echo "VELMORA - saved velmora-1.png"; cat title1.txt; } >titles-wanted.txt
cmp -s titles-only.txt titles-wanted.txt ||
    fail "the titles after F12 were not the summary, 'VELMORA - saved velmora-1.png' and the summary again"
[ -f raised.txt ] || fail "after a raise of the L the title did not show the end point"
# The program lets its message stand 4 s from the moment it takes F12, which
# comes after the press: the title is seen back no sooner than that after
# the press, however slow the machine (a tenth of a second allowed between
# the program's clock and the wall clock the test reads).
gone=$(awk '/ VELMORA - saved velmora-1\.png$/ { getline; print $1; exit }' titles.txt)
shownFor=$(awk -v a="$(cat pressed.txt)" -v b="$gone" 'BEGIN { printf "%d", (b - a) * 1000 }')
[ "$shownFor" -ge 3900 ] || fail "the picture's message was gone $shownFor ms after F12 was pressed"
[ "$(cat status.txt)" = 0 ] || fail "the program ended with status $(cat status.txt)"
[ -s velmora-1.png ] || fail "F12 saved no velmora-1.png"
[ ! -e velmora-2.png ] || fail "one F12 saved more than one picture"
# The program went on undisturbed: the network's list line is there, and
# the main screen's key line.
sed -n 13p dump.txt | grep -qF 'L +1.01E+00 S' || fail "row 13 does not show the series L element, raised once"
sed -n 25p dump.txt | grep -qF 'q=quit r=new F4=help' || fail "row 25 does not show the main screen's key line"

# The same keys headless, and F12 once the sweep is over (the sweep's key
# checks take script events too, so the idle polls come first).
mkdir headless
cp kvx.cfg headless/
(cd headless && timeout "$run_limit" "$exe" --headless --keys "$keys{Idle 50}{F12}" --idle-polls 5 \
    >out.txt 2>&1) || fail "the headless run failed"
[ -s headless/velmora-1.png ] || fail "the headless F12 saved no velmora-1.png"

result=$(PYTHONPATH=$tests python3 - velmora-1.png headless/velmora-1.png <<'PYTHON'
import sys
from png_rows import png_rows

w, h, colour, rows = png_rows(sys.argv[1])
_, _, _, headless = png_rows(sys.argv[2])
pixel = lambda x, y: tuple(rows[y][3 * x:3 * x + 3])
count = lambda c: sum(1 for row in rows for x in range(w) if tuple(row[3 * x:3 * x + 3]) == c)
same = rows == headless
# The chart frame's left column (colour 14), diagram 1 (colour 1), the arc
# (colour 15).
print(w, h, colour, int(same), int(pixel(0, 480) == (255, 255, 85)),
      count((0, 0, 170)), count((255, 255, 255)))
PYTHON
) || fail "the pictures could not be read"
set -- $result
[ "$1x$2" = 1280x960 ] || fail "the picture is $1x$2, not 1280x960"
[ "$3" = 2 ] || fail "the picture is not a true-colour PNG (colour type $3)"
[ "$4" = 1 ] || fail "the window's picture differs from the headless one"
[ "$5" = 1 ] || fail "the chart frame is not yellow (255, 255, 85) in the picture"
[ "$6" -gt 5000 ] || fail "only $6 pixels of the diagram's blue (0, 0, 170)"
[ "$7" -gt 500 ] || fail "only $7 white pixels"
echo "pictures: F12 saved velmora-1.png (1280x960, as headless); title: $(cat title1.txt) / the message, gone $shownFor ms after F12 / $(cat title4.txt)"
