# SPDX-License-Identifier: MIT
"""The fuzz loop of random_calls.py, briefly: only documented exceptions, no
crash (under the sanitizer build, no memory error either)."""

import os

import pytest

import random_calls

# Random polygons and scripts warn often; the warnings are tested in test_warnings.py.
pytestmark = pytest.mark.filterwarnings("ignore::pendril.DrawingWarning")


@pytest.mark.parametrize("seed", range(4))
def test_random_calls_raise_only_documented_exceptions(seed, tmp_path):
    random_calls.run(seed, int(os.environ.get("PENDRIL_FUZZ_CALLS", "1500")), tmp_path)
