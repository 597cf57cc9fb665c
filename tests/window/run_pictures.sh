#!/bin/sh
# Pictures taken by F12 in the middle of a Monte Carlo run in the window on a
# virtual X display. The key script builds a two-element network (a series L
# and a shunt C after a start point off the centre) and runs 20 000 trials;
# its F12s, taken at the run's key checks after 400 and 3 400 more script
# events, must save pictures pixel for pixel those the headless host saves
# for the same keys with every step drawn as it is evaluated
# (VELMORA_DRAW_EVERY_STEP=1): the trials no one saw leave the screen exactly
# as drawing them would.
#
# usage: run_pictures.sh VELMORA-EXECUTABLE
set -eu

tests=$(cd "$(dirname "$0")" && pwd)
. "$tests/common.sh"
window_test_setup run_pictures "${1:-}" xdotool python3

keys='{Idle 20} {Idle 5}50{Enter}{Idle 5}100{Enter}{Idle 20}IC0.4{Enter}-30{Enter}{Idle 10}{F8}{Idle 5}L{Idle 5}0.05{Enter}{Idle 5}S{Idle 20}{F8}{Idle 5}C{Idle 5}20{Enter}{Idle 5}P{Idle 20}{F10}5{Enter}5{Enter}5{Enter}5{Enter}5{Enter}20000{Enter}{Idle 400}{F12}{Idle 3000}{F12}'

cat >session.sh <<'SESSION'
#!/bin/sh
tests=$3
. "$tests/watch.sh"
timeout "$run_limit" "$1" --keys "$2" --text-dump dump.txt >out.txt 2>&1 &
pid=$!
if find_window && until_ok title_has "VELMORA - Monte Carlo: 20000 trials"; then
    echo ended >progress.txt
    xdotool key --delay 100 q Y
fi
status=0
wait "$pid" || status=$?
echo "$status" >status.txt
SESSION

timeout "$session_limit" xvfb-run -a -s '-screen 0 1280x1024x24' sh session.sh "$exe" "$keys" "$tests" || true

[ -f status.txt ] || fail "the session did not finish"
grep -q ended progress.txt 2>/dev/null || fail "the title never showed the run's summary"
[ "$(cat status.txt)" = 0 ] || fail "the program ended with status $(cat status.txt)"
[ -s velmora-1.png ] && [ -s velmora-2.png ] || fail "the two F12s did not save velmora-1.png and velmora-2.png"

mkdir headless
cp kvx.cfg headless/
(cd headless && VELMORA_DRAW_EVERY_STEP=1 timeout "$run_limit" "$exe" --headless --keys "$keys" --idle-polls 5 >out.txt 2>&1) ||
    fail "the headless run failed"

for n in 1 2; do
    same=$(PYTHONPATH=$tests python3 - velmora-$n.png headless/velmora-$n.png <<'PYTHON'
import sys
from png_rows import png_rows

window = png_rows(sys.argv[1])
headless = png_rows(sys.argv[2])
print(int(window == headless and window[:2] == (1280, 960)))
PYTHON
) || fail "picture $n could not be read"
    [ "$same" = 1 ] || fail "the window's picture $n taken during the run differs from every step drawn"
done
echo "run_pictures: both pictures taken during the run are those of every step drawn, pixel for pixel"
