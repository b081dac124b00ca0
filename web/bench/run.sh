#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# WebAssembly against native on the benchmark workloads: builds workload-times
# natively (Release, build-web-bench/) and with emscripten (build-wasm/), runs
# both in alternating rounds and prints, per workload, each build's median
# time per primitive and the median ratio with its spread over the rounds.
#
#   web/bench/run.sh [ROUNDS] [FILTER]     (default 5 rounds, every workload)
set -euo pipefail
web="$(cd "$(dirname "$0")/.." && pwd)"
root="$(dirname "$web")"
jobs="${JOBS:-$(nproc)}"
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}  # emscripten's optimizer
"$root/scripts/install-deps.sh" build web
cmake -S "$root" -B "$root/build-web-bench" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPENDRIL_BUILD_WEB_BENCH=ON \
  -DPENDRIL_BUILD_TESTS=OFF -DPENDRIL_BUILD_TESTER=OFF -DPENDRIL_BUILD_RENDER=OFF -DPENDRIL_BUILD_PYTHON=OFF \
  -DPENDRIL_BUILD_CONFORMANCE=OFF >/dev/null
cmake --build "$root/build-web-bench" -j "$jobs" --target workload-times
"$web/build.sh" "$root/build-wasm"
cmake "$root/build-wasm/cmake" -DPENDRIL_BUILD_WEB_BENCH=ON >/dev/null
cmake --build "$root/build-wasm/cmake" -j "$jobs" --target workload-times
exec node "$web/bench/rounds.mjs" "$root/build-web-bench/web/bench/workload-times" \
  "$root/build-wasm/cmake/web/bench/workload-times.cjs" "${1:-5}" "${2:-}"
