#!/usr/bin/env python3
"""The chase scene's physics beside raw Bullet, over several runs of bench_physics: every repetition steps
the engine's scene and the raw one in turn from fresh scenes, so each ratio is measured in one machine
state. Prints each run's median ratio, the median and quartiles of all the repetitions' ratios, and the
load average before and after.

    bench/physics/chase_ratio.py BUILD_FOLDER [--runs N]
"""

import argparse
import json
import os
import statistics
import subprocess
import sys
import tempfile


def run_once(bench, out):
    """Ratios, ours and raw (microseconds per step) of every repetition of one benchmark run."""
    command = ["taskset", "-c", "2-14", bench, "--benchmark_filter=BM_ChaseSteps/", f"--benchmark_out={out}",
               "--benchmark_out_format=json"]
    if subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode != 0:
        sys.exit(f"chase_ratio: {bench} failed")
    with open(out, encoding="utf-8") as report:
        rows = json.load(report)["benchmarks"]
    repetitions = [row for row in rows if row.get("run_type") == "iteration"]
    return [(row["ratio"], row["ours"], row["raw"]) for row in repetitions]


def load():
    """The one-minute load average."""
    return os.getloadavg()[0]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build", help="a release build folder with RK_BENCH=ON")
    parser.add_argument("--runs", type=int, default=5)
    args = parser.parse_args()
    bench = os.path.join(args.build, "bench", "physics", "bench_physics")
    out = os.path.join(tempfile.mkdtemp(prefix="rk-chase-"), "chase.json")
    loads = [load()]
    every = []
    for run in range(args.runs):
        rows = run_once(bench, out)
        every += rows
        loads.append(load())
        print(f"run {run + 1}: median ratio {statistics.median(r[0] for r in rows):.3f} "
              f"(ours {statistics.median(r[1] for r in rows):.0f} us, raw {statistics.median(r[2] for r in rows):.0f} "
              f"us per step), load {loads[-1]:.1f}")
    ratios = sorted(r[0] for r in every)
    quartiles = statistics.quantiles(ratios, n=4)
    print(f"{len(ratios)} repetitions: median ratio {statistics.median(ratios):.3f}, "
          f"quartiles {quartiles[0]:.3f}-{quartiles[2]:.3f}, load {min(loads):.1f}-{max(loads):.1f}")


if __name__ == "__main__":
    main()
