# Shared by the window tests (sourced): the executable's absolute path, the
# tools the test needs, and a scratch folder with an English kvx.cfg that the
# test runs in and that goes away with it.
#
# usage: . common.sh, then window_test_setup NAME VELMORA-EXECUTABLE TOOL...
#
# fail and expect_row serve the checks after the session, in the scratch
# folder: fail shows the program's output (out.txt) and text dump (dump.txt)
# where there are any; a test that keeps other files redefines it.

window_test_setup() {
    name=$1
    exe=${2:?usage: $name.sh VELMORA-EXECUTABLE}
    shift 2
    case $exe in /*) ;; *) exe=$PWD/$exe ;; esac
    for tool in xvfb-run xauth timeout "$@"; do
        command -v "$tool" >/dev/null || { echo "$name: $tool not found (scripts/setup installs it)" >&2; exit 1; }
    done
    dir=$(mktemp -d)
    trap 'rm -rf "$dir"' EXIT
    cd "$dir"
    # English chosen in the configuration, so no language screen comes up.
    printf '299.792,20,,e,32,32\r\n' >kvx.cfg
    # The machine's own display and sound: where it has no sound the beep
    # must be silent by itself, with nothing said on the terminal.
    unset SDL_VIDEODRIVER SDL_AUDIODRIVER
}

# Time limits far above what any machine needs, loaded or not, so that only a
# hang reaches them: a run of the program, a whole X session, and one wait
# of a session for what the window is to show (watch.sh).
export run_limit=300 session_limit=420 wait_limit=120

fail() {
    echo "$name: $1" >&2
    [ -f out.txt ] && sed 's/^/  | /' out.txt >&2
    [ -f dump.txt ] && sed 's/^/  > /' dump.txt >&2
    exit 1
}

expect_row() { # row text
    sed -n "$1p" dump.txt | grep -qF -- "$2" || fail "row $1 does not show '$2'"
}
