#!/usr/bin/env python3
"""Growth table of the crowd benchmark: frame time per crowd size beside the straight line fitted
through the sizes up to 500, and the ratio of each figure to that line.

Usage: crowd_table.py RESULTS.json [MORE.json ...]
       (from bench_gameplay --benchmark_format=json --benchmark_out=RESULTS.json)
Several result files (interleaved runs) are merged: each size's figure is the median of all medians.
The play's fingerprints (the ball's path, where the chasers stand) must be the same in every run.
"""

import json
import re
import statistics
import sys

FIT_UP_TO = 500
NAME = re.compile(r"^(BM_\w+)/(\d+)/")
PRINTS = ("ball_path", "chaser_spots")


def per_frame_medians(paths):
    figures = {}
    for path in paths:
        with open(path, encoding="utf-8") as results:
            for run in json.load(results)["benchmarks"]:
                match = NAME.match(run["name"])
                if not match or run.get("aggregate_name") != "median":
                    continue
                key = (match.group(1), int(match.group(2)))
                figures.setdefault(key, []).append(run["per_frame"] * 1e6)
    return {key: statistics.median(values) for key, values in figures.items()}


def play_prints(paths):
    """Each run's play fingerprints, by benchmark and size."""
    prints = {}
    for path in paths:
        with open(path, encoding="utf-8") as results:
            for run in json.load(results)["benchmarks"]:
                match = NAME.match(run["name"])
                if match and run.get("aggregate_name") == "median" and PRINTS[0] in run:
                    key = (match.group(1), int(match.group(2)))
                    prints.setdefault(tuple(run[name] for name in PRINTS), []).append(key)
    return prints


def print_play_check(prints):
    if len(prints) <= 1:
        print("play: the same in every run" if prints else "play: no fingerprints in these results")
        return
    print("play: DIFFERS between runs")
    for fingerprint, runs in prints.items():
        print(f"  {fingerprint}: {sorted(runs)}")


def line_through(points):
    """Least-squares slope and intercept through (size, microseconds) points."""
    mean_x = statistics.fmean(x for x, _ in points)
    mean_y = statistics.fmean(y for _, y in points)
    spread = sum((x - mean_x) ** 2 for x, _ in points)
    slope = sum((x - mean_x) * (y - mean_y) for x, y in points) / spread
    return slope, mean_y - slope * mean_x


def print_table(figures):
    for bench in sorted({name for name, _ in figures}):
        sizes = sorted(size for name, size in figures if name == bench)
        fitted = [(size, figures[(bench, size)]) for size in sizes if size <= FIT_UP_TO]
        if len(fitted) < 2:
            continue
        slope, intercept = line_through(fitted)
        print(f"{bench}: line {intercept:.0f} us + {slope:.3f} us per enemy")
        print(f"{'enemies':>8} {'us/frame':>10} {'line':>10} {'ratio':>7}")
        for size in sizes:
            line = intercept + slope * size
            measured = figures[(bench, size)]
            print(f"{size:>8} {measured:>10.0f} {line:>10.0f} {measured / line:>7.2f}")
        print()


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    print_table(per_frame_medians(sys.argv[1:]))
    print_play_check(play_prints(sys.argv[1:]))
