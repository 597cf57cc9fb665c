#!/usr/bin/python3
"""The 10 000-frequency sweep of process_bench beside the same arithmetic in numpy.

Usage: bench/sweep_numpy.py VELMORA [RUNS] [STEPS]

STEPS 1000000 times the plain sweep of a million steps instead (50 to
149.9999 MHz in steps of 0.0001 MHz: 999 999 frequencies).

Times, in one run of this script and so under the same load, RUNS (default
20) whole processes of each:
  - velmora headless: start-up, the eight-element network typed in, the sweep
    from 50 to 149.995 MHz in steps of 0.01 MHz with its marks and display;
  - python3 with numpy: the interpreter, the import of numpy and the end point
    of the same network at the same 10 000 frequencies, vectorised (the
    arithmetic alone is timed inside that process as well).
Before timing, velmora's report of the sweep is compared with numpy's end
points, so that both do the same arithmetic. Prints the medians and the
spread (lowest to highest) in milliseconds.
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
# The keys of each sweep, its step in MHz and its number of frequencies.
SWEEPS = {10000: ("!50{Enter}149.995{Enter}0.01{Enter}", 0.01, 10000),
          1000000: ("!50{Enter}149.9999{Enter}0.0001{Enter}", 0.0001, 999999)}

# The same network in numpy: Z0 = 50 ohm, frequencies in MHz, L in uH, C in
# pF, lines in metres with their impedance, velocity factor and dB/m; the
# open and shorted stub ends just inside the chart, as the program has them.
NUMPY_SWEEP = r"""
import time
started = time.perf_counter()
import numpy as np
imported = time.perf_counter()
PI, Z0, LIGHT, DB_PER_NEPER = 3.1415927, 50.0, 299.792, 8.68589
f = 50 + STEP * np.arange(COUNT)
def z_of(g): return (1 + g) / (1 - g)
def g_of(z): return (z - 1) / (z + 1)
def line_tanh(length, vf, db_per_m):
    beta = 2 * PI * f / LIGHT
    return np.tanh((db_per_m / DB_PER_NEPER + 1j * beta) * (length / vf))
def line_input(zn, t): return (zn + t) / (1 + zn * t)
def stub(length, zl_ohm, vf, db_per_m, end_gamma):
    zl = zl_ohm / Z0
    return line_input(z_of(end_gamma) / zl, line_tanh(length, vf, db_per_m)) * zl
g = np.full(f.shape, 0.54 * np.exp(-1j * 55 / 57.29578))
y = 1 / z_of(g) + 1j * 2 * PI * f * 12 * 1e-6 * Z0                # shunt C 12 pF
z = 1 / y + 1j * 2 * PI * f * 0.047 / Z0                           # series L 0.047 uH
zl = 75 / Z0
z = line_input(z / zl, line_tanh(0.31, 0.66, 0.4)) * zl            # line section
z = z + (33 - 12j) / Z0                                            # series R + jX
z = z + stub(0.12, 50, 0.8, 0.1, -1 + 1e-12)                       # series shorted stub
y = 1 / z - 1j * Z0 / (2 * PI * f * 0.22)                          # shunt L 0.22 uH
y = y + 1 / stub(0.09, 60, 0.7, 0.2, 1 - 1e-12)                    # shunt open stub
z = 1 / y - 1j / (2 * PI * f * 27 * 1e-6 * Z0)                     # series C 27 pF
g = g_of(z)
done = time.perf_counter()
import sys
if len(sys.argv) > 1:
    np.save(sys.argv[1], np.stack([f, g.real, g.imag]))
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


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    velmora = os.path.abspath(sys.argv[1])
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 20
    sweep, step, count = SWEEPS[int(sys.argv[3]) if len(sys.argv) > 3 else 10000]
    with tempfile.TemporaryDirectory() as folder:
        with open(os.path.join(folder, "kvx.cfg"), "w", newline="") as cfg:
            cfg.write("299.792,20,,e,32,32\r\n")
        velmora_run = [velmora, "--headless", "--idle-polls", "1", "--keys", NETWORK + sweep]
        numpy_program = NUMPY_SWEEP.replace("STEP", repr(step)).replace("COUNT", str(count))
        numpy_run = [sys.executable, "-c", numpy_program]

        # The same arithmetic: velmora's end points against numpy's.
        timed(velmora_run + ["--report", "runs.jsonl"], folder)
        timed(numpy_run + [os.path.join(folder, "numpy.npy")], folder)
        import numpy as np
        f, re, im = np.load(os.path.join(folder, "numpy.npy"))
        with open(os.path.join(folder, "runs.jsonl")) as report:
            steps = json.loads(report.readline())["steps"]
        assert len(steps) == len(f), (len(steps), len(f))
        worst = max(abs(complex(s["gammaRe"], s["gammaIm"]) - complex(a, b))
                    for s, a, b in zip(steps, re, im))
        print(f"{count} end points: velmora and numpy differ by at most {worst:.1e} in Γ")

        velmora_ms, numpy_ms, arithmetic_ms, import_ms = [], [], [], []
        for _ in range(runs):
            ms, _ = timed(velmora_run, folder)
            velmora_ms.append(ms)
            ms, out = timed(numpy_run, folder)
            numpy_ms.append(ms)
            arithmetic, imported = map(float, out.split())
            arithmetic_ms.append(arithmetic)
            import_ms.append(imported)
    print(f"median of {runs} runs (lowest .. highest):")
    print(f"  velmora, whole process          {spread(velmora_ms)}")
    print(f"  python3 + numpy, whole process  {spread(numpy_ms)}")
    print(f"    of which import numpy         {spread(import_ms)}")
    print(f"    of which the arithmetic       {spread(arithmetic_ms)}")


if __name__ == "__main__":
    main()
