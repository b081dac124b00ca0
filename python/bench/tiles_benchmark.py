# SPDX-License-Identifier: MIT
"""A map-like plane drawn as tiles on a local Dask cluster: wall time, the
time of one tile, and each worker's peak memory. docs/scale.md has a run.

    PYTHONPATH=build/python python3 python/bench/tiles_benchmark.py OUT [SIDE] [WORKERS] [TILE]
"""

import random
import resource
import sys
import time

import distributed

import pendril.tiles


def map_scene(side, seed=2028):
    """Roads (patterned lines, some with arrows), blocks (polygons) and grid lines, spread over the plane."""
    r = random.Random(seed)
    lines = ["clear #F4F0E8", "fill-color #C8D8B0"]
    for i in range(side // 25):  # about one primitive per 25 x side pixels
        x, y = r.randrange(side), r.randrange(side)
        if i % 4 == 0:
            n = r.randint(3, 10)
            pts = " ".join("%d %d" % (x + r.randint(-300, 300), y + r.randint(-300, 300)) for _ in range(n))
            lines += ["pen-width 1", "pattern 0", "line-ends 0", "polygon " + pts]
        else:
            lines += ["pen-width %d" % r.randint(1, 8), "pattern %d" % r.choice([0, 0, 0, 4, 8]),
                      "line-ends %d" % (0xC1 if i % 17 == 0 else 0),
                      "line %d %d %d %d" % (x, y, x + r.randint(-2000, 2000), y + r.randint(-2000, 2000))]
    for g in range(0, side, 5000):
        lines += ["canvas-line #B0B0B0 %d 0 %d %d" % (g, g, side), "canvas-line #B0B0B0 0 %d %d %d" % (g, side, g)]
    return "\n".join(lines) + "\n"


def peak_rss_mib():
    return resource.getrusage(resource.RUSAGE_SELF).ru_maxrss / 1024


def main():
    out = sys.argv[1]
    side = int(sys.argv[2]) if len(sys.argv) > 2 else 50000
    workers = int(sys.argv[3]) if len(sys.argv) > 3 else 8
    tile = int(sys.argv[4]) if len(sys.argv) > 4 else 4096
    script = map_scene(side)
    print("plane %d x %d, tile %d, %d workers, %d script lines" % (side, side, tile, workers, script.count("\n")))
    with distributed.LocalCluster(n_workers=workers, threads_per_worker=1, processes=True,
                                  dashboard_address=None, memory_limit=0) as cluster:
        with distributed.Client(cluster) as client:
            start = time.perf_counter()
            index = pendril.tiles.render(script, side, side, tile=tile, out=out, client=client)
            wall = time.perf_counter() - start
            peaks = client.run(peak_rss_mib)
            one = client.submit(lambda: time.perf_counter()).result()  # warm path
            t0 = time.perf_counter()
            client.submit(pendril.tiles.draw_tile, script, side, side, dict(index["tiles"][0], file="one.png"),
                          out, pure=False).result()
            single = time.perf_counter() - t0
    print("tiles: %d, wall time %.1f s, %.2f s per tile per worker" % (len(index["tiles"]), wall,
                                                                       wall * workers / len(index["tiles"])))
    print("one tile alone: %.2f s" % single)
    print("peak memory per worker (MiB): %s" % ", ".join("%.0f" % v for v in sorted(peaks.values())))
    del one


if __name__ == "__main__":
    main()
