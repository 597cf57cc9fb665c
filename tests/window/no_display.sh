#!/bin/sh
# The window host with no display to be had: no DISPLAY (and no Wayland
# compositor, no XDG_RUNTIME_DIR), or a DISPLAY no X server answers. The
# program must end with status 1 and leave a single line on the standard
# error stream, its own: no line of a library it uses before it.
#
# usage: no_display.sh VELMORA-EXECUTABLE
set -eu

. "$(dirname "$0")/common.sh"
window_test_setup no_display "${1:-}"

check() { # what DISPLAY
    status=0
    env -u WAYLAND_DISPLAY -u WAYLAND_SOCKET -u XDG_RUNTIME_DIR ${2:+DISPLAY=$2} \
        timeout "$run_limit" "$exe" >out.txt 2>err.txt || status=$?
    [ "$status" = 1 ] || fail "$1: the program ended with status $status, not 1"
    [ "$(wc -l <err.txt)" = 1 ] || { sed 's/^/  err | /' err.txt >&2; fail "$1: not one line on stderr"; }
    grep -q '^velmora: cannot open a window: .*--headless runs without one$' err.txt ||
        { sed 's/^/  err | /' err.txt >&2; fail "$1: the line on stderr is not the program's"; }
    sed "s/^/no_display: $1: /" err.txt
}

unset DISPLAY
check "no DISPLAY" ""
# A display number no server has.
n=93
while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
check "DISPLAY without a server" ":$n"
