#!/bin/sh
# The window host on a virtual X display: start-up (with its beep before
# "press a key"), Z0 and f0 typed from a key script, a confirmed quit. The run
# must end by itself (the window host never ends a run when its script is used
# up, so only the quit ends it), with status 0, leave its screenshot, print
# nothing on stderr (on a machine without sound the beep is silent, not a
# page of sound-library errors) and close at once after the quit: the
# screenshot is the last thing written before the window goes, so the time
# from it to the end of the process is what closing costs.
#
# usage: smoke.sh VELMORA-EXECUTABLE
set -eu

. "$(dirname "$0")/common.sh"
window_test_setup smoke "${1:-}" stat date awk

# A key to go on, Z0 = 50, f0 = 100, then quit and confirm.
keys='{Idle 20} {Idle 5}50{Enter}{Idle 5}100{Enter}{Idle 50}q{Idle 5}Y'
# Closing the window, the renderer and the process takes some tens of
# milliseconds. The limit only catches a stall at quit (a thread or a device
# waited for without end); it is kept far above what closing takes on any
# machine, loaded or not, so that only such a stall reaches it. The time
# itself is printed.
closeLimitMs=30000

# The time limit is on the program itself, so that xvfb-run still takes its
# server down after it.
cat >session.sh <<'SESSION'
#!/bin/sh
status=0
timeout "$run_limit" "$1" --keys "$2" --screenshot s.png >out.txt 2>err.txt || status=$?
date +%s.%N >ended.txt
echo "$status" >status.txt
SESSION
timeout "$session_limit" xvfb-run -a -s '-screen 0 1280x1024x24' sh session.sh "$exe" "$keys" || true

fail() {
    echo "smoke: $1" >&2
    for f in out.txt err.txt; do [ -f $f ] && sed "s/^/  $f | /" $f >&2; done
    exit 1
}

[ -f status.txt ] || fail "the session did not finish"
status=$(cat status.txt)
[ "$status" -ne 124 ] || fail "the program did not end within $run_limit s (keys not delivered, or quit not honoured)"
[ "$status" -eq 0 ] || fail "the program ended with status $status"
[ ! -s err.txt ] || fail "the program wrote on stderr"
[ -s s.png ] || fail "no screenshot written"
signature=$(head -c 8 s.png | od -An -tx1 | tr -d ' \n')
[ "$signature" = 89504e470d0a1a0a ] || fail "the screenshot is not a PNG (starts with $signature)"
closeMs=$(awk -v end="$(cat ended.txt)" -v written="$(stat -c %.9Y s.png)" \
    'BEGIN { printf "%d", (end - written) * 1000 }')
[ "$closeMs" -le "$closeLimitMs" ] || fail "closing took $closeMs ms after the screenshot (limit $closeLimitMs ms)"
echo "smoke: window run ended cleanly, stderr empty, closed $closeMs ms after the screenshot ($(wc -c <s.png) bytes)"
