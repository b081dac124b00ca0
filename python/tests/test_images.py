# SPDX-License-Identifier: MIT
"""PNG in and out, compare(), and the golden helper's pass, fail and update
paths."""

import os
import stat

import numpy as np
import pytest

import pendril
from pendril.testing import UPDATE_VARIABLE, assert_same_image


def picture():
    s = pendril.Surface(24, 16)
    s.clear((250, 240, 230))
    s.pen_width = 3
    s.pen_color = 0x3050A0
    s.line(2, 2, 21, 13)
    s.fill_color = 0xE04020
    s.polygon([(14, 2), (22, 3), (18, 9)])
    return s


def test_png_round_trip_keeps_every_pixel(tmp_path):
    s = picture()
    s.save_png(tmp_path / "p.png")
    loaded = pendril.load_png(str(tmp_path / "p.png"))
    assert loaded.size == s.size and np.array_equal(loaded.pixels, s.pixels)
    assert pendril.decode_png(s.png()).pixels.tolist() == s.pixels.tolist()
    assert (tmp_path / "p.png").read_bytes() == s.png() == s._repr_png_()


def test_scaled_png_blocks_each_pixel():
    s = picture()
    big = pendril.decode_png(s.png(scale=3))
    assert big.size == (72, 48)
    assert np.array_equal(big.pixels[::3, ::3], s.pixels) and np.array_equal(big.pixels[2::3, 2::3], s.pixels)


@pytest.mark.parametrize(
    "call, exception, message",
    [
        (lambda s, d: s.save_png(d / "missing-folder" / "p.png"), pendril.ImageError, ""),
        (lambda s, d: pendril.load_png(d / "nothing.png"), pendril.ImageError, ""),
        (lambda s, d: pendril.decode_png(b"not a png"), pendril.ImageError, ""),
        (lambda s, d: s.png(scale=0), ValueError, "scale: 0 is not in 1..16"),
        (lambda s, d: s.save_png(d / "p.png", scale=17), ValueError, "scale: 17 is not in 1..16"),
        (lambda s, d: s.save_png(42), TypeError, ""),
        (lambda s, d: pendril.Surface(0, 4).png(), pendril.ImageError, ""),
    ],
)
def test_image_errors(tmp_path, call, exception, message):
    with pytest.raises(exception) as caught:
        call(picture(), tmp_path)
    assert str(caught.value).startswith(message)
    assert not (tmp_path / "p.png").exists()


def test_save_png_keeps_the_writers_rules(tmp_path):
    s = picture()
    # A replaced file keeps its mode; another name of it keeps the old bytes.
    (tmp_path / "old.png").write_bytes(b"old")
    (tmp_path / "old.png").chmod(0o640)
    os.link(tmp_path / "old.png", tmp_path / "other-name")
    s.save_png(tmp_path / "old.png")
    assert (tmp_path / "old.png").read_bytes() == s.png() and (tmp_path / "other-name").read_bytes() == b"old"
    assert (tmp_path / "old.png").stat().st_mode & 0o7777 == 0o640
    # A link is followed and stays, also to a name not there yet.
    for target in ("target.png", "new.png"):
        (tmp_path / ("link-" + target)).symlink_to(target)
        s.save_png(tmp_path / ("link-" + target))
        assert (tmp_path / ("link-" + target)).is_symlink() and (tmp_path / target).read_bytes() == s.png()
    # A folder is refused and stays; nothing is left beside it.
    (tmp_path / "folder").mkdir()
    before = sorted(os.listdir(tmp_path))
    with pytest.raises(pendril.ImageError, match="folder: Is a directory"):
        s.save_png(tmp_path / "folder")
    assert sorted(os.listdir(tmp_path)) == before


def test_save_png_onto_a_full_device_keeps_the_node(tmp_path):
    node = tmp_path / "full"
    try:
        os.mknod(node, 0o666 | stat.S_IFCHR, os.makedev(1, 7))
        open(node, "wb").close()
    except OSError as error:
        pytest.skip("cannot make a private device node: %s (needs root)" % error)
    with pytest.raises(pendril.ImageError, match="No space left on device"):
        picture().save_png(node)
    assert stat.S_ISCHR(os.lstat(node).st_mode)


@pytest.mark.parametrize("path, cause", [("/dev/zero", "not a PNG"), ("FOLDER", "Is a directory")])
def test_load_png_of_no_png_fails_at_once_naming_the_path(tmp_path, path, cause):
    path = str(tmp_path) if path == "FOLDER" else path
    with pytest.raises(pendril.ImageError, match=cause) as caught:
        pendril.load_png(path)
    assert path in str(caught.value)


def test_undecodable_file_names_reach_the_file_system(tmp_path):
    name = os.fsdecode(b"bad-\xff.png")  # a lone surrogate, as os.listdir gives it
    picture().save_png(tmp_path / name)
    assert os.listdir(tmp_path) == [name]
    assert pendril.load_png(tmp_path / name).size == (24, 16)


def test_image_errors_are_os_errors():
    assert issubclass(pendril.ImageError, OSError)


def test_compare_counts_and_finds_the_first_difference():
    a, b = picture(), picture()
    assert pendril.compare(a, b).equal and pendril.compare(a, b).differing == 0 and pendril.compare(a, b).first is None
    b.pixels[5, 7] = 0x010203
    b.pixels[9, 1] = 0x010203
    result = pendril.compare(a, b)
    assert not result and result.same_size and result.differing == 2 and result.first == (7, 5)
    assert result.expected_pixel == int(a.pixels[5, 7]) and result.actual_pixel == 0x010203
    diff = result.diff()
    assert diff.size == a.size and (diff.pixels == 0xFF0000).sum() == 2 and diff.pixels[9, 1] == 0xFF0000
    assert "2 differing pixel(s)" in str(result) and "(7, 5)" in str(result)


@pytest.mark.parametrize(
    "expected, actual, differing, first",
    [
        ((4, 4), (5, 4), 4, (4, 0)),
        ((3, 2), (3, 3), 3, (0, 2)),
        ((0, 3), (0, 3), 0, None),  # no pixels, yet a height: the diff picture has no rows to fill
        ((0, 0), (0, 3), 0, None),
        ((2, 2), (0, 0), 4, (0, 0)),
    ],
)
def test_compare_surfaces_of_different_sizes(expected, actual, differing, first):
    result = pendril.compare(pendril.Surface(*expected), pendril.Surface(*actual))
    assert result.same_size == (expected == actual) and result.differing == differing and result.first == first
    assert result.diff().size == (max(expected[0], actual[0]), max(expected[1], actual[1]))


def test_golden_helper_writes_then_passes_then_fails_with_pictures(tmp_path, monkeypatch):
    monkeypatch.delenv(UPDATE_VARIABLE, raising=False)
    golden = tmp_path / "golden" / "picture.png"
    with pytest.raises(AssertionError, match="no golden image; run with update=True"):
        assert_same_image(picture(), golden)
    assert_same_image(picture(), golden, update=True)
    assert golden.exists()
    assert_same_image(picture(), golden)  # pass

    changed = picture()
    changed.span(1, 14, 1, 0x010203)
    with pytest.raises(AssertionError, match=r"picture.png: 1 differing pixel\(s\); first differing pixel \(1, 14\)"):
        assert_same_image(changed, golden)
    actual, diff = golden.with_name("picture.actual.png"), golden.with_name("picture.diff.png")
    assert np.array_equal(pendril.load_png(actual).pixels, changed.pixels)
    assert (pendril.load_png(diff).pixels == 0xFF0000).sum() == 1

    monkeypatch.setenv(UPDATE_VARIABLE, "1")  # update mode through the environment
    assert_same_image(changed, golden)
    monkeypatch.delenv(UPDATE_VARIABLE)
    assert_same_image(changed, golden)
    assert not actual.exists() and not diff.exists()  # a pass clears the stale pictures


def test_golden_helper_ignores_the_top_byte_a_png_cannot_keep(tmp_path):
    golden = tmp_path / "g.png"
    s = picture()
    assert_same_image(s, golden, update=True)
    s.pixels[0, 0] |= 0xFF000000
    assert_same_image(s, golden)
    assert s.pixels[0, 0] >> 24 == 0xFF  # the surface itself is left as it was


def test_golden_helper_reports_a_size_change(tmp_path):
    golden = tmp_path / "g.png"
    assert_same_image(pendril.Surface(3, 3), golden, update=True)
    with pytest.raises(AssertionError, match=r"size 4x3, golden 3x3"):
        assert_same_image(pendril.Surface(4, 3), golden)


def test_golden_helper_wants_a_surface(tmp_path):
    with pytest.raises(TypeError, match="surface: expected pendril.Surface"):
        assert_same_image(np.zeros((2, 2), np.uint32), tmp_path / "g.png", update=True)
