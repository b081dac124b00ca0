#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# pip install --no-build-isolation ./python, offline, into a fresh virtual
# environment that sees Debian's packages; then the installed module draws
# outside the source tree.
#   pip_install_check.sh PYTHON SOURCE_DIR WORK_DIR
set -euo pipefail
python=$1 source=$2 work=$3
rm -rf "$work"
"$python" -m venv --system-site-packages "$work/venv"
PENDRIL_CMAKE_BUILD_DIR="$work/cmake" "$work/venv/bin/python" -m pip install --no-build-isolation --no-index \
  --no-deps --quiet "$source/python"
cd "$work"
"$work/venv/bin/python" - <<'PY'
import pendril, pendril.testing
assert pendril.__file__.startswith(__import__("sys").prefix), pendril.__file__
s = pendril.Surface(8, 4)
s.clear(0xFFFFFF)
s.line(0, 1, 7, 1)
assert s.pixels[1].tolist() == [0] * 8 and s.pixels[0].tolist() == [0xFFFFFF] * 8
assert s.measure_text(0, 0, "H", font="serif")["missing"] == 0  # the built-in fonts came along
print("installed", pendril.__version__, "at", pendril.__file__)
PY
