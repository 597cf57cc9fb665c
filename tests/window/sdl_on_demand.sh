#!/bin/sh
# SDL's library is loaded only when a window is to be opened: --version,
# --help and a headless run load none of it (the dynamic linker's record of
# the libraries it finds, LD_DEBUG=libs, names no libSDL2), a window on a
# virtual X display does — and, since OpenGL there would be drawn by the
# processor, none of OpenGL's libraries (the software renderer draws it). Where the library found cannot serve, a file that
# is no library or a library without SDL's functions (an older SDL), the
# program ends as it does without a display: status 1 and one line of its own
# on the standard error stream, naming the library.
#
# usage: sdl_on_demand.sh VELMORA-EXECUTABLE
set -eu

. "$(dirname "$0")/common.sh"
window_test_setup sdl_on_demand "${1:-}" ldd awk

loads_sdl() { # file with LD_DEBUG=libs output
    grep -q 'libSDL2' "$1"
}

without_window() { # what, then the program's arguments
    what=$1
    shift
    LD_DEBUG=libs timeout "$run_limit" "$exe" "$@" >out.txt 2>ld.txt || fail "$what: status $?"
    ! loads_sdl ld.txt || fail "$what loads SDL: $(grep -m1 libSDL2 ld.txt)"
}
without_window --version --version
without_window --help --help
without_window "a headless run" --headless --idle-polls 5 --keys ' 50{Enter}100{Enter}' \
    --screenshot s.png
[ -s s.png ] || fail "the headless run wrote no screenshot"

# Stand-ins found before the system's SDL: an empty file, and a library that
# is not SDL's (zlib, which the program uses anyway).
zlib=$(ldd "$exe" | awk '$1 == "libz.so.1" { print $3 }')
[ -f "$zlib" ] || fail "zlib not found in: $(ldd "$exe")"
mkdir broken foreign
: >broken/libSDL2-2.0.so.0
cp "$zlib" foreign/libSDL2-2.0.so.0

# A key past the help page, Z0 and f0, then quit and confirm.
keys='{Idle 20} {Idle 5}50{Enter}{Idle 5}100{Enter}{Idle 20}q{Idle 5}Y'
cat >session.sh <<'SESSION'
#!/bin/sh
status=0
LD_DEBUG=libs timeout "$run_limit" "$1" --keys "$2" >out.txt 2>ld.txt || status=$?
echo "$status" >window-status.txt
for stand_in in broken foreign; do
    status=0
    LD_LIBRARY_PATH=$PWD/$stand_in timeout "$run_limit" "$1" >"$stand_in-out.txt" 2>"$stand_in-err.txt" ||
        status=$?
    echo "$status" >"$stand_in-status.txt"
done
SESSION
timeout "$session_limit" xvfb-run -a -s '-screen 0 1280x1024x24' sh session.sh "$exe" "$keys" || true

[ -f window-status.txt ] || fail "the session did not finish"
[ "$(cat window-status.txt)" = 0 ] || fail "the window run ended with status $(cat window-status.txt)"
loads_sdl ld.txt || fail "the window run did not load SDL"
! grep -qE 'lib(GL|GLX|EGL|OpenGL|LLVM|gallium)[-._]' ld.txt ||
    fail "the window run on Xvfb loads OpenGL: $(grep -m1 -E 'lib(GL|GLX|EGL|OpenGL|LLVM|gallium)[-._]' ld.txt)"

for stand_in in broken foreign; do
    err=$stand_in-err.txt
    [ "$(cat "$stand_in-status.txt")" = 1 ] ||
        fail "$stand_in: the program ended with status $(cat "$stand_in-status.txt"), not 1"
    [ "$(wc -l <"$err")" = 1 ] || { sed 's/^/  err | /' "$err" >&2; fail "$stand_in: not one line on stderr"; }
    grep -q '^velmora: cannot open a window: .*libSDL2-2\.0\.so\.0.*--headless runs without one$' "$err" ||
        { sed 's/^/  err | /' "$err" >&2; fail "$stand_in: the line on stderr is not the program's"; }
    sed "s/^/sdl_on_demand: $stand_in: /" "$err"
done
grep -q 'has no SDL_' foreign-err.txt || fail "foreign: the missing function is not named"
echo "sdl_on_demand: --version, --help and a headless run load no SDL; a window does, without OpenGL"
