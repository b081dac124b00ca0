#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The determinism matrix: the conformance kit must pass, with the same
# committed hashes, in every cell: g++ and clang++, -O0 and -O3 (one with
# -march=native), a user's -ffast-math -ffp-contract=fast, the portable
# 128-bit integer forced on, and cross builds run under qemu-user: aarch64
# and ppc64el (both with fused multiply-add), i686 with SSE2 arithmetic,
# armhf, riscv64, and s390x, which is big-endian. The examples' PNG files
# must match docs/ byte for byte in every cell too. Each cell builds only the
# unit, the renderer and the kit runner, in build-matrix-CELL/. One more cell,
# i686 with x87 arithmetic, must be refused when it is configured. The wasm32
# cell builds the WebAssembly module (web/build.sh, in build-matrix-wasm32/)
# and runs the kit and the PNG comparison under Node (web/conformance.mjs).
#
#   scripts/matrix.sh [CELL|native|cross...]   (default: every cell)
#   native: the cells this machine runs itself; cross: the others.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)"

toolchain() { echo "-DCMAKE_TOOLCHAIN_FILE=$root/cmake/toolchains/$1.cmake"; }

# Sets args to the CMake arguments of one cell.
cell_args() {
  local gcc=(-DCMAKE_CXX_COMPILER=g++) clang=(-DCMAKE_CXX_COMPILER=clang++)
  local o0=(-DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-O0)
  local o3=(-DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE=-O3)
  # An including project's reckless flags: the unit's own sources must ignore them.
  local reckless="-DCMAKE_CXX_FLAGS=-march=native -ffast-math -ffp-contract=fast"
  case "$1" in
    gcc-O0)          args=("${gcc[@]}" "${o0[@]}") ;;
    gcc-O3-native)   args=("${gcc[@]}" "${o3[@]}" -DCMAKE_CXX_FLAGS=-march=native) ;;
    clang-O0)        args=("${clang[@]}" "${o0[@]}") ;;
    clang-O3)        args=("${clang[@]}" "${o3[@]}") ;;
    gcc-fast-math)   args=("${gcc[@]}" "${o3[@]}" "$reckless") ;;
    clang-fast-math) args=("${clang[@]}" "${o3[@]}" "$reckless") ;;
    portable-int128) args=("${gcc[@]}" "${o3[@]}" -DPENDRIL_PORTABLE_INT128=ON) ;;
    # 64-bit ARM and POWER have fused multiply-add: contraction would show here.
    aarch64-O3)      args=("$(toolchain aarch64)" "${o3[@]}" "-DCMAKE_CXX_FLAGS=-ffp-contract=fast") ;;
    ppc64el-O3)      args=("$(toolchain ppc64el)" "${o3[@]}" "-DCMAKE_CXX_FLAGS=-ffp-contract=fast") ;;
    # 32-bit targets: no __int128, 32-bit size_t and pointers.
    i686-sse2-O3)    args=("$(toolchain i686)" "${o3[@]}") ;;
    armhf-O3)        args=("$(toolchain armhf)" "${o3[@]}") ;;
    # Debian 12 has no riscv64 libpng: raw output only.
    riscv64-O3)      args=("$(toolchain riscv64)" "${o3[@]}" -DPENDRIL_RENDER_PNG=OFF) ;;
    # Big-endian: the raw output stays little-endian words.
    s390x-O3)        args=("$(toolchain s390x)" "${o3[@]}") ;;
    i686-x87)        args=("$(toolchain i686)" "${o3[@]}" -DCMAKE_CXX_FLAGS=-mfpmath=387) ;;
    *) echo "matrix: unknown cell '$1'" >&2; return 1 ;;
  esac
}

# A cell that must be refused: 32-bit x86 with x87 arithmetic, at configure
# time and with the message that says what to do.
check_refused() {
  local name=$1 build="$root/build-matrix-$1"
  shift
  echo "== matrix cell $name (must be refused)"
  rm -rf "$build"
  if cmake -S "$root" -B "$build" -G Ninja "$@" >"$build.configure.log" 2>&1; then
    echo "matrix: $name was configured, not refused" >&2
    return 1
  fi
  grep -q -- "-msse2 -mfpmath=sse" "$build.configure.log" || { cat "$build.configure.log"; return 1; }
}

native=(gcc-O0 gcc-O3-native clang-O0 clang-O3 gcc-fast-math clang-fast-math portable-int128)
cross=(aarch64-O3 ppc64el-O3 i686-sse2-O3 armhf-O3 riscv64-O3 s390x-O3 i686-x87 wasm32)
cells=()
for word in "$@"; do
  case "$word" in
    native) cells+=("${native[@]}") ;;
    cross) cells+=("${cross[@]}") ;;
    *) cells+=("$word") ;;
  esac
done
[ ${#cells[@]} -gt 0 ] || cells=("${native[@]}" "${cross[@]}")

failed=()
for cell in "${cells[@]}"; do
  if [ "$cell" = wasm32 ]; then
    echo "== matrix cell wasm32 (WebAssembly under Node)"
    { scripts/install-deps.sh web && web/build.sh "$root/build-matrix-wasm32" && node web/conformance.mjs; } ||
      failed+=("$cell")
    continue
  fi
  cell_args "$cell"
  if [ "$cell" = i686-x87 ]; then
    check_refused "$cell" "${args[@]}" || failed+=("$cell")
    continue
  fi
  echo "== matrix cell $cell"
  if ! tests/conformance/check.sh "$root/build-matrix-$cell" "${args[@]}" -DPENDRIL_CONFORMANCE_PNG_BYTES=ON; then
    failed+=("$cell")
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "matrix: the kit failed in: ${failed[*]}" >&2
  exit 1
fi
echo "matrix: all ${#cells[@]} cells passed: ${cells[*]}"
