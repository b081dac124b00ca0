#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the fuzz targets with clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer (every report fatal) in build-fuzz, then runs each
# target for SECONDS on its seed corpus and regression inputs. New inputs go
# to build-fuzz/corpus/TARGET, findings to build-fuzz/findings/TARGET/.
# Prints each target's runs, coverage and findings, in fork mode too; exits
# non-zero when a target finds something: a crash, a sanitizer report, a
# leak, an out-of-memory input or a time-out. A finding, once fixed, goes to
# fuzz/regressions/TARGET/, which the tests replay.
#
# Usage: fuzz/run.sh [SECONDS] [TARGET...]     (default: 30 seconds, all targets)
#   FUZZ_FLAGS adds libFuzzer flags, e.g. FUZZ_FLAGS="-fork=2" for two processes.
set -uo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-30}
shift || true
targets=("$@")
build=build-fuzz

if [ ! -f "$build/build.ninja" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link" \
    -DPENDRIL_SANITIZE=ON -DPENDRIL_BUILD_FUZZ=ON \
    -DPENDRIL_BUILD_TESTS=OFF -DPENDRIL_BUILD_TESTER=OFF -DPENDRIL_BUILD_CONFORMANCE=OFF >/dev/null || exit 1
fi
cmake --build "$build" -j "${JOBS:-$(nproc)}" >"$build/build.log" || { tail -40 "$build/build.log"; exit 1; }

if [ ${#targets[@]} -eq 0 ]; then
  for exe in "$build"/fuzz/*_fuzzer; do
    name=$(basename "$exe"); targets+=("${name%_fuzzer}")
  done
fi

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:allocator_may_return_null=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}

# A line of libFuzzer's progress, in either mode: "#RUNS ... cov: N ...".
summary() {
  local log=$1 last runs cov
  last=$(grep -E '^#[0-9]+:?[[:space:]]' "$log" | grep ' cov: ' | tail -1 || true)
  runs=$(sed -E 's/^#([0-9]+).*/\1/' <<<"$last")
  cov=$(sed -E 's/.* cov: ([0-9]+).*/\1/' <<<"$last")
  echo "${runs:-0} runs, coverage ${cov:-?}"
}

status=0
for t in "${targets[@]}"; do
  mkdir -p "$build/corpus/$t" "$build/findings/$t"
  echo "== fuzzing $t for ${seconds}s"
  inputs=()
  for d in "fuzz/corpus/$t" "fuzz/regressions/$t"; do [ -d "$d" ] && inputs+=("$d"); done
  log="$build/findings/$t/last-run.log"
  start="$build/findings/$t/.run-started"
  touch "$start"
  # Out-of-memory inputs and time-outs are findings in every mode (fork
  # mode ignores both unless told).
  # shellcheck disable=SC2086
  "$build/fuzz/${t}_fuzzer" -max_total_time="$seconds" -timeout=2 -rss_limit_mb=2048 -max_len=4096 \
    -ignore_ooms=0 -ignore_timeouts=0 -ignore_crashes=0 \
    -print_final_stats=1 -artifact_prefix="$build/findings/$t/" ${FUZZ_FLAGS:-} \
    "$build/corpus/$t" "${inputs[@]}" >"$log" 2>&1
  fuzzer_status=$?
  mapfile -t found < <(find "$build/findings/$t" -maxdepth 1 -newer "$start" -type f \
                         \( -name 'crash-*' -o -name 'oom-*' -o -name 'timeout-*' -o -name 'leak-*' \) | sort)
  echo "$t: $(summary "$log"), ${#found[@]} finding(s), exit status $fuzzer_status"
  grep -E '^(==[0-9]+==ERROR|SUMMARY|INFO: log from the inner process)' "$log" | sort | uniq -c | head -20 || true
  if [ "$fuzzer_status" -ne 0 ] || [ ${#found[@]} -ne 0 ]; then
    status=1
    echo "fuzz: $t found something; see $build/findings/$t/ (once fixed, copy each input to fuzz/regressions/$t/, which the tests replay)"
    printf '  %s\n' "${found[@]}"
    tail -40 "$log"
  fi
done
exit $status
