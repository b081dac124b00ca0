#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The contributor's test command: installs the Debian packages that are
# missing (never a foreign architecture), builds the normal and the sanitizer
# configuration and runs every test in both, tests the WebAssembly build and
# its package in Node and Chromium, checks the conformance kit in the
# native cells of the determinism matrix, and fuzzes each target briefly.
# Exits non-zero on the first failure.
#
#   ./test.sh [--all] [STEP...]
#
#   --all     also the cross-architecture cells of the matrix (cross compilers
#             and qemu-user; adds foreign package architectures with
#             dpkg --add-architecture), and a longer fuzz run; CI runs this
#   STEP...   only these steps, in the order given (see --list)
#
#   JOBS=N          parallel jobs everywhere (default: every core)
#   FUZZ_SECONDS=S  seconds per fuzz target (default 10, with --all 30)
set -euo pipefail
cd "$(dirname "$0")"

export JOBS=${JOBS:-$(nproc)}

# The steps, in their order: NAME|what it does. A new step is one line here
# and one function step_NAME below.
steps=(
  "deps|install the missing Debian packages of the native steps"
  "normal|normal build, every test (GoogleTest, Python, tester, packaging)"
  "sanitize|AddressSanitizer and UndefinedBehaviorSanitizer build, every test"
  "web|the WebAssembly build, the npm package under Node and the playground in headless Chromium"
  "fuzz|each fuzz target briefly, under libFuzzer and the sanitizers"
  "matrix-native|the conformance kit with g++ and clang++, -O0 and -O3, fast-math flags, the portable 128-bit integer"
)
cross_steps=(
  "matrix-cross|the kit cross-built for aarch64, ppc64el, i686 (SSE2), armhf, riscv64 and s390x under qemu-user, x87 refused, and the WebAssembly cell under Node"
)

step_deps() {
  scripts/install-deps.sh build tester test bench docs python fuzz
}

step_normal() {
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPENDRIL_BUILD_TESTS=ON -DPENDRIL_BUILD_BENCH=ON
  cmake --build build -j "$JOBS"
  ctest --test-dir build --output-on-failure -j "$JOBS"
}

step_sanitize() {
  cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" -DPENDRIL_SANITIZE=ON \
    -DPENDRIL_BUILD_TESTS=ON
  cmake --build build-asan -j "$JOBS"
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    ctest --test-dir build-asan --output-on-failure -j "$JOBS"
}

step_web() {
  PENDRIL_RENDER="$PWD/build/render/pendril-render" web/test.sh
}

step_fuzz() {
  fuzz/run.sh "${FUZZ_SECONDS:-$fuzz_default}"
}

step_matrix-native() {
  scripts/matrix.sh native
}

step_matrix-cross() {
  scripts/install-deps.sh matrix
  scripts/matrix.sh cross
}

fuzz_default=10
chosen=()
for arg in "$@"; do
  case "$arg" in
    --all) steps+=("${cross_steps[@]}"); fuzz_default=30 ;;
    --list) printf '%s\n' "${steps[@]}" "${cross_steps[@]}" | sed 's/|/: /'; exit 0 ;;
    -h|--help) sed -n '3,/^set /p' "$0" | sed '$d; s/^# \{0,1\}//'; exit 0 ;;
    -*) echo "test.sh: unknown option '$arg' (see --help)" >&2; exit 2 ;;
    *) chosen+=("$arg") ;;
  esac
done
if [ ${#chosen[@]} -gt 0 ]; then
  all=("${steps[@]}" "${cross_steps[@]}")
  steps=()
  for name in "${chosen[@]}"; do
    found=
    for step in "${all[@]}"; do [ "${step%%|*}" = "$name" ] && found=$step; done
    [ -n "$found" ] || { echo "test.sh: unknown step '$name' (see --list)" >&2; exit 2; }
    steps+=("$found")
  done
fi

for step in "${steps[@]}"; do
  echo "== ${step%%|*}: ${step#*|}"
  started=$SECONDS
  "step_${step%%|*}"
  echo "== ${step%%|*}: passed in $((SECONDS - started)) s"
done
names=("${steps[@]%%|*}")
echo "test.sh: every step passed: ${names[*]}"
