#!/usr/bin/env python3
"""Compares the program's reading of one-port Touchstone files with scikit-rf's.

usage: scikit_rf_compare.py DUMP FILE...

DUMP is the touchstone_dump tool: it prints, for a file and a Z0, every
measured frequency in MHz with the reflection coefficient at Z0 as the
program reads and uses it. The files compared are the FILEs given and every
.s1p file that the installed scikit-rf package carries (its example and
test data). For each file and for Z0 = 50 and 75 ohm, scikit-rf's network,
renormalised to Z0, must give the same frequencies (within 1e-12 of each)
and the same reflection coefficients (within 1e-9 in the real and the
imaginary part).

The program refuses a file whose port impedances are no positive
resistance; such a file passes when scikit-rf, too, reads a port impedance
there that is not a positive real number, and fails otherwise. The FILEs
given must be read by both.

Prints one line per file and exits with 0 when every file agrees, 1 when
one does not, and 77 (the test is skipped) when scikit-rf is not installed.
"""

import math
import pathlib
import subprocess
import sys

SKIPPED = 77
Z0S = (50.0, 75.0)
GAMMA_TOLERANCE = 1e-9
FREQUENCY_TOLERANCE = 1e-12  # relative


def import_scikit_rf():
    try:
        import numpy
    except ImportError:
        return None
    # The scikit-rf of Debian 12 (0.15.4) still names numpy.complex, an alias
    # of the built-in complex that numpy 1.24 dropped; the alias is restored
    # for it, meaning what it always meant.
    if "complex" not in numpy.__dict__:
        numpy.complex = complex
    try:
        import skrf
    except ImportError:
        return None
    return skrf


def program_reading(dump, path, z0):
    """(frequencies in MHz, reflection coefficients) or the refusal text."""
    run = subprocess.run([dump, str(path), repr(z0)], capture_output=True, text=True,
                         timeout=300, check=False)  # only a hang reaches it
    if run.returncode == 1:
        return None, run.stderr.strip()
    if run.returncode != 0:
        raise RuntimeError(f"{dump} ended with {run.returncode}: {run.stderr.strip()}")
    frequencies, gammas = [], []
    for line in run.stdout.splitlines():
        f, re, im = (float(v) for v in line.split())
        frequencies.append(f)
        gammas.append(complex(re, im))
    return (frequencies, gammas), None


def is_positive_resistance(z):
    return math.isfinite(z.real) and z.imag == 0 and z.real > 0


def compare(skrf, dump, path, required):
    """A line of what was found, and whether the file agrees."""
    try:
        network = skrf.Network(str(path))
    except Exception as e:  # any failure of the reference reader is reported
        return f"scikit-rf cannot read it: {e!r}", False
    if network.nports != 1:
        return f"scikit-rf reads {network.nports} ports", False
    port_impedances = [complex(z) for z in network.z0[:, 0]]
    resistances = all(is_positive_resistance(z) for z in port_impedances)
    worst = 0.0
    for z0 in Z0S:
        reading, refusal = program_reading(dump, path, z0)
        if reading is None:
            if resistances or required:
                return f"refused by the program: {refusal}", False
            bad = next(z for z in port_impedances if not is_positive_resistance(z))
            return f"refused by both readings (scikit-rf: port impedance {bad}): {refusal}", True
        if not resistances:
            return "read by the program, though scikit-rf reads a port impedance that is " \
                   "no positive resistance", False
        frequencies, gammas = reading
        expected_f = [f / 1e6 for f in network.f]
        if len(frequencies) != len(expected_f):
            return f"{len(frequencies)} frequencies, scikit-rf {len(expected_f)}", False
        at_z0 = network.copy()
        at_z0.renormalize(z0)
        expected_gamma = [complex(s) for s in at_z0.s[:, 0, 0]]
        for f, g, ef, eg in zip(frequencies, gammas, expected_f, expected_gamma):
            if abs(f - ef) > FREQUENCY_TOLERANCE * abs(ef):
                return f"frequency {f!r} MHz, scikit-rf {ef!r} MHz", False
            difference = max(abs(g.real - eg.real), abs(g.imag - eg.imag))
            if not difference <= GAMMA_TOLERANCE:
                return (f"at {f!r} MHz and Z0 {z0:g}: {g!r}, scikit-rf {eg!r}", False)
            worst = max(worst, difference)
    low = min(z.real for z in port_impedances)
    high = max(z.real for z in port_impedances)
    return (f"{len(frequencies)} frequencies, port impedance {low:g} to {high:g} ohm, "
            f"largest difference {worst:.3g}"), True


def main():
    if len(sys.argv) < 2:
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    skrf = import_scikit_rf()
    if skrf is None:
        print("scikit-rf is not installed (Debian: python3-scikit-rf): skipped")
        return SKIPPED
    dump = sys.argv[1]
    given = [pathlib.Path(p) for p in sys.argv[2:]]
    package = pathlib.Path(skrf.__file__).parent
    installed = sorted(package.rglob("*.s1p"))
    if not installed:
        print(f"no .s1p file in {package}")
        return 1
    print(f"scikit-rf {skrf.__version__} in {package}")
    agreed = True
    for path in given + installed:
        what, ok = compare(skrf, dump, path, path in given)
        agreed = agreed and ok
        print(f"{'ok  ' if ok else 'FAIL'} {path}: {what}")
    return 0 if agreed else 1


if __name__ == "__main__":
    sys.exit(main())
