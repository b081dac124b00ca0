#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds pendril-bench in Release (build-bench/), runs every workload on every
# engine in interleaved rounds in one process (5 rounds unless --rounds=N is
# given), and prints per workload the unit's median time and each ratio as
# the median over the rounds with its spread (lowest..highest round), each
# ratio taken within one round. Then the pixels each engine changes.
# The report opens with the machine it was measured on (CPU, cores used,
# compiler, date, commit, each engine's vector forms), also kept beside the
# CSV in build-bench/bench-machine.md.
# --pin=CPU runs the benchmark program on that CPU alone (taskset; the build
# is not pinned). Extra arguments go to the benchmark program (e.g.
# --benchmark_filter=lines).
set -euo pipefail
cd "$(dirname "$0")/.."
pin=()
args=()
for arg in "$@"; do
  case "$arg" in
    --pin=*) pin=(taskset -c "${arg#--pin=}") ;;
    *) args+=("$arg") ;;
  esac
done
bench/build_release.sh pendril-bench

out=build-bench/bench-results.csv
machine=build-bench/bench-machine.md
{
  "${pin[@]}" build-bench/bench/pendril-bench --machine | sed '/^$/d'
  commit=$(git rev-parse --short HEAD 2>/dev/null || echo "not recorded")
  git diff --quiet HEAD -- . ':(exclude)docs' ':(exclude)*.md' 2>/dev/null ||
    commit="$commit with uncommitted changes to the code"
  echo "- commit: $commit"
} >"$machine"
log=build-bench/bench-stderr.txt
"${pin[@]}" build-bench/bench/pendril-bench --benchmark_min_time=0.2 --benchmark_out="$out" \
  --benchmark_out_format=csv "${args[@]}" 2> >(tee "$log" >&2)
wait  # for tee
# The limit's store loop kept per workload, as the program named it.
sed -n 's/^\(.*\): limit store loop: \(.*\)$/`\1` \2/p' "$log" | paste -sd ';' - | sed 's/;/; /g; s/^/- limit loop kept: /' >>"$machine"
echo
cat "$machine"

# Columns of the CSV rows: name, ..., error_occurred (9), ..., ns_per_primitive (11).
awk -F, '
  /^"/ {
    name = $1; gsub(/"/, "", name); split(name, part, "/")
    if ($9 != "") next
    w = part[1]; e = part[2]; r = part[3]
    if (!(w in seen)) { seen[w] = 1; order[++n] = w }
    if (!((w, r) in hasround)) { hasround[w, r] = 1; rounds[w] = rounds[w] " " r }
    ns[w, e, r] = $11
  }
  # Median and spread of the values in list v[1..k], as "m (lo..hi)".
  function summary(v, k,    i, j, t, m) {
    if (k == 0) return "-"
    for (i = 2; i <= k; ++i) for (j = i; j > 1 && v[j - 1] > v[j]; --j) { t = v[j]; v[j] = v[j - 1]; v[j - 1] = t }
    m = (k % 2) ? v[(k + 1) / 2] : (v[k / 2] + v[k / 2 + 1]) / 2
    return sprintf(m >= 100 ? "%.0f (%.0f..%.0f)" : "%.2f (%.2f..%.2f)", m, v[1], v[k])
  }
  # The ratio a / b of two engines, per round.
  function ratios(w, a, b,    list, k, i, r, v) {
    k = split(rounds[w], list, " "); delete v; n2 = 0
    for (i = 1; i <= k; ++i) {
      r = list[i]
      if ((w, a, r) in ns && (w, b, r) in ns && ns[w, b, r] > 0) v[++n2] = ns[w, a, r] / ns[w, b, r]
    }
    return summary(v, n2)
  }
  function times(w, a,    list, k, i, v) {
    k = split(rounds[w], list, " "); delete v; n2 = 0
    for (i = 1; i <= k; ++i) if ((w, a, list[i]) in ns) v[++n2] = ns[w, a, list[i]]
    return summary(v, n2)
  }
  END {
    print ""
    print "| Workload | pendril ns/primitive | literal / pendril | cairo / pendril | pendril / limit |"
    print "|---|---:|---:|---:|---:|"
    for (i = 1; i <= n; ++i) {
      w = order[i]
      printf "| `%s` | %s | %s | %s | %s |\n", w, times(w, "pendril"), ratios(w, "literal", "pendril"),
        ratios(w, "cairo", "pendril"), ratios(w, "pendril", "limit")
    }
    print ""
    print "Medians over the rounds, lowest..highest round in brackets; each ratio within one round."
    print "literal / pendril and cairo / pendril: how many times faster the unit is;"
    print "pendril / limit: how many times as long as the bare pixel writes the unit takes."
  }' "$out"

echo
build-bench/bench/pendril-bench --pixel-counts 2>/dev/null || echo "(no pixel counts: built without Cairo)"
