#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks that this machine and compiler draw the same pixels as everyone else:
# builds the drawing unit, pendril-render and the conformance runner (nothing
# else, no GoogleTest or Qt) and renders every scene of the kit against the
# committed SHA-256 manifest.
#
#   tests/conformance/check.sh [BUILD-DIR] [CMAKE-ARGS...]
#
# The compiler and flags are yours: CXX=clang++ CXXFLAGS="-O3 -march=native"
# tests/conformance/check.sh (use a new BUILD-DIR for another compiler).
# Exits non-zero when any scene differs, and says where the expected, actual
# and diff pictures of each difference are.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${1:-$root/build-conformance}"
[ $# -gt 0 ] && shift
jobs="${JOBS:-$(nproc)}"
flags=()
[ -n "${CXXFLAGS:-}" ] && flags=("-DCMAKE_CXX_FLAGS=$CXXFLAGS")  # also into an existing build folder

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" \
  -DPENDRIL_BUILD_TESTS=OFF -DPENDRIL_BUILD_TESTER=OFF -DPENDRIL_BUILD_BENCH=OFF \
  -DPENDRIL_BUILD_RENDER=ON -DPENDRIL_BUILD_CONFORMANCE=ON "${flags[@]}" "$@" >"$build.configure.log" 2>&1 \
  || { cat "$build.configure.log"; exit 1; }
cmake --build "$build" -j "$jobs" --target pendril-render pendril-conformance conformance_kit_test
ctest --test-dir "$build" --output-on-failure -j "$jobs" -R '^conformance'
