#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the fuzz targets with clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer (every report fatal) in build-fuzz, then runs each
# target for SECONDS on its seed corpus and regression inputs. New inputs go
# to build-fuzz/corpus/TARGET, findings to build-fuzz/findings/TARGET/.
# Exits non-zero when a target finds something.
#
# Usage: fuzz/run.sh [SECONDS] [TARGET...]     (default: 30 seconds, all targets)
#   FUZZ_FLAGS adds libFuzzer flags, e.g. FUZZ_FLAGS="-fork=2" for two processes.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-30}
shift || true
targets=("$@")
build=build-fuzz

if [ ! -f "$build/build.ninja" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link" \
    -DPENDRIL_SANITIZE=ON -DPENDRIL_BUILD_FUZZ=ON \
    -DPENDRIL_BUILD_TESTS=OFF -DPENDRIL_BUILD_TESTER=OFF -DPENDRIL_BUILD_CONFORMANCE=OFF >/dev/null
fi
cmake --build "$build" -j "${JOBS:-$(nproc)}" >"$build/build.log" || { tail -40 "$build/build.log"; exit 1; }

if [ ${#targets[@]} -eq 0 ]; then
  for exe in "$build"/fuzz/*_fuzzer; do
    name=$(basename "$exe"); targets+=("${name%_fuzzer}")
  done
fi

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:allocator_may_return_null=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}

status=0
for t in "${targets[@]}"; do
  mkdir -p "$build/corpus/$t" "$build/findings/$t"
  echo "== fuzzing $t for ${seconds}s"
  # shellcheck disable=SC2086
  inputs=()
  for d in "fuzz/corpus/$t" "fuzz/regressions/$t"; do [ -d "$d" ] && inputs+=("$d"); done
  "$build/fuzz/${t}_fuzzer" -max_total_time="$seconds" -timeout=2 -max_len=4096 \
    -print_final_stats=1 -artifact_prefix="$build/findings/$t/" ${FUZZ_FLAGS:-} \
    "$build/corpus/$t" "${inputs[@]}" \
    >"$build/findings/$t/last-run.log" 2>&1 || status=1
  grep -E '^(stat::number_of_executed_units|stat::average_exec_per_sec|==[0-9]+==ERROR|SUMMARY)' \
    "$build/findings/$t/last-run.log" || true
  [ $status -eq 0 ] || { echo "fuzz: $t found something; see $build/findings/$t/"; tail -40 "$build/findings/$t/last-run.log"; }
done
exit $status
