#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds pendril-bench in Release (build-bench/), runs every workload on every
# engine in one process, and prints a table of ratios per workload.
# Extra arguments go to the benchmark program (e.g. --benchmark_filter=lines).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh build bench

cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DPENDRIL_BUILD_BENCH=ON \
  -DPENDRIL_BUILD_TESTS=OFF -DPENDRIL_BUILD_TESTER=OFF -DPENDRIL_BUILD_RENDER=OFF >/dev/null
cmake --build build-bench -j "$(( $(nproc) < 6 ? $(nproc) : 6 ))" --target pendril-bench

out=build-bench/bench-results.csv
build-bench/bench/pendril-bench --benchmark_out="$out" --benchmark_out_format=csv "$@"

# Columns of the CSV rows: name, ..., error_occurred (9), ..., ns_per_primitive (11).
awk -F, '
  /^"/ {
    name = $1; gsub(/"/, "", name); split(name, part, "/")
    if ($9 != "") next
    if (!(part[1] in seen)) { seen[part[1]] = 1; order[++n] = part[1] }
    ns[part[1], part[2]] = $11
  }
  function ratio(a, b) { return (a != "" && b != "" && b > 0) ? sprintf("%.2f", a / b) : "-" }
  END {
    print ""
    print "| Workload | pendril ns/primitive | literal / pendril | cairo / pendril | pendril / limit |"
    print "|---|---:|---:|---:|---:|"
    for (i = 1; i <= n; ++i) {
      w = order[i]; p = ns[w, "pendril"]
      printf "| `%s` | %s | %s | %s | %s |\n", w, (p == "" ? "-" : sprintf("%.0f", p)),
        ratio(ns[w, "literal"], p), ratio(ns[w, "cairo"], p), ratio(p, ns[w, "limit"])
    }
    print ""
    print "literal / pendril and cairo / pendril: how many times faster the unit is;"
    print "pendril / limit: how many times as long as the bare pixel writes the unit takes."
  }' "$out"
