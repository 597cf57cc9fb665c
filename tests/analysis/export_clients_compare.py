#!/usr/bin/env python3
"""Checks the files of ctrl-E with real clients.

usage: export_clients_compare.py DUMP MEASURED.s1p

DUMP is the network_export_dump tool: for each network below it writes the
two-port Touchstone file and the SPICE netlist as ctrl-E does and prints,
for every exported frequency and for f0, the start point's Gamma and the
program's end point there.

- scikit-rf reads the .s2p; port 2 ended in the start point's Gamma gives
  the program's end point within 1e-9 at every frequency.
- ngspice runs a deck of ours around the netlist's subcircuit velmora_net:
  the network's chain matrix from two analyses (load side shorted, load
  side open), ended in the start point's impedance, gives the program's end
  point impedance within 1e-6 relative at every frequency, and the .s2p's
  result within the same. A Z element is in the netlist as its resistance
  with the L or C of its reactance at f0, so a network with one is compared
  at f0 alone.
- ngspice runs the netlist as it is, without an error.

Prints one line per network; exits 0 when every check holds, 1 when one does
not, and 77 (skipped) when scikit-rf or ngspice is missing.
"""

import pathlib
import re
import shutil
import subprocess
import sys
import tempfile

SKIPPED = 77
GAMMA_TOLERANCE = 1e-9
SPICE_TOLERANCE = 1e-6  # relative

# name, Z0, f0, band (0, 0: none, f0 +- 10 %), start form and its two
# numbers, elements from the load on: (kind, value, connection, impedance
# parameter, velocity factor, loss dB/m, Q)
NETWORKS = [
    ("lossy L and C into R with a series C, band view", 50.0, 100.0, (80.0, 130.0),
     ("RC", "30", "20"),
     [("C", 12.0, "P", 0, 0, 0, 80.0), ("L", 0.09, "S", 0, 0, 0, 60.0)]),
    ("ideal L and C into R with a series L", 75.0, 30.0, (0, 0), ("RL", "40", "0.2"),
     [("L", 0.3, "P", 0, 0, 0, 0), ("C", 68.0, "S", 0, 0, 0, 200.0)]),
    ("the four lossless stubs and a line into G with a parallel C", 50.0, 100.0, (0, 0),
     ("GC", "0.01", "15"),
     [("T", 0.2, "1", 60.0, 0.8, 0, 0), ("T", 0.3, "2", 90.0, 0.7, 0, 0),
      ("T", 0.4, "0", 75.0, 0.66, 0, 0), ("T", 0.25, "3", 50.0, 0.9, 0, 0),
      ("T", 0.45, "4", 70.0, 0.8, 0, 0)]),
    ("lossy line and lossy stubs into G with a parallel L", 50.0, 144.0, (130.0, 160.0),
     ("GL", "0.03", "0.08"),
     [("T", 0.35, "0", 75.0, 0.66, 0.8, 0), ("T", 0.2, "3", 60.0, 0.8, 1.5, 0),
      ("T", 0.3, "2", 90.0, 0.7, 2.0, 0), ("C", 8.0, "S", 0, 0, 0, 120.0),
      ("T", 0.15, "1", 50.0, 0.9, 0.6, 0), ("T", 0.25, "4", 70.0, 0.8, 1.0, 0)]),
    ("Z elements and a line, a fixed R + jX", 50.0, 144.0, (0, 0), ("Z", "20", "-35"),
     [("Z", 12.0, "S", 20.0, 0, 0, 0), ("Z", 150.0, "P", -60.0, 0, 0, 0),
      ("T", 0.4, "0", 75.0, 0.66, 0, 0), ("L", 0.05, "S", 0, 0, 0, 0)]),
    ("shunt elements only, a fixed G + jB", 50.0, 50.0, (0, 0), ("Y", "0.012", "0.004"),
     [("C", 33.0, "P", 0, 0, 0, 90.0), ("L", 0.4, "P", 0, 0, 0, 0)]),
    ("a fixed Gamma", 50.0, 100.0, (0, 0), ("G", "0.3", "-0.45"),
     [("L", 0.1, "S", 0, 0, 0, 40.0), ("C", 20.0, "P", 0, 0, 0, 0)]),
    ("a measured load", 50.0, 175.0, (150.0, 200.0), ("M", None, "0"),
     [("C", 10.0, "S", 0, 0, 0, 0), ("L", 0.05, "P", 0, 0, 0, 70.0)]),
]


def dump(tool, folder, z0, f0, band, start, elements, measured):
    form, a, b = start
    args = [tool, str(folder), repr(z0), repr(f0), repr(band[0]), repr(band[1]), form,
            measured if a is None else a, b]
    for e in elements:
        args += [e[0], repr(e[1]), e[2]] + [repr(v) for v in e[3:]]
    out = subprocess.run(args, check=True, capture_output=True, text=True).stdout
    rows = [[float(v) for v in line.split()] for line in out.splitlines()]
    return [(r[0], complex(r[1], r[2]), complex(r[3], r[4])) for r in rows]


def s2p_gammas(skrf, path, points):
    """The end point from the .s2p with port 2 ended in each point's load."""
    net = skrf.Network(str(path))
    freqs = net.f / 1e6
    if len(freqs) != len(points) or any(abs(f - p[0]) > 1e-9 * p[0]
                                        for f, p in zip(freqs, points)):
        raise RuntimeError(f"{path}: other frequencies than the program's")
    result = []
    for s, (_, load, _) in zip(net.s, points):
        result.append(s[0, 0] + s[0, 1] * s[1, 0] * load / (1 - s[1, 1] * load))
    return result


def subcircuit(text):
    lines = text.splitlines()
    start = next(i for i, l in enumerate(lines) if l.lower().startswith(".subckt velmora_net"))
    end = next(i for i, l in enumerate(lines) if l.lower().startswith(".ends"))
    return "\n".join(lines[start:end + 1])


def run_ngspice(folder, name, text):
    path = pathlib.Path(folder) / name
    path.write_text(text)
    # ngspice -b exits with 1 after a .control block: its output tells.
    result = subprocess.run(["ngspice", "-b", str(path)], check=False, capture_output=True,
                            text=True)
    return result.stdout + result.stderr


def spice_chain(folder, cir, low, high, count):
    """A, B, C, D of the subcircuit at each frequency: a current of 1 A into
    src, the load side shorted (B = v1/i2, D = 1/i2) and open (A = v1/v2,
    C = 1/v2)."""
    deck = "\n".join([
        "* the subcircuit's chain matrix", subcircuit(cir),
        "ISHORT 0 s1 AC 1", "XSHORT s1 s2 velmora_net", "VSHORT s2 0 DC 0",
        "IOPEN 0 o1 AC 1", "XOPEN o1 o2 velmora_net",
        ".control", "set wr_vecnames", "set wr_singlescale", "set numdgt=17",
        f"ac lin {count} {low!r} {high!r}",
        f"wrdata {folder}/chain.txt v(s1) i(vshort) v(o1) v(o2)",
        ".endc", ".end", ""])
    out = run_ngspice(folder, "chain.cir", deck)
    table = pathlib.Path(folder) / "chain.txt"
    if not table.exists():
        raise RuntimeError("ngspice wrote no results:\n" + out)
    rows = table.read_text().splitlines()[1:]
    chain = []
    for row in rows:
        v = [float(x) for x in row.split()]
        f, v1s, i2, v1o, v2o = v[0], complex(v[1], v[2]), complex(v[3], v[4]), \
            complex(v[5], v[6]), complex(v[7], v[8])
        chain.append((f / 1e6, v1o / v2o, v1s / i2, 1 / v2o, 1 / i2))
    return chain


def spice_end(chain, z0, load):
    _, a, b, c, d = chain
    zl = z0 * (1 + load) / (1 - load)
    return (a * zl + b) / (c * zl + d)


def relative(a, b):
    return abs(a - b) / abs(b)


def check_network(tool, skrf, folder, network, measured):
    name, z0, f0, band, start, elements = network
    points = dump(tool, folder, z0, f0, band, start, elements, measured)
    at_f0, points = points[-1], points[:-1]
    s2p = s2p_gammas(skrf, pathlib.Path(folder) / "net.s2p", points)
    worst_gamma = max(abs(g - p[2]) for g, p in zip(s2p, points))
    cir = (pathlib.Path(folder) / "net.cir").read_text()
    has_z = any(e[0] == "Z" for e in elements)
    compared = [at_f0] if has_z else points
    freqs = [p[0] * 1e6 for p in compared]
    chain = spice_chain(folder, cir, freqs[0], freqs[-1], len(freqs))
    worst_spice = 0.0
    worst_files = 0.0
    for row, (f, load, end) in zip(chain, compared):
        if abs(row[0] - f) > 1e-9 * f:
            raise RuntimeError(f"ngspice analysed {row[0]} MHz for {f} MHz")
        theirs = spice_end(row, z0, load)
        ours = z0 * (1 + end) / (1 - end)
        worst_spice = max(worst_spice, relative(theirs, ours))
        if not has_z:
            i = [p[0] for p in points].index(f)
            file_z = z0 * (1 + s2p[i]) / (1 - s2p[i])
            worst_files = max(worst_files, relative(theirs, file_z))
    own = run_ngspice(folder, "own.cir", cir)
    own_ok = not re.search(r"error|fatal", own, re.IGNORECASE)
    good = (worst_gamma <= GAMMA_TOLERANCE and worst_spice <= SPICE_TOLERANCE
            and worst_files <= SPICE_TOLERANCE and own_ok)
    print(f"{'ok  ' if good else 'FAIL'} {name}: |dGamma| {worst_gamma:.2e} (.s2p), "
          f"ngspice {worst_spice:.2e} relative over {len(compared)} frequencies, "
          f"files {worst_files:.2e}, netlist {'runs' if own_ok else 'fails:' + own}")
    return good


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    try:
        import skrf  # pylint: disable=import-outside-toplevel
    except ImportError:
        print("scikit-rf is not installed: skipped")
        return SKIPPED
    if shutil.which("ngspice") is None:
        print("ngspice is not installed: skipped")
        return SKIPPED
    failed = False
    for network in NETWORKS:
        with tempfile.TemporaryDirectory() as folder:
            failed |= not check_network(sys.argv[1], skrf, folder, network, sys.argv[2])
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
