#!/usr/bin/env python3
"""Start-up of relaykick beside its baselines, in interleaved rounds so that every command sees the same
machine: --help (process and library loading only), the headless first frame, the offscreen window's
first frame and a bare SDL + OpenGL 3.3 window with one swap. Prints median wall time, CPU time and peak
memory of each, the shared libraries loaded at start, and the ratios the start-up goals are stated in.

    bench/startup/measure_startup.py BUILD_FOLDER [--rounds N]
"""

import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time


def run_once(command, env):
    """Wall seconds, CPU seconds and peak resident MiB of one run of `command`."""
    start = time.perf_counter()
    process = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(process.pid, 0)
    wall = time.perf_counter() - start
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"measure_startup: {' '.join(command)} failed")
    return wall, usage.ru_utime + usage.ru_stime, usage.ru_maxrss / 1024.0


def loaded_libraries(command, env):
    """How many shared libraries the dynamic loader maps before `command` runs any of its code."""
    listing = subprocess.run(command, env=dict(env, LD_TRACE_LOADED_OBJECTS="1"), capture_output=True, text=True)
    return sum(1 for line in listing.stdout.splitlines() if line.strip())


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build", help="a release build folder")
    parser.add_argument("--rounds", type=int, default=15)
    args = parser.parse_args()
    game = os.path.join(args.build, "app", "relaykick")
    bare = os.path.join(args.build, "bench", "startup", "bare_gl_window")
    data = tempfile.mkdtemp(prefix="rk-startup-")
    quiet = dict(os.environ, SDL_AUDIODRIVER="dummy")
    offscreen = dict(quiet, SDL_VIDEODRIVER="offscreen")
    cases = {
        "relaykick --help": ([game, "--help"], quiet),
        "relaykick --headless --frames 1": ([game, "--headless", "--frames", "1", "--data-dir", data], quiet),
        "offscreen relaykick --frames 1": ([game, "--frames", "1", "--data-dir", data], offscreen),
        "offscreen bare SDL + GL window": ([bare], offscreen),
    }
    results = {name: [] for name in cases}
    for _ in range(args.rounds):
        for name, (command, env) in cases.items():
            results[name].append(run_once(command, env))
    medians = {}
    for name, runs in results.items():
        medians[name] = [statistics.median(r[i] for r in runs) for i in range(3)]
        wall, cpu, rss = medians[name]
        print(f"{name:34s} wall {wall * 1e3:7.1f} ms  cpu {cpu * 1e3:7.1f} ms  peak {rss:6.1f} MiB")
    print(f"shared libraries loaded at start: relaykick {loaded_libraries([game], quiet)}, "
          f"bare window {loaded_libraries([bare], quiet)}")
    window = medians["offscreen relaykick --frames 1"]
    baseline = medians["offscreen bare SDL + GL window"]
    print(f"window start over bare window: wall {window[0] / baseline[0]:.2f}  cpu {window[1] / baseline[1]:.2f}")


if __name__ == "__main__":
    main()
