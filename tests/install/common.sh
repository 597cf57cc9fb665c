# Shared by the install and package checks: a scratch folder that goes when
# the check ends, a failure that says why, and a headless run of an installed
# program from an empty folder that reports how much of the chart is drawn.
# usage: . common.sh, then install_check_setup NAME
install_check_setup() {
    name=$1
    here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
    scratch=$(mktemp -d "${TMPDIR:-/tmp}/velmora-$name.XXXXXX")
    trap 'rm -rf "$scratch"' EXIT
}

fail() {
    echo "$name: $*" >&2
    exit 1
}

# run_chart PROGRAM FOLDER: runs PROGRAM headless in the empty FOLDER past
# the language question, the help page and Z0 and f0; sets chart_pixels and
# run_stderr. The run takes well under a second; its time limit is far above
# what any machine needs, loaded or not, so that only a hang reaches it.
run_chart() {
    local program=$1 folder=$2
    mkdir -p "$folder"
    (cd "$folder" && timeout 300 "$program" --headless --idle-polls 20 \
        --keys 'E 50{Enter}100{Enter}' --screenshot screen.png 2>stderr.txt) ||
        fail "$program exited $? in $folder: $(cat "$folder/stderr.txt")"
    chart_pixels=$(python3 "$here/chart_pixels.py" "$folder/screen.png")
    run_stderr=$(cat "$folder/stderr.txt")
}
