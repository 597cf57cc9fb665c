# Shared by the window tests of a running sweep (sourced inside the X session,
# with $tests the folder of the window tests and $window the program's
# window): the window's pixels read through x11_client.py.

client() {
    python3 "$tests/x11_client.py" "$@"
}

# Pixels of colour 14 in the prompt area and row 24, where a running sweep or
# Monte Carlo run shows its title and the ESC hint; nothing else there is
# yellow.
run_display_pixels() {
    client colour "$window" 0.75 0.84 1 0.96 255 255 85 2>/dev/null || echo 0
}

# Until the run's display is up (at most 40 s); false if it never comes.
wait_for_run_display() {
    for i in $(seq 1 200); do
        [ "$(run_display_pixels)" -gt 100 ] && return 0
        sleep 0.2
    done
    return 1
}

# Until the run's display is gone (at most 10 s); false if it stays.
wait_for_run_end() {
    for i in $(seq 1 50); do
        [ "$(run_display_pixels)" -eq 0 ] && return 0
        sleep 0.2
    done
    return 1
}

# A digest of the top of the panel, where the f0 row shows each frequency.
f0_row_digest() {
    client digest "$window" 0.75 0 1 0.1
}
