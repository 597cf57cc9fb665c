#!/usr/bin/env python3
"""Processor time of the window host at rest and with a key held.

Starts the program in a window under an X server of its own (Xvfb), drives
it with xdotool into each state, and reads the process's processor time
(utime + stime of /proc/PID/stat, all its threads) over a measuring interval,
several times. Prints, per state, the median share of one core with the
lowest and highest of the repetitions.

States:
  bare    the bare chart: past the help page, Z0 50, f0 100, no network
  prompt  the entry prompt of F5 (f0), its block cursor blinking
  held    a regulation key held down (one series L from the chart centre;
          A and Z in turn, so that the value stays in range)
  held-band  the same with the band view on (ctrl-B, 90 to 110 MHz, the
          load fixed): every repeat also redraws the end point's locus

usage: window_cpu.py VELMORA-EXECUTABLE [--states bare,prompt,held,held-band]
           [--reps 5] [--seconds 20] [--repeat-code 32]

--repeat-code is the keyboard repeat-rate code of kvx.cfg for the run: 32
(the default) leaves the repeat to the X server (after 660 ms, 25 a second
on Xvfb), 0 has the program repeat at 30 a second. SDL_RENDER_DRIVER and the
other SDL variables of the environment are passed on, so a renderer can be
chosen (SDL_RENDER_DRIVER=software).
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

TICKS = os.sysconf("SC_CLK_TCK")


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    # fields[0] is the state (field 3); utime and stime are fields 14 and 15.
    return (int(fields[11]) + int(fields[12])) / TICKS


def start_xvfb():
    read_end, write_end = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
        pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as f:
        number = f.readline().strip()
    if not number:
        server.kill()
        sys.exit("window_cpu: Xvfb did not start")
    return server, ":" + number


class Session:
    def __init__(self, exe, display, repeat_code, folder):
        self.env = dict(os.environ, DISPLAY=display)
        for name in ("SDL_VIDEODRIVER", "SDL_AUDIODRIVER"):
            self.env.pop(name, None)
        with open(os.path.join(folder, "kvx.cfg"), "w") as f:
            f.write(f"299.792,20,,e,{repeat_code},32\r\n")
        self.program = subprocess.Popen([exe], cwd=folder, env=self.env,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        subprocess.run(["timeout", "20", "xdotool", "search", "--sync", "--name", "^VELMORA"],
                       env=self.env, stdout=subprocess.DEVNULL, check=True)
        time.sleep(0.5)

    def keys(self, *names):
        subprocess.run(["xdotool", "key", "--delay", "60", *names], env=self.env, check=True)

    def type(self, text):
        subprocess.run(["xdotool", "type", "--delay", "60", text], env=self.env, check=True)

    def key_state(self, how, name):
        subprocess.run(["xdotool", how, name], env=self.env, check=True)

    def measure(self, seconds):
        pid = self.program.pid
        before = cpu_seconds(pid)
        start = time.monotonic()
        time.sleep(seconds)
        used = cpu_seconds(pid) - before
        return 100.0 * used / (time.monotonic() - start)

    def close(self):
        self.program.terminate()
        try:
            self.program.wait(10)
        except subprocess.TimeoutExpired:
            self.program.kill()
            self.program.wait()


def bare_chart(session):
    session.keys("space")
    time.sleep(0.3)
    session.type("50")
    session.keys("Return")
    session.type("100")
    session.keys("Return")
    time.sleep(1.5)


def run_state(exe, display, state, reps, seconds, repeat_code):
    folder = tempfile.mkdtemp(prefix="velmora-cpu-")
    session = Session(exe, display, repeat_code, folder)
    figures = []
    try:
        bare_chart(session)
        if state == "prompt":
            session.keys("F5")
            time.sleep(1)
        if state in ("held", "held-band"):
            # The start point at the chart centre, element 1 a series L of 1 uH.
            session.keys("F9")
            time.sleep(0.5)
            session.keys("F8")
            time.sleep(0.5)
            session.type("L")
            time.sleep(0.3)
            session.type("1")
            session.keys("Return")
            time.sleep(0.5)
            session.type("S")
            time.sleep(2.5)  # the editor's pauses and the evaluation
        if state == "held-band":
            session.keys("ctrl+b")
            time.sleep(0.3)
            session.type("90")
            session.keys("Return")
            session.type("110")
            session.keys("Return")
            time.sleep(0.3)
            session.type("F")
            time.sleep(1)
        for rep in range(reps):
            if state in ("held", "held-band"):
                key = "A" if rep % 2 == 0 else "Z"
                session.key_state("keydown", key)
                time.sleep(1)  # past the repeat delay
                figures.append(session.measure(seconds))
                session.key_state("keyup", key)
                time.sleep(1)
            else:
                figures.append(session.measure(seconds))
    finally:
        session.close()
        shutil.rmtree(folder, ignore_errors=True)
    return figures


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("exe")
    parser.add_argument("--states", default="bare,prompt,held")
    parser.add_argument("--reps", type=int, default=5)
    parser.add_argument("--seconds", type=float, default=20)
    parser.add_argument("--repeat-code", type=int, default=32)
    args = parser.parse_args()
    for tool in ("Xvfb", "xdotool"):
        if not shutil.which(tool):
            sys.exit(f"window_cpu: {tool} not found (scripts/setup test installs it)")
    exe = os.path.abspath(args.exe)
    server, display = start_xvfb()
    try:
        print(f"{args.reps} x {args.seconds:g} s per state, repeat code {args.repeat_code}, "
              f"renderer {os.environ.get('SDL_RENDER_DRIVER', 'SDL default')}")
        for state in args.states.split(","):
            figures = run_state(exe, display, state, args.reps, args.seconds, args.repeat_code)
            print(f"{state:7} median {statistics.median(figures):6.2f} % of a core "
                  f"(min {min(figures):.2f}, max {max(figures):.2f}; "
                  + " ".join(f"{x:.2f}" for x in figures) + ")", flush=True)
    finally:
        server.terminate()
        server.wait()


if __name__ == "__main__":
    main()
