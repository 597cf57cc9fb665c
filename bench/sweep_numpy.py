#!/usr/bin/python3
"""The runs of process_bench beside the same arithmetic in numpy.

Usage: bench/sweep_numpy.py VELMORA [RUNS]

Times, in one run of this script and so under the same load, RUNS (default
20) whole processes of each, in turns:
  - velmora headless: start-up, the eight-element network typed in, then the
    run with its marks and display: the sweep from 50 to 149.995 MHz in steps
    of 0.01 MHz (10 000 frequencies), the Monte Carlo run of 99 999 trials
    with every tolerance 5 %, or the sweep in steps of 0.0001 MHz (999 999
    frequencies, no files);
  - python3 with numpy: the interpreter, the import of numpy and the end point
    of the same network at the same frequencies, or at 99 999 sets of values
    drawn within the same tolerances at 100 MHz, vectorised (the arithmetic
    alone is timed inside that process as well).
Before timing, velmora's report of the 10 000-frequency sweep is compared
with numpy's end points, so that both do the same arithmetic. Prints the
medians and the spread (lowest to highest) in milliseconds, and the ratio
numpy / velmora of the medians.
"""
import json
import os
import statistics
import sys
import tempfile
import time

NETWORK = (" 50{Enter}100{Enter}"
           "IC0.54{Enter}-55{Enter}"
           "{F8}C12{Enter}P"
           "{F8}L0.047{Enter}S"
           "{F8}T0.31{Enter}75{Enter}0.66{Enter}0.4{Enter}0"
           "{F8}Z33{Enter}-12{Enter}S"
           "{F8}T0.12{Enter}50{Enter}0.8{Enter}0.1{Enter}2"
           "{F8}L0.22{Enter}P"
           "{F8}T0.09{Enter}60{Enter}0.7{Enter}0.2{Enter}3"
           "{F8}C27{Enter}S")
SWEEP = "!50{Enter}149.995{Enter}0.01{Enter}"
MONTE_CARLO = "{F10}5{Enter}5{Enter}5{Enter}5{Enter}5{Enter}99999{Enter}"
SWEEP_1000000 = "!50{Enter}149.9999{Enter}0.0001{Enter}"

# The same network in numpy: Z0 = 50 ohm, frequencies in MHz, L in uH, C in
# pF, lines in metres with their impedance, velocity factor and dB/m; the
# open and shorted stub ends just inside the chart, as the program has them.
# Every value is multiplied by a factor: 1, or for the Monte Carlo run one
# drawn for each trial within the tolerance, as the program draws them
# (value first, then a line's impedance or a Z's reactance).
NUMPY_NETWORK = r"""
import sys
import time
started = time.perf_counter()
import numpy as np
imported = time.perf_counter()
PI, Z0, LIGHT, DB_PER_NEPER = 3.1415927, 50.0, 299.792, 8.68589
if sys.argv[1] == "sweep":
    count, step = int(sys.argv[2]), float(sys.argv[3])
    f = 50 + step * np.arange(count)
    factor = lambda: 1.0
else:
    count, tolerance = int(sys.argv[2]), float(sys.argv[3])
    f = 100.0
    draws = np.random.default_rng(1)
    factor = lambda: (2 * (draws.random(count) - 0.5)) * tolerance + 1
def z_of(g): return (1 + g) / (1 - g)
def g_of(z): return (z - 1) / (z + 1)
def line_tanh(length, vf, db_per_m):
    beta = 2 * PI * f / LIGHT
    return np.tanh((db_per_m / DB_PER_NEPER + 1j * beta) * (length / vf))
def line_input(zn, t): return (zn + t) / (1 + zn * t)
def line(length, zl_ohm, vf, db_per_m):
    return line_tanh(length, vf, db_per_m), zl_ohm / Z0
def stub(length, zl_ohm, vf, db_per_m, end_gamma):
    t, zl = line(length, zl_ohm, vf, db_per_m)
    return line_input(z_of(end_gamma) / zl, t) * zl
g = np.full(count, 0.54 * np.exp(-1j * 55 / 57.29578))
y = 1 / z_of(g) + 1j * 2 * PI * f * (12 * factor()) * 1e-6 * Z0   # shunt C 12 pF
z = 1 / y + 1j * 2 * PI * f * (0.047 * factor()) / Z0              # series L 0.047 uH
t, zl = line(0.31 * factor(), 75 * factor(), 0.66, 0.4)
z = line_input(z / zl, t) * zl                                     # line section
z = z + (33 * factor() - 12j * factor()) / Z0                      # series R + jX
z = z + stub(0.12 * factor(), 50 * factor(), 0.8, 0.1, -1 + 1e-12) # series shorted stub
y = 1 / z - 1j * Z0 / (2 * PI * f * (0.22 * factor()))             # shunt L 0.22 uH
y = y + 1 / stub(0.09 * factor(), 60 * factor(), 0.7, 0.2, 1 - 1e-12)  # shunt open stub
z = 1 / y - 1j / (2 * PI * f * (27 * factor()) * 1e-6 * Z0)        # series C 27 pF
g = g_of(z)
magnitude = np.abs(g)
swr = np.where(magnitude < 1, (1 + magnitude) / (1 - magnitude), np.inf)
done = time.perf_counter()
if len(sys.argv) > 4:
    np.save(sys.argv[4], np.stack([f, g.real, g.imag]))
print((done - imported) * 1000, (imported - started) * 1000)
"""


def timed(command, cwd):
    """Wall time in ms of one process, and its output."""
    readable, writable = os.pipe()
    actions = [(os.POSIX_SPAWN_DUP2, writable, 1), (os.POSIX_SPAWN_CLOSE, readable),
               (os.POSIX_SPAWN_OPEN, 2, os.devnull, os.O_WRONLY, 0)]
    here = os.getcwd()
    os.chdir(cwd)
    start = time.perf_counter()
    pid = os.posix_spawn(command[0], command, os.environ, file_actions=actions)
    os.chdir(here)
    os.close(writable)
    with os.fdopen(readable, "rb") as pipe:
        output = pipe.read()
    _, status = os.waitpid(pid, 0)
    elapsed = (time.perf_counter() - start) * 1000
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"{command[0]} failed")
    return elapsed, output


def spread(values):
    return f"{statistics.median(values):8.1f} ms  ({min(values):.1f} .. {max(values):.1f})"


# What is timed: velmora's run and numpy's arguments for the same work.
PAIRS = [
    ("sweep, 10 000 frequencies", SWEEP, ["sweep", "10000", "0.01"]),
    ("Monte Carlo, 99 999 trials", MONTE_CARLO, ["monteCarlo", "99999", "0.05"]),
    ("sweep, 999 999 frequencies", SWEEP_1000000, ["sweep", "999999", "0.0001"]),
]


def velmora_command(velmora, run):
    return [velmora, "--headless", "--idle-polls", "1", "--keys", NETWORK + run]


def numpy_command(arguments):
    return [sys.executable, "-c", NUMPY_NETWORK] + arguments


def check_same_arithmetic(velmora, folder):
    """velmora's end points of the 10 000-frequency sweep against numpy's."""
    _, run, arguments = PAIRS[0]
    timed(velmora_command(velmora, run) + ["--report", "runs.jsonl"], folder)
    timed(numpy_command(arguments + [os.path.join(folder, "numpy.npy")]), folder)
    import numpy as np
    f, re, im = np.load(os.path.join(folder, "numpy.npy"))
    with open(os.path.join(folder, "runs.jsonl")) as report:
        steps = json.loads(report.readline())["steps"]
    assert len(steps) == len(f), (len(steps), len(f))
    worst = max(abs(complex(s["gammaRe"], s["gammaIm"]) - complex(a, b))
                for s, a, b in zip(steps, re, im))
    print(f"10 000 end points: velmora and numpy differ by at most {worst:.1e} in Γ")


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    velmora = os.path.abspath(sys.argv[1])
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 20
    times = {name: ([], [], [], []) for name, _, _ in PAIRS}
    with tempfile.TemporaryDirectory() as folder:
        with open(os.path.join(folder, "kvx.cfg"), "w", newline="") as cfg:
            cfg.write("299.792,20,,e,32,32\r\n")
        check_same_arithmetic(velmora, folder)
        for _ in range(runs):
            for name, run, arguments in PAIRS:
                velmora_ms, numpy_ms, arithmetic_ms, import_ms = times[name]
                ms, _ = timed(velmora_command(velmora, run), folder)
                velmora_ms.append(ms)
                ms, out = timed(numpy_command(arguments), folder)
                numpy_ms.append(ms)
                arithmetic, imported = map(float, out.split())
                arithmetic_ms.append(arithmetic)
                import_ms.append(imported)
    print(f"median of {runs} runs (lowest .. highest):")
    for name, _, _ in PAIRS:
        velmora_ms, numpy_ms, arithmetic_ms, import_ms = times[name]
        ratio = statistics.median(numpy_ms) / statistics.median(velmora_ms)
        print(f"{name}: numpy / velmora {ratio:.2f}")
        print(f"  velmora, whole process          {spread(velmora_ms)}")
        print(f"  python3 + numpy, whole process  {spread(numpy_ms)}")
        print(f"    of which import numpy         {spread(import_ms)}")
        print(f"    of which the arithmetic       {spread(arithmetic_ms)}")


if __name__ == "__main__":
    main()
