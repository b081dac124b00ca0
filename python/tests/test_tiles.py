# SPDX-License-Identifier: MIT
"""pendril.tiles: every tile equals the same window drawn in one process,
byte for byte; the tiles of a plane small enough to draw whole assemble to
it; a restarted run draws only the missing tiles; on a local pool and on a
local Dask cluster of several worker processes."""

import json
import os

import pytest

import pendril
import pendril.tiles

SCRIPT = "\n".join(
    ["size 300 200", "clear #FFFFFF", "fill-color #3070F0", "hatch 3", "fill-hatch 8"]
    + ["pen-width %d\nline-ends %d\nline %d %d %d %d\npolygon %d %d %d %d %d %d\ncanvas-line #00A000 %d 0 %d 199"
       % (i % 15 + 1, 0xC5 if i % 3 == 0 else 0, i * 37 % 320 - 10, i * 53 % 220 - 10, 300 - i * 11 % 300,
          i * 7 % 200, i * 13 % 300, i * 17 % 200, i * 13 % 300 + 40, i * 17 % 200 + 9, i * 13 % 300 + 5,
          i * 17 % 200 + 50, i * 19 % 300, i * 23 % 300) for i in range(60)]) + "\n"


def check_tiles(out, script, width, height, tile):
    with open(os.path.join(out, "index.json"), encoding="utf-8") as f:
        index = json.load(f)
    assert (index["width"], index["height"], index["tile"]) == (width, height, tile)
    assert sorted(os.listdir(out)) == sorted(["index.json"] + [t["file"] for t in index["tiles"]])
    for t in index["tiles"]:
        window, _ = pendril.render_window(script, t["x"], t["y"], t["width"], t["height"], plane=(width, height))
        with open(os.path.join(out, t["file"]), "rb") as f:
            assert f.read() == window.png(), t["file"]
    return index


@pytest.mark.parametrize("tile", [64, 128, 300])
def test_local_pool_tiles_assemble_to_the_whole(tmp_path, tile):
    out = str(tmp_path / "tiles")
    pendril.tiles.render(SCRIPT, 300, 200, tile=tile, out=out, workers=3, progress=False)
    check_tiles(out, SCRIPT, 300, 200, tile)
    whole, _ = pendril.render(SCRIPT)
    assert (pendril.tiles.assemble(out).pixels == whole.pixels).all()


def test_restart_draws_only_missing_tiles(tmp_path):
    out = str(tmp_path / "tiles")
    index = pendril.tiles.render(SCRIPT, 300, 200, tile=100, out=out, workers=2, progress=False)
    files = [t["file"] for t in index["tiles"]]
    os.remove(os.path.join(out, files[4]))
    kept = {f: os.stat(os.path.join(out, f)).st_mtime_ns for f in files if f != files[4]}
    for f in kept:  # marks that a redraw would replace
        os.utime(os.path.join(out, f), ns=(1, 1))
    pendril.tiles.render(SCRIPT, 300, 200, tile=100, out=out, workers=2, progress=False)
    assert all(os.stat(os.path.join(out, f)).st_mtime_ns == 1 for f in kept)
    check_tiles(out, SCRIPT, 300, 200, 100)
    with pytest.raises(ValueError, match="another plane"):
        pendril.tiles.render(SCRIPT, 301, 200, tile=100, out=out, progress=False)


def test_far_tiles_of_a_huge_plane(tmp_path):
    # A plane no surface could hold: the tiles along its last column.
    size = 2**31 - 1
    script = "clear #FFFFFF\npen-width 9\nline %d 0 %d %d\n" % (size - 150, size - 1, size - 1)
    out = str(tmp_path / "tiles")
    os.makedirs(out)
    column = size // 2**16
    tiles = [{"row": row, "column": column, "x": column * 2**16, "y": row * 64, "width": size - column * 2**16,
              "height": 64, "file": "tile-%d-%d.png" % (row, column)} for row in range(2)]
    for t in tiles:
        pendril.tiles.draw_tile(script, size, size, t, out)
        part = pendril.load_png(os.path.join(out, t["file"]))
        window, _ = pendril.render_window(script, t["x"], t["y"], t["width"], 64, plane=(size, size))
        assert (part.pixels == window.pixels).all()
        assert (window.pixels != 0xFFFFFF).any(), "the line crosses these tiles"


def test_bad_arguments(tmp_path):
    with pytest.raises(ValueError):
        pendril.tiles.render(SCRIPT, 0, 10, out=str(tmp_path))
    with pytest.raises(ValueError):
        pendril.tiles.render(SCRIPT, 10, 10, tile=0, out=str(tmp_path))
    with pytest.raises(TypeError):
        pendril.tiles.render(42, 10, 10, out=str(tmp_path))
    with pytest.raises(pendril.ScriptError):
        pendril.tiles.render("lien 0 0 1 1\n", 10, 10, out=str(tmp_path / "bad"))
    assert not os.path.exists(tmp_path / "bad"), "a faulty script leaves no folder behind"


@pytest.mark.skipif("libasan" in os.environ.get("LD_PRELOAD", ""), reason="a cluster under the sanitizer is slow")
def test_dask_cluster(tmp_path):
    distributed = pytest.importorskip("distributed")
    with distributed.LocalCluster(n_workers=3, threads_per_worker=1, processes=True, dashboard_address=None) as cluster:
        with distributed.Client(cluster) as client:
            out = str(tmp_path / "tiles")
            pendril.tiles.render(SCRIPT, 300, 200, tile=80, out=out, client=client, progress=False)
    check_tiles(out, SCRIPT, 300, 200, 80)
    whole, _ = pendril.render(SCRIPT)
    assert (pendril.tiles.assemble(out).pixels == whole.pixels).all()
