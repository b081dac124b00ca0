#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, builds, and starts the tester window. Without a
# display it says so and writes an offscreen screenshot of the window instead.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh build tester
# A build directory of its own: the tests' options in build/ stay as test.sh
# sets them, and no test framework is needed here.
cmake -S . -B build-run -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPENDRIL_BUILD_TESTS=OFF
cmake --build build-run -j "${JOBS:-$(nproc)}" --target pendril-tester pendril-tester-snapshot

# A platform named in QT_QPA_PLATFORM (other than offscreen) needs no display.
platform=${QT_QPA_PLATFORM:-}
if [ "$platform" = offscreen ] || { [ -z "$platform" ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; }; then
  shot="$PWD/build-run/tester-offscreen.png"
  echo "run.sh: no display (neither DISPLAY nor WAYLAND_DISPLAY is set), so the tester window cannot be shown."
  QT_QPA_PLATFORM=offscreen build-run/tester/pendril-tester-snapshot "$shot"
  echo "run.sh: wrote an offscreen screenshot of the tester window to $shot"
  exit 0
fi
exec build-run/tester/pendril-tester
