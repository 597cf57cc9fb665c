#!/usr/bin/env bash
# An installed tree works wherever it is moved: cmake --install into a
# prefix, the prefix moved, the program run headless from an empty folder
# finds its chart picture file; without the file it says so on one line and
# draws an empty chart.
# usage: install.sh BUILD-FOLDER
set -euo pipefail
. "$(dirname "$0")/common.sh"
install_check_setup install
build=${1:?usage: install.sh BUILD-FOLDER}

cmake --install "$build" --prefix "$scratch/prefix" >/dev/null
mv "$scratch/prefix" "$scratch/moved"
tree=$scratch/moved
for f in bin/velmora bin/velmora-print-view share/velmora/kvx.pic \
    share/man/man1/velmora.1.gz share/man/man1/velmora-print-view.1.gz \
    share/applications/velmora.desktop share/mime/packages/velmora.xml \
    share/icons/hicolor/scalable/apps/velmora.svg share/icons/hicolor/256x256/apps/velmora.png \
    share/doc/velmora/copyright; do
    [ -f "$tree/$f" ] || fail "$f was not installed"
done

run_chart "$tree/bin/velmora" "$scratch/run"
[ "$chart_pixels" -gt 5000 ] || fail "the chart was not drawn ($chart_pixels diagram pixels)"
[ -z "$run_stderr" ] || fail "unexpected message: $run_stderr"

rm "$tree/share/velmora/kvx.pic"
run_chart "$tree/bin/velmora" "$scratch/bare"
[ "$chart_pixels" -eq 0 ] || fail "a chart without its picture file shows $chart_pixels pixels"
[ "$(printf '%s\n' "$run_stderr" | wc -l)" -eq 1 ] || fail "not one line: $run_stderr"
case $run_stderr in
*"$tree/share/velmora/kvx.pic"*) ;;
*) fail "the message does not name the data folder: $run_stderr" ;;
esac
echo "install: the moved tree works, and says so when its picture file is gone"
