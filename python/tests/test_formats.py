# SPDX-License-Identifier: MIT
"""encode and save: the formats' bytes, files by suffix, read back by ImageMagick."""

import shutil
import subprocess

import numpy as np
import pytest

import pendril


def _fixture():
    s = pendril.Surface(3, 2)
    s.pixels[...] = [[0xFF0000, 0x00FF00, 0x0000FF], [0xFFFFFF, 0x000000, 0xAB808080]]
    return s


@pytest.mark.parametrize(
    "fmt, data",
    [
        ("rgb565le", bytes([0x00, 0xF8, 0xE0, 0x07, 0x1F, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0x10, 0x84])),
        ("rgb565be", bytes([0xF8, 0x00, 0x07, 0xE0, 0x00, 0x1F, 0xFF, 0xFF, 0x00, 0x00, 0x84, 0x10])),
        ("grey", bytes([77, 149, 29, 255, 0, 128])),
        ("mono", bytes([0xA0, 0x40])),
        ("pgm", b"P5\n3 2\n255\n" + bytes([77, 149, 29, 255, 0, 128])),
        ("pbm", b"P4\n3 2\n" + bytes([0xA0, 0x40])),
        ("ppm", b"P6\n3 2\n255\n" + bytes([255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255, 0, 0, 0, 128, 128, 128])),
    ],
)
def test_encode_gives_the_documented_bytes(fmt, data):
    assert _fixture().encode(fmt) == data


def test_save_by_suffix_writes_what_encode_gives(tmp_path):
    s = _fixture()
    for suffix in ("ppm", "pgm", "pbm", "bmp", "PNG"):
        path = tmp_path / ("x." + suffix)
        s.save(path)
        assert path.read_bytes() == s.encode(suffix.lower())
    s.save(tmp_path / "picture", format="bmp")
    assert (tmp_path / "picture").read_bytes() == s.encode("bmp")


@pytest.mark.parametrize(
    "call, message",
    [
        (lambda s, d: s.encode("jpeg"), 'format: "jpeg" is not one of'),
        (lambda s, d: s.save(d / "x.gif"), "does not name a format"),
        (lambda s, d: s.save(d / "x.bin", format="grey"), "not a file format"),
        (lambda s, d: s.encode("mono", threshold=257), None),
    ],
)
def test_bad_formats_are_refused(tmp_path, call, message):
    with pytest.raises((ValueError, OverflowError), match=message):
        call(_fixture(), tmp_path)


@pytest.mark.skipif(shutil.which("convert") is None, reason="ImageMagick not installed")
@pytest.mark.parametrize("fmt", ["ppm", "bmp"])
def test_another_reader_sees_the_same_pixels(tmp_path, fmt):
    s = pendril.Surface(13, 7)
    s.pixels[...] = np.arange(13 * 7, dtype=np.uint32).reshape(7, 13) * 0x030507
    s.save(tmp_path / ("x." + fmt))
    subprocess.run(["convert", str(tmp_path / ("x." + fmt)), str(tmp_path / "back.png")], check=True)
    back = pendril.load_png(tmp_path / "back.png")
    assert np.array_equal(back.pixels, s.pixels & 0xFFFFFF)
