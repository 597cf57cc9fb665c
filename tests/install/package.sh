#!/usr/bin/env bash
# The Debian package: built with CPack, clean for lintian, with the fields a
# package needs (among its dependencies SDL's library, which the program
# loads only for a window); extracted into a scratch root, its program runs headless
# from an empty folder and draws the chart, both commands tell their
# version, both manual pages render without a warning and the desktop entry
# validates.
# usage: package.sh BUILD-FOLDER VERSION
set -euo pipefail
. "$(dirname "$0")/common.sh"
install_check_setup package
build=${1:?usage: package.sh BUILD-FOLDER VERSION}
version=${2:?usage: package.sh BUILD-FOLDER VERSION}

cpack -G DEB -B "$scratch/package" --config "$build/CPackConfig.cmake" >"$scratch/cpack.txt" ||
    fail "cpack failed: $(cat "$scratch/cpack.txt")"
deb=$(find "$scratch/package" -maxdepth 1 -name '*.deb')
[ -n "$deb" ] || fail "cpack made no .deb"
lintian --fail-on error "$deb" >"$scratch/lintian.txt" 2>&1 || fail "lintian: $(cat "$scratch/lintian.txt")"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = velmora ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "Architecture: $(field Architecture)"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
[ -n "$(field Description)" ] || fail "no Description"
# The program is linked with libc and libpng, which dpkg-shlibdeps finds;
# SDL's library, loaded only for a window, is named by the build.
depends=$(field Depends)
for package in libsdl2-2.0-0 libc6 libpng16-16; do
    printf '%s\n' "$depends" | tr ',' '\n' | grep -q "^ *$package\( \|$\)" ||
        fail "Depends does not name $package: $depends"
done

root=$scratch/root
dpkg-deb -x "$deb" "$root"
[ "$("$root/usr/bin/velmora" --version)" = "velmora $version" ] || fail "velmora --version"
[ "$("$root/usr/bin/velmora-print-view" --version)" = "velmora-print-view $version" ] ||
    fail "velmora-print-view --version"
run_chart "$root/usr/bin/velmora" "$scratch/run"
[ "$chart_pixels" -gt 5000 ] || fail "the chart was not drawn ($chart_pixels diagram pixels)"
[ -z "$run_stderr" ] || fail "unexpected message: $run_stderr"

for page in velmora velmora-print-view; do
    file=$root/usr/share/man/man1/$page.1.gz
    warnings=$(MANWIDTH=80 man --warnings -l "$file" 2>&1 >/dev/null) || fail "man -l $page failed"
    [ -z "$warnings" ] || fail "man -l $page: $warnings"
    lint=$(zcat "$file" | mandoc -Tlint -W all 2>&1) || fail "mandoc -Tlint $page: $lint"
    [ -z "$lint" ] || fail "mandoc -Tlint $page: $lint"
done
desktop-file-validate "$root/usr/share/applications/velmora.desktop" >"$scratch/desktop.txt" 2>&1 ||
    fail "desktop-file-validate: $(cat "$scratch/desktop.txt")"
[ ! -s "$scratch/desktop.txt" ] || fail "desktop-file-validate: $(cat "$scratch/desktop.txt")"
echo "package: $(basename "$deb") is clean, runs from its extracted root and documents itself"
