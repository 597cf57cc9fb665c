#!/bin/sh
# The window host on a virtual X display: start-up, Z0 and f0 typed from a
# key script, a confirmed quit. The run must end by itself (the window host
# never ends a run when its script is used up, so only the quit ends it),
# with status 0, and leave its screenshot.
#
# usage: smoke.sh VELMORA-EXECUTABLE
set -eu

. "$(dirname "$0")/common.sh"
window_test_setup smoke "${1:-}"

# A key to go on, Z0 = 50, f0 = 100, then quit and confirm.
keys='{Idle 20} {Idle 5}50{Enter}{Idle 5}100{Enter}{Idle 50}q{Idle 5}Y'

status=0
# The time limit is on the program itself, so that xvfb-run still takes its
# server down after it.
xvfb-run -a -s '-screen 0 1280x1024x24' \
    timeout 60 "$exe" --keys "$keys" --screenshot "$dir/s.png" >out.txt 2>&1 || status=$?

fail() {
    echo "smoke: $1" >&2
    sed 's/^/  | /' out.txt >&2
    exit 1
}

[ "$status" -ne 124 ] || fail "the program did not end within 60 s (keys not delivered, or quit not honoured)"
[ "$status" -eq 0 ] || fail "the program ended with status $status"
[ -s s.png ] || fail "no screenshot written"
signature=$(head -c 8 s.png | od -An -tx1 | tr -d ' \n')
[ "$signature" = 89504e470d0a1a0a ] || fail "the screenshot is not a PNG (starts with $signature)"
echo "smoke: window run ended cleanly, screenshot $(wc -c <s.png) bytes"
