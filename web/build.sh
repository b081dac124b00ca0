#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the WebAssembly module with Debian's emscripten into web/dist/
# (pendril-core.mjs and pendril-core.wasm), which pendril.js loads: the unit,
# the script engine and the PNG writer, compiled for the baseline (no
# processor-specific paths exist in WebAssembly, so none is chosen at run
# time). Offline: zlib and libpng come from Debian's sources
# (scripts/install-deps.sh web).
#
#   web/build.sh [BUILD-DIR]        (default build-wasm/ at the top)
set -euo pipefail
web="$(cd "$(dirname "$0")" && pwd)"
root="$(dirname "$web")"
build="${1:-$root/build-wasm}"
# emscripten's optimizer runs on Debian's own Node modules.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
jobs="${JOBS:-$(nproc)}"

JOBS=$jobs "$web/build-deps.sh" "$build/deps"
deps="$build/deps"
# The C++ library of this emscripten lacks a piece of C++20 the sources use
# (compat/std_compat.h). WebAssembly's 128-bit SIMD (Node 16.4, Chrome 91,
# Firefox 89, Safari 16.4 and later) lets the compiler store runs of pixels
# four at a time; its lanes compute exactly as the scalar operations do, and
# the conformance kit checks that every pixel stays. Link-time optimisation
# inlines the unit's calls across its files, which WebAssembly's exception
# handling otherwise routes through the loader: wide lines 2.2 times faster.
flags="-fexceptions -msimd128 -flto -include $web/compat/std_compat.h"
emcmake cmake -S "$root" -B "$build/cmake" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DPENDRIL_BUILD_TESTS=OFF -DPENDRIL_BUILD_TESTER=OFF -DPENDRIL_BUILD_PYTHON=OFF -DPENDRIL_BUILD_CONFORMANCE=OFF \
  -DPENDRIL_BUILD_BENCH=OFF -DPENDRIL_INSTALL=OFF -DPENDRIL_BUILD_APIDOCS=OFF -DPENDRIL_BUILD_FUZZ=OFF \
  -DPENDRIL_BUILD_RENDER=ON -DPENDRIL_BUILD_IMAGE=ON \
  -DPNG_LIBRARY="$deps/lib/libpng.a" -DPNG_PNG_INCLUDE_DIR="$deps/include" \
  -DZLIB_LIBRARY="$deps/lib/libz.a" -DZLIB_INCLUDE_DIR="$deps/include" \
  "-DCMAKE_CXX_FLAGS=$flags" -DCMAKE_EXE_LINKER_FLAGS=-flto >"$build/configure.log" 2>&1 || { cat "$build/configure.log"; exit 1; }
cmake --build "$build/cmake" -j "$jobs" --target pendril-wasm
mkdir -p "$web/dist"
cp "$build/cmake/web/pendril-core.mjs" "$build/cmake/web/pendril-core.wasm" "$web/dist/"
