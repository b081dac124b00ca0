#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The lines-solid workload (10,000 lines on 1024 x 1024, seed 1, widths 1..15,
solid pattern) drawn three ways: N calls of Surface.line, one Surface.lines
call, and the C++ unit's own loop in pendril-bench. Prints the median time per
line of each, measured in alternating rounds, and the ratios.

    python3 python/bench/lines_benchmark.py [--cpp BUILD/bench/pendril-bench] [--rounds 7]

PYTHONPATH must lead to the module (BUILD/python) built like pendril-bench
(same build type) for a fair ratio.
"""

import argparse
import json
import statistics
import subprocess
import time

import numpy as np

import pendril


class WorkloadRandom:
    """The benchmark workloads' 32-bit linear congruential generator."""

    def __init__(self, seed):
        self.state = seed

    def next(self):
        self.state = (self.state * 1664525 + 1013904223) & 0xFFFFFFFF
        return self.state >> 8

    def uniform(self, lo, hi):
        return lo + self.next() % (hi - lo + 1)


def lines_solid():
    rng = WorkloadRandom(1)
    coordinates, widths = [], []
    for _ in range(10000):
        coordinates.append([rng.uniform(-32, 1055) for _ in range(4)])
        widths.append(rng.uniform(1, 15))
    return np.array(coordinates, np.int32), np.array(widths, np.uint8)


def prepared(surface):
    """The bench's surface set-up: cleared white, black pen."""
    surface.clear(0xFFFFFF)
    surface.pen_color = 0x000000
    return surface


def time_python_calls(s, coordinates, widths):
    rows = coordinates.tolist()
    pen_widths = widths.tolist()
    start = time.perf_counter()
    for (x1, y1, x2, y2), w in zip(rows, pen_widths):
        s.pen_width = w
        s.line(x1, y1, x2, y2)
    return time.perf_counter() - start


def time_batch(s, coordinates, widths):
    start = time.perf_counter()
    s.lines(coordinates, pen_widths=widths)
    return time.perf_counter() - start


def time_cpp(program):
    out = subprocess.run([program, "--benchmark_filter=^lines-solid/pendril/", "--benchmark_format=json",
                          "--benchmark_min_time=0.2"], check=True, capture_output=True, text=True).stdout
    run = json.loads(out)["benchmarks"][0]
    return run["ns_per_primitive"] * 1e-9 * 10000


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--cpp", help="path of pendril-bench, for the C++ loop")
    parser.add_argument("--rounds", type=int, default=7)
    args = parser.parse_args()

    coordinates, widths = lines_solid()
    # One surface for every round, as pendril-bench draws its iterations on
    # one surface: its memory is then equally warm for every way.
    s = pendril.Surface(1024, 1024)
    times = {"line() x N": [], "lines()": [], "C++ loop": []}
    for _ in range(args.rounds):
        times["line() x N"].append(time_python_calls(prepared(s), coordinates, widths))
        by_calls = s.pixels.copy()
        times["lines()"].append(time_batch(prepared(s), coordinates, widths))
        assert np.array_equal(by_calls, s.pixels)
        if args.cpp:
            times["C++ loop"].append(time_cpp(args.cpp))

    medians = {name: statistics.median(t) for name, t in times.items() if t}
    base = medians.get("C++ loop", medians["lines()"])
    print("| lines-solid, 10,000 lines | ns per line | ratio to the C++ loop |")
    print("|---|---:|---:|")
    for name, median in medians.items():
        print("| %s | %.0f | %.2f |" % (name, median / 10000 * 1e9, median / base))


if __name__ == "__main__":
    main()
