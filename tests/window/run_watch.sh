# Shared by the window tests of a running sweep (sourced inside the X session,
# with $tests the folder of the window tests and $window the program's
# window): the window's pixels read through x11_client.py.

. "$tests/watch.sh"

# Pixels of colour 14 in the prompt area and row 24, where a running sweep or
# Monte Carlo run shows its title and the ESC hint; nothing else there is
# yellow.
run_display_pixels() {
    client colour "$window" 0.75 0.84 1 0.96 255 255 85 2>/dev/null || echo 0
}
run_display_up() { [ "$(run_display_pixels)" -gt 100 ]; }
run_display_gone() { [ "$(run_display_pixels)" -eq 0 ]; }

# Until the run's display is up; false if it never comes.
wait_for_run_display() { until_ok run_display_up; }

# Until the run's display is gone; false if it stays.
wait_for_run_end() { until_ok run_display_gone; }

# A digest of the top of the panel, where the f0 row shows each frequency.
f0_row_digest() {
    client digest "$window" 0.75 0 1 0.1
}

# Until the f0 row differs from the digest $1 while the run's display stays
# up: the window shows the run going on.
f0_row_changed() { [ "$(f0_row_digest)" != "$1" ] && run_display_up; }
wait_for_f0_row_change() { until_ok f0_row_changed "$1"; }
