#!/usr/bin/env python3
"""Compares the program's transducer gain with an AC analysis by ngspice.

usage: ngspice_gain_compare.py DUMP

DUMP is the transducer_gain_dump tool: for a network it prints the program's
G_T = P_load / P_available. For each network below ngspice analyses the same
circuit at f0: a 1 V source behind Z0, the elements, and the load as its
resistance with an inductance or a capacitance for its reactance. A lossy L
or C is its reactance in series with the resistance of its Q at f0; lines
and stubs are lossless (ngspice's lossy line takes no line whose loss is
the program's constant attenuation with a real line impedance). The
load power |I|^2 R against the available 1/(8 Z0) must agree with the
program's G_T within 1e-6 relative.

The program's 2 pi is 2 * 3.1415927 and its speed of light 299.792 m MHz; the
inductances, capacitances and line delays given to ngspice are scaled so that
its reactances and phases at f0 are the program's.

Prints one line per network and exits with 0 when every network agrees, 1
when one does not, and 77 (the test is skipped) when ngspice is not
installed.
"""

import math
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile

SKIPPED = 77
TOLERANCE = 1e-6  # relative
PROGRAM_PI = 3.1415927
LIGHT_SPEED = 299.792  # m MHz
SCALE = PROGRAM_PI / math.pi  # the program's reactance per ngspice's

# name, Z0, f0 (MHz), load gamma, elements from the load on:
# (kind, value, connection, impedance parameter, velocity factor, loss, Q)
NETWORKS = [
    ("L-network of lossy L and C", 50.0, 100.0, (0.55, -0.35),
     [("C", 12.0, "P", 0, 0, 0, 80.0), ("L", 0.09, "S", 0, 0, 0, 60.0)]),
    ("parallel L and series C with Q into an inductive load", 75.0, 30.0, (0.3, 0.45),
     [("L", 0.3, "P", 0, 0, 0, 25.0), ("C", 68.0, "S", 0, 0, 0, 200.0)]),
    ("Z elements, an ideal L and a lossless line", 50.0, 144.0, (-0.2, 0.3),
     [("Z", 12.0, "S", 20.0, 0, 0, 0), ("Z", 150.0, "P", -60.0, 0, 0, 0),
      ("T", 0.4, "0", 75.0, 0.66, 0, 0), ("L", 0.05, "S", 0, 0, 0, 0)]),
    ("the four lossless stubs and a lossy C", 50.0, 100.0, (0.1, -0.4),
     [("T", 0.2, "1", 60.0, 0.8, 0, 0), ("T", 0.3, "2", 90.0, 0.7, 0, 0),
      ("C", 15.0, "P", 0, 0, 0, 50.0), ("T", 0.25, "3", 50.0, 0.9, 0, 0),
      ("T", 0.45, "4", 70.0, 0.8, 0, 0)]),
]


def program_gain(dump, z0, f0, load, elements):
    args = [dump, repr(z0), repr(f0), repr(load[0]), repr(load[1])]
    for element in elements:
        args += [element[0], repr(element[1]), element[2]] + [repr(v) for v in element[3:]]
    out = subprocess.run(args, check=True, capture_output=True, text=True).stdout
    return float(out.split()[0])


def reactance_element(name, a, b, x, f0):
    """A spice L or C between nodes a and b of the program's reactance x at f0."""
    omega = 2 * math.pi * f0 * 1e6
    if x >= 0:
        return f"L{name} {a} {b} {x / omega!r}"
    return f"C{name} {a} {b} {-1 / (omega * x)!r}"


def lumped_impedance(element, f0):
    kind, value, _, param, _, _, q = element
    omega = 2 * PROGRAM_PI * f0 * 1e6
    if kind == "Z":
        return value, param
    x = omega * value * 1e-6 if kind == "L" else -1 / (omega * value * 1e-12)
    return (abs(x) / q if q > 0 else 0.0), x


def line_element(k, element, here, ahead):
    """A lossless line: a section from here to ahead, a stub in series between
    them (its port across the two nodes) or in parallel from here to ground,
    its far end open (a node of its own) or shorted."""
    _, length, connection, line_z, vf, _, _ = element
    delay = (length / vf) * SCALE / (LIGHT_SPEED * 1e6)
    params = f"Z0={line_z!r} TD={delay!r}"
    if connection == "0":
        return [f"T{k} {here} 0 {ahead} 0 {params}"]
    port = f"{here} {ahead}" if connection in "12" else f"{here} 0"
    if connection in "13":
        return [f"T{k} {port} e{k} 0 {params}", f"RE{k} e{k} 0 1e15"]
    return [f"T{k} {port} 0 0 {params}"]


def netlist(z0, f0, load, elements):
    """The circuit from the source on; each node has a path to ground at DC."""
    g = complex(*load)
    zl = z0 * (1 + g) / (1 - g)
    lines = ["* network", "V1 src 0 AC 1", f"RS src n0 {z0!r}"]
    node = 0
    for k in range(len(elements), 0, -1):
        element = elements[k - 1]
        here, ahead = f"n{node}", f"n{node + 1}"
        lines.append(f"RDC{k} {here} 0 1e15")
        if element[0] == "T":
            lines += line_element(k, element, here, ahead)
            node += element[2] in "012"
            continue
        r, x = lumped_impedance(element, f0)
        far = ahead if element[2] == "S" else "0"
        # ngspice holds a resistance to a minimum: an ideal element has none.
        inner = f"m{k}" if r > 0 else here
        if r > 0:
            lines.append(f"R{k} {here} {inner} {r!r}")
        lines.append(reactance_element(str(k), inner, far, x, f0))
        if element[2] == "S":
            node += 1
    here = f"n{node}"
    lines.append(f"RDCL {here} 0 1e15")
    lines.append(f"RL {here} l1 {zl.real!r}")
    lines.append(reactance_element("L", "l1", "l2", zl.imag, f0))
    lines.append("VSENSE l2 0 0")
    lines += [".control", "set numdgt=15", f"ac lin 1 {f0 * 1e6!r} {f0 * 1e6!r}",
              "print mag(i(vsense))", ".endc", ".end"]
    return "\n".join(lines) + "\n", zl


def spice_gain(z0, f0, load, elements, folder):
    text, zl = netlist(z0, f0, load, elements)
    path = pathlib.Path(folder) / "network.cir"
    path.write_text(text)
    # ngspice -b exits with 1 after a .control block: its output tells.
    out = subprocess.run(["ngspice", "-b", str(path)], check=False, capture_output=True,
                         text=True).stdout
    match = re.search(r"mag\(i\(vsense\)\)\s*=\s*([-+0-9.eE]+)", out)
    if not match:
        raise RuntimeError("no load current in ngspice's output:\n" + out)
    current = float(match.group(1))  # peak amperes from a 1 V peak source
    return (current ** 2 * zl.real / 2) / (1 / (8 * z0))


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    if shutil.which("ngspice") is None:
        print("ngspice is not installed: skipped")
        return SKIPPED
    failed = False
    with tempfile.TemporaryDirectory() as folder:
        for name, z0, f0, load, elements in NETWORKS:
            ours = program_gain(sys.argv[1], z0, f0, load, elements)
            theirs = spice_gain(z0, f0, load, elements, folder)
            good = abs(ours - theirs) <= TOLERANCE * abs(theirs)
            failed |= not good
            print(f"{'ok  ' if good else 'FAIL'} {name}: G_T {ours!r}, ngspice {theirs!r}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
