# SPDX-License-Identifier: MIT
"""Shared fixtures: the source tree, the conformance manifest, image hashes."""

import hashlib
import os
import pathlib

import numpy as np
import pytest

SOURCE_DIR = pathlib.Path(os.environ.get("PENDRIL_SOURCE_DIR", pathlib.Path(__file__).resolve().parents[2]))
CONFORMANCE_DIR = SOURCE_DIR / "tests" / "conformance"


def read_manifest():
    """Scene name -> (SHA-256 of the raw pixels, SHA-256 of the print lines)."""
    entries = {}
    for line in (CONFORMANCE_DIR / "manifest.txt").read_text().splitlines():
        if line and not line.startswith("#"):
            name, pixels, prints = line.split()
            entries[name] = (pixels, prints)
    return entries


def scene_hashes(surface, prints):
    """The kit's two hashes: the pixel words little-endian, row 0 first, and
    the print lines each ended by a newline."""
    raw = np.ascontiguousarray(surface.pixels, dtype="<u4").tobytes()
    text = "".join(line + "\n" for line in prints).encode()
    return hashlib.sha256(raw).hexdigest(), hashlib.sha256(text).hexdigest()


@pytest.fixture(scope="session")
def manifest():
    return read_manifest()
