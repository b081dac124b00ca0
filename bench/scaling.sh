#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds pendril-scaling in Release (build-bench/) and prints the unit's cost
# against line length, star vertex count, a hard ear search and the surface
# width under a wide pen's line (the median of five repetitions), with the
# growth exponent between neighbouring sizes (log cost ratio / log size
# ratio), under the machine's lines (CPU, cores used, compiler, date).
# Extra arguments go to the benchmark program.
set -euo pipefail
cd "$(dirname "$0")/.."
bench/build_release.sh pendril-scaling

out=build-bench/scaling-results.csv
build-bench/bench/pendril-scaling --machine
build-bench/bench/pendril-scaling --benchmark_min_time=0.1 --benchmark_repetitions=5 \
  --benchmark_report_aggregates_only=true --benchmark_out="$out" --benchmark_out_format=csv "$@" >/dev/null

# Columns: name (1), ..., ns_per_pixel_or_vertex (11), ns_per_primitive (12).
awk -F, '
  /^"/ {
    name = $1; gsub(/"/, "", name)
    if (name !~ /_median$/) next
    sub(/_median$/, "", name)
    n = split(name, part, "/"); split(part[n], size, ":")
    series = part[1]; for (i = 2; i < n; ++i) series = series "/" part[i]
    if (series != last) { printf "\n| %s | ns per primitive | ns per pixel or vertex | growth exponent |\n|---:|---:|---:|---:|\n", series; prev = 0 }
    growth = prev > 0 ? sprintf("%.2f", log($12 / prev) / log(size[2] / prevsize)) : "-"
    printf "| %s | %.0f | %.3f | %s |\n", size[2], $12, $11, growth
    last = series; prev = $12; prevsize = size[2]
  }' "$out"
