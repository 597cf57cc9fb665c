# Shared by the window tests' X sessions (sourced): waits for what the window
# shows, never for a set time, so that a session holds on a fast machine and
# on a slow one under load alike. A wait gives up after $wait_limit seconds
# (common.sh), far more than any machine needs: reaching it means that what
# was waited for never came.

# until_ok COMMAND...: runs the command every tenth of a second until it
# succeeds; false once the limit has passed.
until_ok() {
    until_end=$(($(date +%s) + ${wait_limit:-120}))
    until "$@"; do
        [ "$(date +%s)" -lt "$until_end" ] || return 1
        sleep 0.1
    done
}

# The program's window, once it is on the screen: its id in $window.
find_window() {
    window=$(timeout "${wait_limit:-120}" xdotool search --sync --onlyvisible --name '^VELMORA' | head -1)
    [ -n "$window" ]
}

client() {
    python3 "$tests/x11_client.py" "$@"
}

# The window's title contains $1 / does not.
title_has() { xdotool getwindowname "$window" 2>/dev/null | grep -qF -- "$1"; }
title_lacks() { ! title_has "$1"; }

# The help page is up: its dark grey (colour 8) over the chart, which no
# other screen of these tests shows.
help_page_shown() {
    [ "$(client colour "$window" 0 0 0.7 1 85 85 85 2>/dev/null || echo 0)" -gt 5000 ]
}
help_page_gone() {
    [ "$(client colour "$window" 0 0 0.7 1 85 85 85 2>/dev/null || echo 1)" -eq 0 ]
}
