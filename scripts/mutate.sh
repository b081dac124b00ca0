#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The fast paths' mutation run: each deliberate fault below is applied to a
# scratch copy of the working tree, built with assertions on (Debug, -O1),
# and must make its named test fail. Not part of ./test.sh.
#
#   scripts/mutate.sh                 run every mutation, print the table
#   scripts/mutate.sh --update-doc    also write the table into docs/fast-paths.md
#   scripts/mutate.sh NAME...         run only the named mutations
#
# Exits non-zero when a mutation survives (its test passes) or no longer
# applies (the code it changes has moved: update the list).
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)"

update_doc=0
only=()
for arg in "$@"; do
  case "$arg" in
    --update-doc) update_doc=1 ;;
    -*) echo "mutate: unknown option '$arg'" >&2; exit 2 ;;
    *) only+=("$arg") ;;
  esac
done

# mutation NAME FILE OLD NEW PROGRAM FILTER: in FILE, OLD (found exactly once)
# becomes NEW; the GoogleTest PROGRAM run with --gtest_filter=FILTER must fail.
names=() files=() olds=() news=() programs=() filters=()
mutation() {
  names+=("$1") files+=("$2") olds+=("$3") news+=("$4") programs+=("$5") filters+=("$6")
}

fast=pendril_fast_loop_tests
unit=pendril_unit_tests
store=pendril_store_tests

mutation lane-limit drawing/src/line_plan.h \
  'Pen.Clip.Left <= numeric::MaxLaneColumns ?' 'Pen.Clip.Left <= numeric::MaxLaneColumns + 1 ?' \
  $fast '*LinesAtTheEdgesOfTheWidestLaneSurfaces*'
mutation far-line-gap drawing/src/line.cpp \
  'int64_t First = Step > 0 ? MajorLo - Major0 : Major0 - MajorHi;' \
  'int64_t First = (Step > 0 ? MajorLo - Major0 : Major0 - MajorHi) + PenReach + 1;' \
  $unit '*LinesLongerThanTheWalkDrawTheirVisiblePart*'
mutation memo-corner drawing/src/polygon_fill.cpp \
  '| Bit(Before) |' '|' \
  $fast '*RadialPolygonsNearAndFar*'
mutation memo-witness drawing/src/polygon_fill.cpp \
  'LaneBytesEqual(Extensions.Witness, Changed) | LaneBytesEqual(Extensions.Witness, Removed)' \
  'LaneBytesEqual(Extensions.Witness, Changed)' \
  $fast '*LatticePolygons*'
mutation changed-inside drawing/src/changed_rect.cpp \
  'Right <= C.Right && Top' 'Right <= C.Right + 1 && Top' \
  $unit '*ChangedRect.GrowsOnlyByWhatLiesOutsideIt*'
mutation first-end drawing/src/line_rows.h \
  'First[Row != Prev ? Row : Trash] = Column;' 'First[Row] = Column;' \
  $fast '*LongLinesOfEveryWidth*'
mutation empty-rows drawing/src/line_rows.h \
  'NoLo = int16_t(INT16_MAX - Width);' 'NoLo = int16_t(INT16_MAX - 2 * Width);' \
  $fast '*LinesAtTheEdgesOfTheWidestLaneSurfaces*'
mutation clamp-ends drawing/src/line_rows.h \
  '!ReachesColumns(B.X[0]) || !ReachesColumns(B.X[Count - 1])' '!ReachesColumns(B.X[0])' \
  $fast '*LinesAtTheEdgesOfTheWidestLaneSurfaces*'
mutation lead-start drawing/src/line_plan.h \
  'P.StartX == WalkX0 &&' 'true &&' \
  $fast '*StartsWhereTheWalkTakesPositionZeroAlong*'
mutation whole-start drawing/src/line_plan.h \
  'return Magnitude(V) <= numeric::ExactSingleWhole ?' 'return Magnitude(V) <= numeric::ExactSingleWhole + 1 ?' \
  $fast '*StartsAtTheLastExactSingle*'
mutation store-two-blocks drawing/src/run_store.h \
  'if (Count <= 2 * Width) {' 'if (Count <= 2 * Width + 8) {' \
  $store '*EveryAlignmentAndShortLengthStoresExactlyTheRun*'
mutation sixteen-mask drawing/src/run_store.h \
  'return uint16_t(0xFFFFu >> (16 - Count));' 'return uint16_t(0xFFFFu >> (17 - Count));' \
  $store '*TheBlockSchemeInItsPlainForm*'
mutation block-boundary drawing/src/run_store.h \
  '(reinterpret_cast<uintptr_t>(First) + Bytes) & ~(Bytes - 1)' '(reinterpret_cast<uintptr_t>(First) + Bytes) & ~(Bytes / 2 - 1)' \
  $store '*TheBlockSchemeInItsPlainForm*'
mutation solid-expansion drawing/src/line_pattern.cpp \
  'std::fill_n(FPatternSteps.begin(), Length, true);' 'std::fill_n(FPatternSteps.begin(), Length - 1, true);' \
  $unit '*ExpansionsOfEveryWidthAndPatternMatchTheLiteralForm*'
mutation whole-axis drawing/src/line_walk.h \
  'std::fabs(End) <= Exact;' 'std::fabs(End) <= Exact + 2;' \
  $fast '*LinesPastTheExactSinglesOnHugeSurfaces*'
mutation exact-singles drawing/src/line_plan.h \
  'return Near ? TVisibleSteps{1, N} : TVisibleSteps{1, 0};' 'return Near && N < 0 ? TVisibleSteps{1, N} : TVisibleSteps{1, 0};' \
  $fast '*LinesPastTheExactSinglesOnHugeSurfaces*'
mutation visible-steps drawing/src/line_plan.h \
  'const int64_t KLo = End >= Start ? Lo - 1 - Start : Start - Hi;' \
  'const int64_t KLo = End >= Start ? Lo + numeric::PenReach - 1 - Start : Start - Hi;' \
  $fast '*LinesOnSmallAndThinSurfaces*'
mutation crossing-steps drawing/src/line_plan.h \
  'const double Spare = double(N) * (M + 1.0) * 0x1p-22 + 2.0;' 'const double Spare = double(N) * (M + 1.0) * 0x1p-22 - 10.0;' \
  $fast '*LinesOnSmallAndThinSurfaces*'
mutation walked-rows drawing/src/numeric.h \
  'MaxWalkedRows = MaxWalkExtent + 1;' 'MaxWalkedRows = MaxWalkExtent;' \
  $fast '*TrianglesAtTheWalkedRowLimit*'
mutation crossing-64 drawing/src/polygon_fill.cpp \
  'Within(Most, numeric::Crossing64Bits)' 'Within(Most, numeric::Crossing64Bits + 1)' \
  $unit '*PolygonsOfThirtyTwoBitVertices*'
mutation crossing-slack drawing/src/exact_crossing.h \
  'return Num - Det > (Det >> numeric::CrossingSlackBits);' 'return Num - Det > (Det >> 26);' \
  $fast '*EdgesEndingJustShortOfAnotherEdge*'
mutation box-limit drawing/src/polygon_fill.cpp \
  'constexpr int BoxLimitBits = numeric::BoxDecideBits;' 'constexpr int BoxLimitBits = numeric::BoxDecideBits + 4;' \
  $fast '*EdgesEndingAUnitApartAroundTheBoxLimit*'
mutation ear-box drawing/src/vertex_lane_tests.inc \
  'R = I32::Splat(Right),' 'R = I32::Splat(Right - 1),' \
  $fast '*LineAndBoxBitsAtTheBoxBound*'
mutation ear-box-avx2 drawing/src/lanes.h \
  '_mm256_cmpgt_epi32(A.V, B.V)' '_mm256_cmpgt_epi32(A.V, _mm256_sub_epi32(B.V, _mm256_set1_epi32(1)))' \
  $fast '*LineAndBoxBitsAtTheBoxBound*'
mutation later-boxes drawing/src/vertex_lane_tests.inc \
  'for (int32_t K = (A + 1) & ~(I32::Lanes - 1);' 'for (int32_t K = (A + I32::Lanes) & ~(I32::Lanes - 1);' \
  $fast '*LineAndBoxBitsAtTheBoxBound*'
mutation edge-boxes drawing/src/vertex_lane_tests.inc \
  'R = I32::Splat(B.Right[At])' 'R = I32::Splat(B.Right[At] - 1)' \
  $fast '*LatticePolygons*'
mutation neighbour-pairs drawing/src/polygon_fill.cpp \
  'Later = LaterBoxesMeeting(Boxes, Count, A);' 'Later = LaterBoxesMeeting(Boxes, Count, A) & ~(uint64_t{2} << A);' \
  $fast '*LatticePolygons*'
mutation near-line drawing/src/lanes.h \
  '_mm256_cmp_pd(A.V, B.V, _CMP_LE_OQ)' '_mm256_cmp_pd(A.V, B.V, _CMP_LT_OQ)' \
  $fast '*LineAndBoxBitsAtTheBoxBound*'
mutation near-line-sse2 drawing/src/lanes.h \
  '_mm_cmple_pd(A.V, B.V)' '_mm_cmplt_pd(A.V, B.V)' \
  $fast '*LineAndBoxBitsAtTheBoxBound*'
mutation near-line-plain drawing/src/lanes.h \
  'return X <= Y;' 'return X < Y;' \
  $fast '*LineAndBoxBitsAtTheBoxBound*'
mutation union-lanes drawing/src/lanes.h \
  '{_mm_max_epi16(A.V, B.V)}' '{_mm_max_epi16(A.V, _mm_sub_epi16(B.V, _mm_set1_epi16(1)))}' \
  $fast '*UnionsOnEveryLaneSet*'
mutation triangle-shortcut drawing/src/polygon_fill.cpp \
  'if (FFillPolygons && !(A == B) && !(A == C) && !(B == C))' 'if (!(A == B) && !(A == C) && !(B == C))' \
  $fast '*OutlinesWithVerticesOnAndNearTheEdges*'
mutation outline-inside drawing/src/polygon_outline.cpp \
  'Points[K].X >= Clip.Right ||' 'Points[K].X > Clip.Right ||' \
  $fast '*OutlinesWithVerticesOnAndNearTheEdges*'
mutation no-gaps drawing/src/line_plan.h \
  'P.Gaps = L.Patterned &&' 'P.Gaps = false &&' \
  $fast '*LinesOnSmallAndThinSurfaces*'
mutation solid-byte drawing/src/line_plan.h \
  'L.Patterned && Pen.PatternByte != 0xFF;' 'L.Patterned && Pen.PatternByte != 0xFE;' \
  $fast '*LinesOnSmallAndThinSurfaces*'
mutation span-ends drawing/src/span_rows.h \
  'std::clamp(High, LeftMost - 1.0, RightMost)' 'std::clamp(High, LeftMost - 1.0, RightMost - 1.0)' \
  $fast '*TriangleSpansEndingAroundTheSurfaceEdges*'
mutation span-blocks drawing/src/run_store.h \
  'for (; P < Last; P += Width)' 'for (; P + Width < Last; P += Width)' \
  $fast '*TriangleSpanPaths*'
mutation span-two-blocks drawing/src/run_store.h \
  'if (Count <= 2 * Width) {' 'if (Count <= 2 * Width + 1) {' \
  $fast '*SpansAroundTheLongestTwoBlockRun*'
mutation within-columns drawing/src/triangle_fill.cpp \
  'High >= Clip.Right) return false;' 'High > Clip.Right) return false;' \
  $fast '*TriangleSpansEndingAroundTheSurfaceEdges*'
mutation within-rows drawing/src/triangle_fill.cpp \
  '(Rows + 8) * M <= numeric::SpanDriftBudget' '(Rows + 8) * M <= 64 * numeric::SpanDriftBudget' \
  $fast '*TallTrianglesAroundTheUnclampedRowLimit*'
mutation axis-exact drawing/src/line_axis.cpp \
  'Major0 <= Exact && MajorEnd >= -Exact && MajorEnd <= Exact;' 'Major0 <= Exact + 1 && MajorEnd >= -Exact && MajorEnd <= Exact + 1;' \
  $fast '*AxisLinesAtTheLastExactSingles*'
mutation axis-fold drawing/src/numeric.h \
  'int64_t PixelOfWhole(int64_t V) { return V < 0 ? V + 1 : V; }' 'int64_t PixelOfWhole(int64_t V) { return V; }' \
  $fast '*AxisLinesOnSmallAndThinSurfaces*'
mutation strip-batch drawing/src/line_strips.cpp \
  'if (Lo == Hi) {' 'if (true) {' \
  $fast '*LinesAcrossTheStripsOfVeryWideSurfaces*'
mutation strip-neighbour drawing/src/line_strips.cpp \
  'for (int64_t S = Lo; S <= Hi; ++S) {' 'for (int64_t S = Lo; S < Hi; ++S) {' \
  $fast '*LinesAcrossTheStripsOfVeryWideSurfaces*'
mutation skip-low drawing/src/single_steps.h \
  'High - 1 - Units : Units - (Low + 1);' 'High - 1 - Units : Units - Low;' \
  $fast '*ClosedRunsStopAUnitInsideTheBinade*'
mutation skip-high drawing/src/single_steps.h \
  'High - 1 - Units : Units - (Low + 1);' 'High + 1 - Units : Units - (Low + 1);' \
  $fast '*ClosedRunsStopAUnitInsideTheBinade*'
mutation skip-tie drawing/src/single_steps.h \
  'if (std::fabs(Rest) == 0.5) return 0;' 'if (std::fabs(Rest) > 0.5 && Rest != Rest) return 0;' \
  $fast '*SkipsMatchThePlainAdditions*'
mutation skip-wanted drawing/src/single_steps.h \
  'if (Wanted <= Room && Wanted * Per <= Room) return Wanted;' 'if (Wanted <= Room + Per && Wanted * Per <= Room + Per) return Wanted;' \
  $fast '*ClosedRunPixelsAtTheirLimits*'
mutation run-bounds drawing/src/shorter_axis_pixels.h \
  'Sink.Inside(std::min(First, Last), std::max(First, Last), Run.Steps)' 'Sink.Inside(First, Last, Run.Steps)' \
  $fast '*ClosedRunPixelsMatchThePlainAdditions*'
mutation run-last drawing/src/shorter_axis_pixels.h \
  'Last = Run.Pixel(Run.Steps);' 'Last = Run.Pixel(Run.Steps - 1);' \
  $fast '*OnePixelLinesAtTheEdgesOfTheirRuns*'
mutation run-along drawing/src/line.cpp \
  'Clip.Left <= AlongLo && AlongHi < Clip.Right &&' 'Clip.Left <= AlongLo && AlongHi <= Clip.Right + 8 &&' \
  $fast '*OnePixelLinesAtTheEdgesOfTheirRuns*'
mutation far-split drawing/src/triangle_fill.cpp \
  'std::clamp<int64_t>(int64_t(V1.Y) - V0.Y, 0, Skipped)' 'std::clamp<int64_t>(int64_t(V1.Y) - V0.Y + 1, 0, Skipped)' \
  $fast '*FarTrianglesWithTheMiddleVertexAboveTheSurface*'
mutation far-extension drawing/src/polygon_fill.cpp \
  'if (Cross.S > 1.0f && WithinUnit(Cross.U)) return K;' 'if (Cross.S >= 1.0f && WithinUnit(Cross.U)) return K;' \
  $unit '*FarExtensionsMeetingAtAQuotientThatRoundsToOne*'

selected() {
  [ ${#only[@]} -eq 0 ] && return 0
  local n
  for n in "${only[@]}"; do [ "$n" = "$1" ] && return 0; done
  return 1
}

scratch="$(mktemp -d /tmp/pendril-mutate.XXXXXX)"
trap 'rm -rf "$scratch"' EXIT
echo "mutate: scratch copy in $scratch"
mkdir -p "$scratch/src"
tar -C "$root" --exclude='./build*' --exclude='./.git' -cf - . | tar -C "$scratch/src" -xf -
cmake -S "$scratch/src" -B "$scratch/build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" \
  -DPENDRIL_BUILD_TESTS=ON -DPENDRIL_BUILD_TESTER=OFF -DPENDRIL_BUILD_RENDER=OFF -DPENDRIL_BUILD_CONFORMANCE=OFF \
  -DPENDRIL_BUILD_BENCH=OFF >"$scratch/configure.log"
jobs=$(( $(nproc) < 6 ? $(nproc) : 6 ))
cmake --build "$scratch/build" -j "$jobs" --target $fast $unit $store >"$scratch/build.log"

# Replaces OLD by NEW in FILE, OLD found exactly once; status 1 otherwise.
replace() {
  python3 - "$1" "$2" "$3" <<'EOF'
import sys
path, old, new = sys.argv[1:]
text = open(path).read()
if text.count(old) != 1:
    sys.exit(1)
open(path, "w").write(text.replace(old, new))
EOF
}

table="| Mutation | File | Test | Result |
|---|---|---|---|"
failures=0
for i in "${!names[@]}"; do
  selected "${names[$i]}" || continue
  file="$scratch/src/${files[$i]}"
  program="$scratch/build/tests/${programs[$i]}"
  result=""
  # The test must pass before the fault goes in.
  if ! ("$program" --gtest_filter="${filters[$i]}") >/dev/null 2>&1; then
    result="invalid: the test fails without the fault"
  else
    cp "$file" "$scratch/original"
    if ! replace "$file" "${olds[$i]}" "${news[$i]}"; then
      result="does not apply"
    elif ! cmake --build "$scratch/build" -j "$jobs" --target "${programs[$i]}" >"$scratch/mutant.log" 2>&1; then
      result="does not build"
    else
      # A subshell, so that an abort is reported by its status alone.
      status=0
      ("$program" --gtest_filter="${filters[$i]}"; exit $?) >/dev/null 2>&1 || status=$?
      case $status in
        0) result="SURVIVED" ;;
        134) result="caught (assertion)" ;;
        *) result="caught" ;;
      esac
    fi
    cp "$scratch/original" "$file"
    cmake --build "$scratch/build" -j "$jobs" --target "${programs[$i]}" >/dev/null 2>&1
  fi
  case "$result" in caught*) ;; *) failures=$((failures + 1)) ;; esac
  line="| ${names[$i]} | ${files[$i]} | ${programs[$i]} ${filters[$i]} | $result |"
  echo "$line"
  table+=$'\n'"$line"
done

if [ $update_doc -eq 1 ]; then
  doc="$root/docs/fast-paths.md"
  python3 - "$doc" "$table" "$(date -u +%Y-%m-%d)" "$(git -C "$root" rev-parse --short HEAD)" <<'EOF'
import sys
path, table, day, commit = sys.argv[1:]
text = open(path).read()
begin, end = "<!-- mutate.sh result begin -->", "<!-- mutate.sh result end -->"
head, rest = text.split(begin)
_, tail = rest.split(end)
body = f"\nLast run {day} at {commit} (plus the working tree's changes):\n\n{table}\n"
open(path, "w").write(head + begin + body + end + tail)
EOF
fi

if [ $failures -ne 0 ]; then
  echo "mutate: $failures mutation(s) not caught" >&2
  exit 1
fi
echo "mutate: every mutation caught"
