# SPDX-License-Identifier: MIT
"""Golden-image assertions for pytest (or any test runner).

    from pendril.testing import assert_same_image

    def test_arrow_heads():
        s = pendril.Surface(64, 32)
        ...
        assert_same_image(s, "golden/arrow-heads.png")

A run with update=True or the environment variable PENDRIL_UPDATE_GOLDEN=1
writes the golden file instead of comparing. A golden file that does not
exist yet fails the assertion, with a message that says how to create it, so
that a forgotten golden file is never taken for a pass. A mismatch writes NAME.actual.png and NAME.diff.png beside the golden file
(differing pixels red over the faded expected picture) and fails with the
count and the first differing pixel.
"""

import os
import pathlib

from ._pendril import Surface, compare, load_png

__all__ = ["assert_same_image", "UPDATE_VARIABLE"]

UPDATE_VARIABLE = "PENDRIL_UPDATE_GOLDEN"


def _side_path(golden, role):
    return golden.with_name(golden.stem + "." + role + golden.suffix)


def _as_stored_in_png(surface):
    """The surface as a PNG keeps it: the pixels' top byte is not stored."""
    if not (surface.pixels >> 24).any():
        return surface
    copy = surface.copy()
    copy.pixels[...] &= 0x00FFFFFF
    return copy


def assert_same_image(surface, path, update=False):
    """Asserts that surface has the pixels of the golden PNG at path.

    update=True (or PENDRIL_UPDATE_GOLDEN=1 in the environment) writes the
    golden file from surface and passes. A missing golden file fails and
    says how to create it. On a mismatch, path's NAME.actual.png and
    NAME.diff.png are written beside it and AssertionError names the count
    of differing pixels and the first one; on a match stale ones are removed.
    """
    if not isinstance(surface, Surface):
        raise TypeError("surface: expected pendril.Surface, got %s" % type(surface).__name__)
    golden = pathlib.Path(path)
    actual_path, diff_path = _side_path(golden, "actual"), _side_path(golden, "diff")
    if update or os.environ.get(UPDATE_VARIABLE) == "1":
        golden.parent.mkdir(parents=True, exist_ok=True)
        surface.save_png(golden)
        return
    if not golden.exists():
        raise AssertionError(
            "%s: no golden image; run with update=True or %s=1 to write it" % (golden, UPDATE_VARIABLE))
    expected = load_png(golden)
    result = compare(expected, _as_stored_in_png(surface))
    if result.equal:
        for stale in (actual_path, diff_path):
            stale.unlink(missing_ok=True)
        return
    surface.save_png(actual_path)
    result.diff().save_png(diff_path)
    size = "" if result.same_size else " (size %dx%d, golden %dx%d)" % (surface.size + expected.size)
    raise AssertionError("%s: %s%s; see %s and %s" % (golden, result, size, actual_path, diff_path))
