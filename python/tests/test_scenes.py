# SPDX-License-Identifier: MIT
"""Scenes drawn through pendril.render give the conformance kit's hashes: the
same parser, runner and unit as pendril-render, and the same pixel memory
seen through the numpy view."""

import pytest

import pendril
from conftest import CONFORMANCE_DIR, SOURCE_DIR, scene_hashes

# The kit scenes draw polygons the unit outlines or cannot draw on purpose.
pytestmark = pytest.mark.filterwarnings("ignore::pendril.DrawingWarning")

EXAMPLES = sorted((SOURCE_DIR / "examples").glob("*.scene"))
KIT_SCENES = sorted((CONFORMANCE_DIR / "scenes").glob("*.txt"))


def test_the_tree_has_scenes():
    assert EXAMPLES and len(KIT_SCENES) > 100


@pytest.mark.parametrize("path", EXAMPLES, ids=lambda p: p.stem)
def test_example_scene(path, manifest):
    # The kit's copy of an example ends in `print size`; the example does not.
    surface, prints = pendril.render(path.read_text(), name=path.name)
    prints.append("size %d %d" % surface.size)
    assert scene_hashes(surface, prints) == manifest["example-" + path.stem]


@pytest.mark.parametrize("path", KIT_SCENES, ids=lambda p: p.stem)
def test_kit_scene(path, manifest):
    surface, prints = pendril.render(path.read_text(), name=path.name)
    assert scene_hashes(surface, prints) == manifest[path.stem]
