#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what the benchmarks need and builds the given targets in Release
# in build-bench/. Used by run.sh and scaling.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh build bench

cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DPENDRIL_BUILD_BENCH=ON \
  -DPENDRIL_BUILD_TESTS=OFF -DPENDRIL_BUILD_TESTER=OFF -DPENDRIL_BUILD_RENDER=OFF >/dev/null
cmake --build build-bench -j "${JOBS:-$(( $(nproc) < 6 ? $(nproc) : 6 ))}" --target "$@"
