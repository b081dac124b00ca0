#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, builds the normal and the sanitizer configuration,
# and runs every test in both. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh build tester test bench docs python  # python: the pytest suite (CTest python-tests)

jobs=$(nproc)

echo "== normal build"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPENDRIL_BUILD_TESTS=ON -DPENDRIL_BUILD_BENCH=ON
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

echo "== AddressSanitizer and UndefinedBehaviorSanitizer build"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" -DPENDRIL_SANITIZE=ON -DPENDRIL_BUILD_TESTS=ON
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j "$jobs"

echo "== web: the WebAssembly build, the npm package under Node and the playground in headless Chromium"
PENDRIL_RENDER="$PWD/build/render/pendril-render" web/test.sh

echo "== fuzzing smoke run: each fuzz target briefly, under libFuzzer and the sanitizers"
scripts/install-deps.sh fuzz
fuzz/run.sh 30

echo "== determinism matrix: the conformance kit with g++ and clang++, -O0 and -O3, fast-math flags, the portable 128-bit integer, and cross builds for aarch64, ppc64el, i686 (SSE2), armhf, riscv64 and s390x under qemu-user; x87 arithmetic must be refused"
scripts/install-deps.sh matrix
scripts/matrix.sh
