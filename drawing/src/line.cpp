// SPDX-License-Identifier: MIT
// Line and plain-line walks: one position per step of the longer axis.
#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "line_axis.h"
#include "line_runs.h"
#include "line_strips.h"
#include "line_walk.h"
#include "numeric.h"
#include "pendril/pendril_unit.h"
#include "run_writer.h"
#include "single_steps.h"
#include "walk_steps.h"

namespace pendril {

using numeric::PixelRound;
using numeric::ToSingle;

namespace {

using numeric::MaxWalkExtent;
using numeric::PenReach;

int64_t Magnitude(int64_t V)
{
    return V < 0 ? -V : V;
}

// The steps 1 .. N of a walk along the longer axis from Start to End whose
// stamps can reach the clip rectangle's range Lo .. Hi on that axis, with
// room to spare; empty when First > Last. While both ends lie within 2^24 of
// the origin every position on that axis is a whole number held exactly in
// single precision, so step k lies at Start + k * Dir, and its pixel is that
// number or (the pixel rounding of a negative whole number) one more.
struct TVisibleSteps {
    int64_t First;
    int64_t Last;
};

TVisibleSteps VisibleSteps(int64_t Start, int64_t End, int64_t N, int64_t Lo, int64_t Hi)
{
    constexpr int64_t Exact = numeric::ExactSingleWhole;
    if (Magnitude(Start) > Exact || Magnitude(End) > Exact) {
        // Beyond 2^24 a step of one can leave the sum where it is (or, once,
        // from an odd significand, move it by two): the positions move toward
        // End by at most N + 1 from the single nearest Start, which lies
        // within 128 of it below 2^31. All steps are walked when that range
        // comes near the clip rectangle, none otherwise.
        constexpr int64_t Slack = 256;
        const bool Near = std::min(Start, End) - Slack <= Hi && std::max(Start, End) + Slack >= Lo;
        return Near ? TVisibleSteps{1, N} : TVisibleSteps{1, 0};
    }
    // Step k is visible when its pixel, v or v + 1 with v = Start + k * Dir,
    // lies within Lo .. Hi: v within Lo - 1 .. Hi.
    const int64_t KLo = End >= Start ? Lo - 1 - Start : Start - Hi;
    const int64_t KHi = End >= Start ? Hi - Start : Start - Lo + 1;
    return {std::max<int64_t>(KLo, 1), std::min<int64_t>(KHi, N)};
}

// The steps 1 .. N whose position on the shorter axis can reach the clip
// rectangle's range Lo .. Hi there, with room to spare; Start and Step are the
// walk's stored single values, so step k lies on the line Start + k * Step,
// give or take one rounding per addition. Every position lies below 2 M + 2
// (M bounds the line's, and the drift stays far below M + 1), where half a
// unit in the last place is at most (M + 1) 2^-23: step k lies within
// k (M + 1) 2^-23 of the line, its pixel within 1.5 of the position.
TVisibleSteps CrossingSteps(float Start, float Step, int64_t N, int64_t Lo, int64_t Hi)
{
    const double S0 = Start, S1 = S0 + double(N) * Step;
    const double Low = std::min(S0, S1), High = std::max(S0, S1);
    const double M = std::max(-Low, High) + 1.0;
    const double Spare = double(N) * (M + 1.0) * 0x1p-22 + 2.0;
    if (Lo <= Low - Spare && High + Spare <= Hi) return {1, N};  // the whole line within reach
    if (High + Spare < Lo || Hi < Low - Spare) return {1, 0};
    double A = std::clamp((double(Lo) - Spare - S0) / Step, -2.0, double(N) + 2.0);
    double B = std::clamp((double(Hi) + Spare - S0) / Step, -2.0, double(N) + 2.0);
    if (A > B) std::swap(A, B);
    return {std::max<int64_t>(static_cast<int64_t>(std::floor(A)) - 1, 1),
            std::min<int64_t>(static_cast<int64_t>(std::ceil(B)) + 1, N)};
}

// The pixel rounding of an end point's coordinate V, held as the single
// Stored: within 2^24 the single is V itself, and the rounding of a whole
// number is the number, or one more below zero.
int32_t PixelOfEnd(int32_t V, float Stored)
{
    return Magnitude(V) <= numeric::ExactSingleWhole ? int32_t(numeric::PixelOfWhole(V)) : PixelRound(Stored);
}

}  // namespace

void TPendril::Line(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2)
{
    GrowChangedByLine(X1, Y1, X2, Y2);  // the heads grow it through FillPolygon
    const int64_t DX = int64_t(X2) - X1;
    const int64_t DY = int64_t(Y2) - Y1;
    if (DX == 0 && DY == 0) {
        Dot(X1, Y1);  // no pattern, no heads
        return;
    }
    TArrowHeads Heads = DecideArrowHeads(DX, DY);
    SetDrawRect(X1, Y1, X2, Y2, static_cast<uint8_t>(FPenWidth / 2 + 2 + ArrowAllowance(Heads)));
    PlaceArrowHeads(Heads, X1, Y1, X2, Y2);
    Walk(X1, Y1, X2, Y2, /*Patterned=*/true, /*ExactStart=*/true);
    DrawArrowHeads(Heads);
}

namespace {

// The one-pixel pen's walk, kept out of Walk: inlined there, among the run
// sinks' loops, its increments and row base were spilled to the stack and
// reloaded on every step.
[[gnu::noinline]] void WalkPixels(const TPositionWalk& Positions, bool Gaps, const TRunWriter& Out)
{
    TPixelSink Sink{Out};
    if (Gaps)
        Positions.Run<true>(Sink);
    else
        Positions.Run<false>(Sink);
}

}  // namespace

// The single-precision digital differential analyser. Position and increments
// are singles, each sum rounded to single when stored; a position becomes a
// pixel by the pixel rounding. N + 1 positions; position j uses pattern step
// j mod FPatternLength.
//
// The stamps all store FPenColor, so the pixels are the union of the stamps
// and may be written in any order: position 0 is stamped on its own (its exact
// start can lie out of the walk's monotone order) unless it joins the row
// runs of positions 1 .. N, and the visible ones of these are drawn in closed
// form along an axis (line_axis.h) or generated by TPositionWalk into one
// sink chosen per line (line_walk.h):
// one-pixel stores, or TLineRuns, which writes each row's union of pen runs
// once (in strips, line_strips.h, on clip rectangles wider than its lanes).
void TPendril::Walk(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, bool Patterned, bool ExactStart)
{
    const int64_t IDX = int64_t(X2) - X1;
    const int64_t IDY = int64_t(Y2) - Y1;
    if (std::max(Magnitude(IDX), Magnitude(IDY)) > MaxWalkExtent) {
        WalkBeyondDataModel(X1, Y1, X2, Y2, Patterned);
        return;
    }
    const TWalkSteps Set = WalkSteps(IDX, IDY);
    const bool YMajor = Set.YMajor;
    const int32_t N = Set.N;
    const float XS = Set.XS;
    const float YS = Set.YS;

    float X = ToSingle(double(X1));
    float Y = ToSingle(double(Y1));
    const bool StartStamped = !Patterned || FPatternSteps[0];
    // Position 0 as the walk rounds it.
    const int32_t WalkX0 = PixelOfEnd(X1, X);
    const int32_t WalkY0 = PixelOfEnd(Y1, Y);
    const int32_t StartX = ExactStart ? X1 : WalkX0;
    const int32_t StartY = ExactStart ? Y1 : WalkY0;
    // Position 0 on its own, at every way out but the one that takes it
    // along with the row runs.
    const auto StampStart = [&] {
        if (StartStamped) StampPen(StartX, StartY);
    };
    if (N == 0 || FClipRect.Left >= FClipRect.Right || FClipRect.Top >= FClipRect.Bottom) return StampStart();

    // Only the steps whose stamps can reach the surface are stamped (on both
    // axes for wider pens), so a walk costs one pair of additions per step
    // before them and nothing after.
    const TVisibleSteps Along =
        YMajor ? VisibleSteps(Y1, Y2, N, FClipRect.Top - PenReach, FClipRect.Bottom + PenReach)
               : VisibleSteps(X1, X2, N, FClipRect.Left - PenReach, FClipRect.Right + PenReach);
    if (Along.First > Along.Last) return StampStart();
    // For the one-pixel pen, and for a few steps, the clip test per position
    // costs less than finding the steps that cross the surface on the shorter
    // axis.
    const TVisibleSteps Across =
        FPenWidth == 1 || Along.Last - Along.First < 64 ? Along
        : YMajor ? CrossingSteps(X, XS, N, FClipRect.Left - PenReach, FClipRect.Right + PenReach)
                 : CrossingSteps(Y, YS, N, FClipRect.Top - PenReach, FClipRect.Bottom + PenReach);
    const TVisibleSteps Steps{std::max(Along.First, Across.First), std::min(Along.Last, Across.Last)};
    if (Steps.First > Steps.Last) return StampStart();
    // A pattern without gaps stamps every position, like no pattern. The
    // steps are the expansion of FLinePattern, one group per bit with the
    // bit itself at its centre: they hold a gap exactly when a bit is clear.
    const bool Gaps = Patterned && FLinePattern != 0xFF;
    assert(Gaps == (Patterned && PatternHasGaps(FPatternSteps.data(), FPatternLength)));
    if ((YMajor ? XS : YS) == 0.0f &&  // along an axis
        WalkAlongAxis({FScan0, FScanStride, FClipRect, FPenColor}, Set, X1, Y1, Steps.First, Steps.Last,
                      {FPenWidth, FPenMask, Gaps ? FPatternSteps.data() : nullptr, FPatternLength}))
        return StampStart();
    // The steps before the first visible one, each position exactly as the
    // additions leave it, skipped a run at a time (single_steps.h).
    SkipSteps(X, XS, Y, YS, Steps.First - 1);

    // Position 0 joins the runs of a wider pen when it lies where the walk
    // itself puts it, just before step 1: then it is in the walk's order.
    const bool Lead =
        FPenWidth > 1 && StartStamped && !Gaps && Steps.First == 1 && StartX == WalkX0 && StartY == WalkY0;
    const TPositionWalk Positions{
        X, Y, XS, YS, Steps.First, Steps.Last, FPatternSteps.data(), FPatternLength, Lead};
    const TRunWriter Out{FScan0, FScanStride, FClipRect, FPenColor};
    if (FPenWidth == 1) {
        WalkPixels(Positions, Gaps, Out);
        return StampStart();
    }
    const int RowDir = YS < 0 ? -1 : 1;  // y never moves against it
    if (!LineRunsFit(FClipRect)) {
        WalkInStrips(FPenWidth, Positions, Gaps, Out, FPenMask, RowDir);
        if (!Lead) StampStart();
        return;
    }
    ForWidePen(FPenWidth, [&]<int Width>() {
        TLineRuns<Width> Runs(Out, FPenMask, RowDir);
        Positions.RunInto(Runs, Gaps);
    });
    if (!Lead) StampStart();
}

// Lines longer than the 16-bit count: only the positions whose stamps can
// reach the clip rectangle are visited, so the work is bounded by the
// surface's size. Position j lies at Major0 + j on the longer axis and at the
// pixel rounding of Minor0 + j * Delta / N, formed afresh in double, on the
// shorter one: within one pixel of the exact line, with no drift. The pattern
// keeps the phase of the positions skipped.
void TPendril::WalkBeyondDataModel(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, bool Patterned)
{
    if (FClipRect.Left >= FClipRect.Right || FClipRect.Top >= FClipRect.Bottom) return;
    const int64_t DX = int64_t(X2) - X1;
    const int64_t DY = int64_t(Y2) - Y1;
    const bool YMajor = Magnitude(DY) > Magnitude(DX);
    const int64_t N = YMajor ? Magnitude(DY) : Magnitude(DX);
    const int64_t Major0 = YMajor ? Y1 : X1;
    const int64_t Minor0 = YMajor ? X1 : Y1;
    const int64_t Step = (YMajor ? DY : DX) > 0 ? 1 : -1;
    const double Slope = double(YMajor ? DX : DY) / double(N);
    const int64_t MajorLo = (YMajor ? FClipRect.Top : FClipRect.Left) - PenReach;
    const int64_t MajorHi = (YMajor ? FClipRect.Bottom : FClipRect.Right) + PenReach;
    const int64_t MinorLo = (YMajor ? FClipRect.Left : FClipRect.Top) - PenReach;
    const int64_t MinorHi = (YMajor ? FClipRect.Right : FClipRect.Bottom) + PenReach;

    // Steps whose major coordinate lies within the widened clip rectangle.
    int64_t First = Step > 0 ? MajorLo - Major0 : Major0 - MajorHi;
    int64_t Last = Step > 0 ? MajorHi - Major0 : Major0 - MajorLo;
    // Steps whose minor coordinate does; the two spare steps cover rounding.
    if (Slope == 0.0) {
        if (Minor0 < MinorLo || Minor0 > MinorHi) return;
    } else {
        const auto StepAt = [&](int64_t Minor) {
            const double J = (double(Minor) - double(Minor0)) / Slope;
            return std::clamp(J, -4.0, double(N) + 4.0);
        };
        double A = StepAt(MinorLo);
        double B = StepAt(MinorHi);
        if (A > B) std::swap(A, B);
        First = std::max(First, static_cast<int64_t>(std::floor(A)) - 2);
        Last = std::min(Last, static_cast<int64_t>(std::ceil(B)) + 2);
    }
    First = std::max<int64_t>(First, 0);
    Last = std::min(Last, N);

    const int64_t Period = FPatternLength;
    for (int64_t J = First; J <= Last; ++J) {
        if (Patterned && !FPatternSteps[static_cast<size_t>(J % Period)]) continue;
        const int64_t Major = Major0 + J * Step;
        const int32_t Minor = PixelRound(double(Minor0) + double(J) * Slope);
        const int32_t Along = static_cast<int32_t>(Major);  // within the widened clip
        if (YMajor)
            StampPen(Minor, Along);
        else
            StampPen(Along, Minor);
    }
}

}  // namespace pendril
