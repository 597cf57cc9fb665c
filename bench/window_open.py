#!/usr/bin/env python3
"""What the window host costs to open and to hold at rest.

Under an X server of its own (Xvfb, as window_cpu.py), measures:

  open   from the start of the process to its window mapped on the display
         (the last map the X server reports, since SDL may make the window
         anew for a renderer), watched with xev on the root window; and the
         processor time the process has used once it rests on the help page
         (its start-up, the window opened and its first frame shown).
  rest   the resident size (VmRSS) and the threads of the process at rest on
         the bare chart, read from /proc/PID/status.

usage: window_open.py VELMORA-EXECUTABLE [--reps 10]

SDL_RENDER_DRIVER and the other SDL variables of the environment are passed
on, so a renderer can be chosen.
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import time

from window_cpu import TICKS, Session, bare_chart, cpu_seconds, start_xvfb

SETTLE_SECONDS = 2.0  # the window is open and at rest well within this


class MapWatch:
    """The moments at which the X server reports a window mapped."""

    def __init__(self, env):
        self.maps = []
        self.xev = subprocess.Popen(["stdbuf", "-oL", "xev", "-root", "-event", "substructure"],
                                    env=env, stdout=subprocess.PIPE, text=True)
        self.reader = threading.Thread(target=self.read, daemon=True)
        self.reader.start()
        time.sleep(0.5)

    def read(self):
        for line in self.xev.stdout:
            if line.startswith("MapNotify event"):
                self.maps.append(time.monotonic())

    def close(self):
        self.xev.terminate()
        self.xev.wait()


def open_once(exe, env, folder):
    watch = MapWatch(env)
    try:
        start = time.monotonic()
        program = subprocess.Popen([exe], cwd=folder, env=env, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
        time.sleep(SETTLE_SECONDS)
        used = cpu_seconds(program.pid)
        program.terminate()
        program.wait(10)
    finally:
        watch.close()
    if not watch.maps:
        sys.exit("window_open: the window was never mapped")
    return 1000.0 * (watch.maps[-1] - start), 1000.0 * used


def status_fields(pid):
    fields = {}
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            name, _, value = line.partition(":")
            fields[name] = value.strip()
    return fields


def at_rest(exe, display):
    folder = tempfile.mkdtemp(prefix="velmora-rest-")
    session = Session(exe, display, 32, folder)
    try:
        bare_chart(session)
        fields = status_fields(session.program.pid)
    finally:
        session.close()
        shutil.rmtree(folder, ignore_errors=True)
    return int(fields["VmRSS"].split()[0]) / 1024.0, int(fields["Threads"])


def describe(figures):
    return (f"median {statistics.median(figures):6.1f} ms "
            f"(min {min(figures):.1f}, max {max(figures):.1f})")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("exe")
    parser.add_argument("--reps", type=int, default=10)
    args = parser.parse_args()
    for tool in ("Xvfb", "xdotool", "xev", "stdbuf"):
        if not shutil.which(tool):
            sys.exit(f"window_open: {tool} not found (scripts/setup test installs it)")
    exe = os.path.abspath(args.exe)
    server, display = start_xvfb()
    folder = tempfile.mkdtemp(prefix="velmora-open-")
    try:
        with open(os.path.join(folder, "kvx.cfg"), "w") as f:
            f.write("299.792,20,,e,32,32\r\n")
        env = dict(os.environ, DISPLAY=display)
        for name in ("SDL_VIDEODRIVER", "SDL_AUDIODRIVER"):
            env.pop(name, None)
        print(f"renderer {os.environ.get('SDL_RENDER_DRIVER', 'SDL default')}, "
              f"{args.reps} runs each")
        runs = [open_once(exe, env, folder) for _ in range(args.reps)]
        print(f"open    mapped after  {describe([r[0] for r in runs])}", flush=True)
        print(f"open    processor     {describe([r[1] for r in runs])} "
              f"(in clock ticks of {1000 / TICKS:g} ms)", flush=True)
        resident, threads = at_rest(exe, display)
        print(f"rest    {resident:.1f} MiB resident, {threads} threads", flush=True)
    finally:
        shutil.rmtree(folder, ignore_errors=True)
        server.terminate()
        server.wait()


if __name__ == "__main__":
    main()
