# SPDX-License-Identifier: MIT
"""A plane of any size as PNG tiles, drawn on a Dask cluster or a local pool.

    import pendril.tiles
    pendril.tiles.render(script, 100_000, 100_000, tile=4096, out="poster")

Each tile is the window of the plane that pendril.render_window draws: exactly
the pixels a surface of the whole plane would hold there, so the tiles meet
without seams. The plane's size is given here; the script's size commands are
ignored. out/ receives tile-ROW-COLUMN.png for every tile (written beside its
place and renamed, so a tile file is whole or absent) and index.json, which
names the plane, the tile size, the script's SHA-256 and every tile with its
position. A run that stops and is started again with the same arguments draws
only the tiles that are missing. docs/scale.md says how to use a real cluster.
"""

import concurrent.futures
import hashlib
import json
import math
import os
import sys

from . import _pendril

INDEX = "index.json"


def _script_text(scene_or_script):
    if isinstance(scene_or_script, str):
        return scene_or_script
    script = getattr(scene_or_script, "script", None)
    if callable(script):
        return script()
    raise TypeError("scene_or_script: expected a script str or an object with script(), got "
                    + type(scene_or_script).__name__)


def _tile_name(row, column):
    return "tile-%d-%d.png" % (row, column)


def plan(width, height, tile):
    """The tiles of a width x height plane: dicts of row, column, x, y, width, height, file."""
    tiles = []
    for row in range(math.ceil(height / tile)):
        for column in range(math.ceil(width / tile)):
            x, y = column * tile, row * tile
            tiles.append({"row": row, "column": column, "x": x, "y": y,
                          "width": min(tile, width - x), "height": min(tile, height - y),
                          "file": _tile_name(row, column)})
    return tiles


def draw_tile(script, width, height, tile, out, threads=1):
    """Draws one tile (a dict of plan()) of the plane into out; returns its file name.

    Runs wherever the cluster puts it: it needs only the script and the
    pendril module there."""
    surface, _ = _pendril.render_window(script, tile["x"], tile["y"], tile["width"], tile["height"],
                                        plane=(width, height), threads=threads)
    surface.save_png(os.path.join(out, tile["file"]))
    return tile["file"]


def _write_index(out, index):
    path = os.path.join(out, INDEX)
    temporary = path + ".%d.tmp" % os.getpid()
    with open(temporary, "w", encoding="utf-8") as f:
        json.dump(index, f, indent=1)
        f.write("\n")
        f.flush()
        os.fsync(f.fileno())
    os.replace(temporary, path)


def _check_index(out, index):
    path = os.path.join(out, INDEX)
    if not os.path.exists(path):
        return
    with open(path, encoding="utf-8") as f:
        old = json.load(f)
    keys = ("width", "height", "tile", "script_sha256")
    if any(old.get(k) != index[k] for k in keys):
        raise ValueError("%s holds tiles of another plane, tile size or script: "
                         "give another out folder, or empty this one" % out)


class _Progress:
    def __init__(self, total, done, show):
        self.total, self.done, self.show = total, done, show
        self.report()

    def step(self):
        self.done += 1
        self.report()

    def report(self):
        if self.show:
            end = "\n" if self.done == self.total else ""
            print("\rpendril.tiles: %d of %d tiles" % (self.done, self.total), end=end, file=sys.stderr,
                  flush=True)


def render(scene_or_script, width, height, tile=4096, out="tiles", client=None, workers=None,
           progress=True, threads=1):
    """Draws the width x height plane as PNG tiles of tile x tile pixels into out.

    client: a dask.distributed Client to run the tiles on, or None for a local
    pool of worker processes (workers of them, by default one per core).
    threads: bands per tile (pendril.render_window). progress: a line on
    standard error as tiles finish. Tiles already present are kept: a stopped
    run, started again, draws only the missing ones. Returns the index."""
    script = _script_text(scene_or_script)
    for name, value, high in (("width", width, 2**31 - 1), ("height", height, 2**31 - 1), ("tile", tile, 65536)):
        if not isinstance(value, int) or isinstance(value, bool) or not 1 <= value <= high:
            raise ValueError("%s: %r is not in 1..%d" % (name, value, high))
    _pendril.render_window(script, 0, 0, 1, 1, plane=(1, 1))  # the script's faults before any work
    os.makedirs(out, exist_ok=True)
    tiles = plan(width, height, tile)
    index = {"width": width, "height": height, "tile": tile,
             "script_sha256": hashlib.sha256(script.encode("utf-8")).hexdigest(), "tiles": tiles}
    _check_index(out, index)
    _write_index(out, index)
    missing = [t for t in tiles if not os.path.exists(os.path.join(out, t["file"]))]
    shown = _Progress(len(tiles), len(tiles) - len(missing), progress)
    if not missing:
        return index
    if client is not None:
        from distributed import as_completed
        shared = client.scatter(script, broadcast=True)  # sent to each worker once, not with every tile
        futures = [client.submit(draw_tile, shared, width, height, t, out, threads, pure=False) for t in missing]
        for future in as_completed(futures):
            future.result()
            shown.step()
        return index
    with concurrent.futures.ProcessPoolExecutor(max_workers=workers) as pool:
        futures = [pool.submit(draw_tile, script, width, height, t, out, threads) for t in missing]
        for future in concurrent.futures.as_completed(futures):
            future.result()
            shown.step()
    return index


def assemble(out):
    """The whole plane of a tile folder as one pendril.Surface (for planes that fit)."""
    with open(os.path.join(out, INDEX), encoding="utf-8") as f:
        index = json.load(f)
    whole = _pendril.Surface(index["width"], index["height"])
    for t in index["tiles"]:
        part = _pendril.load_png(os.path.join(out, t["file"]))
        whole.pixels[t["y"]:t["y"] + t["height"], t["x"]:t["x"] + t["width"]] = part.pixels
    return whole
