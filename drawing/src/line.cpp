// SPDX-License-Identifier: MIT
// Line and plain-line walks: one position per step of the longer axis.
//
// The walk's steps and the functions that do them:
//   the steps, increments, visible steps,   PlanWalk (line_plan.h): WalkSteps,
//     gaps, the start stamp and the path      StepsInReach, PositionPath
//   the steps before the first visible one  SkipSteps (single_steps.h), in PlanWalk
//   a walk along an axis                    WalkAlongAxis (line_axis.cpp)
//   the positions of the visible steps      TPositionWalk (line_walk.h): Run,
//                                             RunBatches, RunDashes
//   one-pixel stamps                        WalkPixels, TPixelSink
//   wider stamps as row runs                WalkRuns: TLineRuns (line_runs.h),
//                                             TLineRows (line_rows.h)
//   row runs on very wide clip rectangles   WalkInStrips (line_strips.cpp)
//   position 0 on its own                   TPendril::Walk, once, as the plan says
//   lines beyond the 16-bit count           TPendril::WalkBeyondDataModel
#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "line_axis.h"
#include "line_plan.h"
#include "line_runs.h"
#include "line_strips.h"
#include "line_walk.h"
#include "numeric.h"
#include "pendril/pendril_unit.h"
#include "run_writer.h"
#include "shorter_axis_pixels.h"
#include "walk_steps.h"

namespace pendril {

using numeric::PixelRound;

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

// Pen width 1: the stamp is the pixel itself. The clip rectangle and the value
// are copies, which the pixel stores cannot change, so that they stay in
// registers.
struct TPixelSink {
    TRunWriter Out;

    void operator()(int64_t X, int64_t Y, bool Stamped) const
    {
        if (Stamped && Out.PixelVisible(X, Y)) Out.Row(Y)[X] = Out.Value;
    }
};

// The one-pixel walk whose longer axis (Axis 0 for x, 1 for y) counts
// whole numbers (TPositionWalk::WholeAxis), the shorter one's pixels from
// ShorterAxisPixels; the pattern read per step where it has gaps. The
// longer axis's pixels move one way too, so a run's first and last bound
// them.
template <int Axis, bool WithGaps>
struct TWholeAxisSink {
    const TRunWriter Out;  // a copy, as TPixelSink's
    int64_t Major;  // the position of the step before
    const int64_t Dir;
    const bool* const Pattern;
    const int Period;
    int P;  // the next step's place in the pattern

    bool Inside(int64_t Lo, int64_t Hi, int64_t Steps) const
    {
        const int64_t A = numeric::PixelOfWhole(Major + Dir), B = numeric::PixelOfWhole(Major + Steps * Dir);
        const int64_t AlongLo = std::min(A, B), AlongHi = std::max(A, B);
        const TRect& Clip = Out.Clip;
        return Axis == 0 ? Clip.Left <= AlongLo && AlongHi < Clip.Right && Clip.Top <= Lo && Hi < Clip.Bottom
                         : Clip.Top <= AlongLo && AlongHi < Clip.Bottom && Clip.Left <= Lo && Hi < Clip.Right;
    }
    template <bool Clipped>
    void Step(int64_t Across)
    {
        Major += Dir;
        const int64_t Along = numeric::PixelOfWhole(Major);
        const int64_t X = Axis == 0 ? Along : Across, Y = Axis == 0 ? Across : Along;
        bool Stamped = true;
        if constexpr (WithGaps) {
            Stamped = Pattern[P];
            if (++P == Period) P = 0;
        }
        if (Stamped && (!Clipped || Out.PixelVisible(X, Y))) Out.Row(Y)[X] = Out.Value;
    }
    void Unclipped(int64_t Across) { Step<false>(Across); }
    void operator()(int64_t Across) { Step<true>(Across); }
};

template <int Axis, bool WithGaps>
void PixelsAlongWholeAxis(const TPositionWalk& W, const TRunWriter& Out)
{
    TWholeAxisSink<Axis, WithGaps> Sink{Out,
                                        int64_t(Axis == 0 ? W.X : W.Y),
                                        (Axis == 0 ? W.XS : W.YS) > 0 ? 1 : -1,
                                        W.Steps,
                                        W.Length,
                                        WithGaps ? static_cast<int>(W.First % W.Length) : 0};
    float Minor = Axis == 0 ? W.Y : W.X;
    ShorterAxisPixels(Minor, Axis == 0 ? W.YS : W.XS, W.Last - W.First + 1, Sink);
}

// The one-pixel pen's walk (see docs/benchmarks.md on why it stays a
// function of its own).
[[gnu::noinline]] void WalkPixels(const TPositionWalk& Positions, bool Gaps, const TRunWriter& Out)
{
    switch (Positions.WholeAxis()) {
    case 0:
        Gaps ? PixelsAlongWholeAxis<0, true>(Positions, Out) : PixelsAlongWholeAxis<0, false>(Positions, Out);
        return;
    case 1:
        Gaps ? PixelsAlongWholeAxis<1, true>(Positions, Out) : PixelsAlongWholeAxis<1, false>(Positions, Out);
        return;
    default: break;
    }
    TPixelSink Sink{Out};
    if (Gaps)
        Positions.Run<true>(Sink);
    else
        Positions.Run<false>(Sink);
}

// A wider pen's walk into row runs, y moving down unless its increment is
// negative.
void WalkRuns(int Width, const TPositionWalk& Positions, bool Gaps, const TRunWriter& Out,
              const std::array<uint16_t, 16>& Mask)
{
    TAnyLineRuns Runs(Width, Out, Mask, Positions.YS < 0 ? -1 : 1);
    Positions.RunInto(Runs, Gaps);
}

}  // namespace

// The single-precision digital differential analyser. Position and increments
// are singles, each sum rounded to single when stored; a position becomes a
// pixel by the pixel rounding. The stamps all store FPenColor, so the pixels
// are the union of the stamps and may be written in any order: the plan
// names the path for the visible steps and whether position 0 is stamped
// on its own, after them.
void TPendril::Walk(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, bool Patterned, bool ExactStart)
{
    const TWalkPlan Plan = PlanWalk({X1, Y1, X2, Y2, Patterned, ExactStart},
                                    {FClipRect, FPenWidth, FLinePattern, FPatternSteps.data(), FPatternLength});
    const TRunWriter Out{FScan0, FScanStride, FClipRect, FPenColor};
    const TPositionWalk& W = Plan.Walk;
    switch (Plan.Path) {
    case TWalkPath::None: break;
    case TWalkPath::BeyondDataModel: WalkBeyondDataModel(X1, Y1, X2, Y2, Patterned); break;
    case TWalkPath::AlongAxis:
        WalkAlongAxis(Out, Plan.Set, X1, Y1, W.First, W.Last,
                      {FPenWidth, FPenMask, Plan.Gaps ? FPatternSteps.data() : nullptr, FPatternLength});
        break;
    case TWalkPath::Pixels: WalkPixels(W, Plan.Gaps, Out); break;
    case TWalkPath::Runs: WalkRuns(FPenWidth, W, Plan.Gaps, Out, FPenMask); break;
    case TWalkPath::Strips: WalkInStrips(FPenWidth, W, Plan.Gaps, Out, FPenMask, W.YS < 0 ? -1 : 1); break;
    }
    if (Plan.StampStart) StampCovered(Plan.StartX, Plan.StartY);
}

namespace {

// A line longer than the 16-bit count, as WalkBeyondDataModel walks it.
struct TFarLine {
    bool YMajor;
    int64_t N;
    int64_t Major0, Minor0;
    int64_t Step;  // +-1 on the longer axis
    double Slope;  // on the shorter axis, per step

    TFarLine(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2)
    {
        const int64_t DX = int64_t(X2) - X1, DY = int64_t(Y2) - Y1;
        YMajor = std::llabs(DY) > std::llabs(DX);
        N = YMajor ? std::llabs(DY) : std::llabs(DX);
        Major0 = YMajor ? Y1 : X1;
        Minor0 = YMajor ? X1 : Y1;
        Step = (YMajor ? DY : DX) > 0 ? 1 : -1;
        Slope = double(YMajor ? DX : DY) / double(N);
    }

    // The steps 0 .. N whose stamps can reach the clip rectangle, on both
    // axes; the two spare steps on the shorter one cover rounding. Empty
    // when First > Last.
    std::pair<int64_t, int64_t> StepsInReach(const TRect& Clip) const
    {
        using numeric::PenReach;
        const int64_t MajorLo = (YMajor ? Clip.Top : Clip.Left) - PenReach;
        const int64_t MajorHi = (YMajor ? Clip.Bottom : Clip.Right) + PenReach;
        const int64_t MinorLo = (YMajor ? Clip.Left : Clip.Top) - PenReach;
        const int64_t MinorHi = (YMajor ? Clip.Right : Clip.Bottom) + PenReach;
        int64_t First = Step > 0 ? MajorLo - Major0 : Major0 - MajorHi;
        int64_t Last = Step > 0 ? MajorHi - Major0 : Major0 - MajorLo;
        if (Slope == 0.0) {
            if (Minor0 < MinorLo || Minor0 > MinorHi) return {1, 0};
        } else {
            const auto StepAt = [&](int64_t Minor) {
                return std::clamp((double(Minor) - double(Minor0)) / Slope, -4.0, double(N) + 4.0);
            };
            double A = StepAt(MinorLo), B = StepAt(MinorHi);
            if (A > B) std::swap(A, B);
            First = std::max(First, static_cast<int64_t>(std::floor(A)) - 2);
            Last = std::min(Last, static_cast<int64_t>(std::ceil(B)) + 2);
        }
        return {std::max<int64_t>(First, 0), std::min(Last, N)};
    }
};

}  // namespace

// Lines longer than the 16-bit count: only the positions whose stamps can
// reach the clip rectangle are visited, so the work is bounded by the
// surface's size. Position j lies at Major0 + j on the longer axis and at the
// pixel rounding of Minor0 + j * Delta / N, formed afresh in double, on the
// shorter one: within one pixel of the exact line, with no drift. The pattern
// keeps the phase of the positions skipped.
void TPendril::WalkBeyondDataModel(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, bool Patterned)
{
    const TFarLine L(X1, Y1, X2, Y2);
    const auto [First, Last] = L.StepsInReach(FClipRect);
    const int64_t Period = FPatternLength;
    for (int64_t J = First; J <= Last; ++J) {
        if (Patterned && !FPatternSteps[static_cast<size_t>(J % Period)]) continue;
        const auto Along = static_cast<int32_t>(L.Major0 + J * L.Step);  // within the widened clip
        const int32_t Minor = PixelRound(double(L.Minor0) + double(J) * L.Slope);
        if (L.YMajor)
            StampCovered(Minor, Along);
        else
            StampCovered(Along, Minor);
    }
}

}  // namespace pendril
