// SPDX-License-Identifier: MIT
// The plan of one line walk, decided before a pixel is written: which path
// draws it, which steps are visible, whether the pattern has gaps, and
// whether and where position 0 is stamped on its own. PlanWalk reads only its
// arguments, so every decision can be tested without a surface.
#pragma once

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <utility>

#include "line_axis.h"
#include "line_walk.h"
#include "numeric.h"
#include "pendril/types.h"
#include "single_steps.h"
#include "walk_steps.h"

namespace pendril {

// The line as the caller passes it, and how its walk treats position 0.
struct TWalkLine {
    int32_t X1, Y1, X2, Y2;
    bool Patterned;   // consult the pattern; otherwise every position is stamped
    bool ExactStart;  // position 0 at (X1, Y1) itself rather than its pixel rounding
};

// The settings a walk reads.
struct TWalkPen {
    TRect Clip;
    int Width;             // 1 to 15
    uint8_t PatternByte;   // 0xFF: no gaps
    const bool* Steps;     // the expanded pattern
    int Length;            // its period
};

enum class TWalkPath : uint8_t {
    None,             // no step is visible: at most the start stamp
    BeyondDataModel,  // longer extent above MaxWalkExtent (stamps position 0 itself)
    AlongAxis,        // in closed form (line_axis.h)
    Pixels,           // one-pixel pen, position by position
    Runs,             // row runs (line_runs.h)
    Strips,           // row runs in strips (line_strips.h)
};

struct TWalkPlan {
    TWalkPath Path = TWalkPath::None;
    TWalkSteps Set{};
    // Stamp position 0 on its own, at (StartX, StartY), after the path.
    bool StampStart = false;
    int32_t StartX = 0, StartY = 0;
    bool Gaps = false;
    // The visible steps, the position of the one before the first, and
    // (Walk.Lead) whether position 0 goes along with the row runs.
    TPositionWalk Walk{};
};

namespace plan {

inline int64_t Magnitude(int64_t V) { return V < 0 ? -V : V; }

// Steps First .. Last of 1 .. N; empty when First > Last.
struct TVisibleSteps {
    int64_t First;
    int64_t Last;
};

// The steps 1 .. N of a walk along the longer axis from Start to End whose
// stamps can reach the clip rectangle's range Lo .. Hi on that axis, with
// room to spare. While both ends lie within 2^24 of the origin every
// position on that axis is a whole number held exactly in single precision,
// so step k lies at Start + k * Dir, and its pixel is that number or (the
// pixel rounding of a negative whole number) one more.
inline TVisibleSteps VisibleSteps(int64_t Start, int64_t End, int64_t N, int64_t Lo, int64_t Hi)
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
inline TVisibleSteps CrossingSteps(float Start, float Step, int64_t N, int64_t Lo, int64_t Hi)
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
inline int32_t PixelOfEnd(int32_t V, float Stored)
{
    return Magnitude(V) <= numeric::ExactSingleWhole ? int32_t(numeric::PixelOfWhole(V))
                                                     : numeric::PixelRound(Stored);
}

// The visible steps on both axes: along the longer one exactly, and across
// on the shorter one for wider pens over at least 64 steps (for the
// one-pixel pen, and for a few steps, the clip test per position costs less).
inline TVisibleSteps StepsInReach(const TWalkLine& L, const TWalkSteps& Set, const TWalkPen& Pen)
{
    using numeric::PenReach;
    const TRect& C = Pen.Clip;
    const TVisibleSteps Along =
        Set.YMajor ? VisibleSteps(L.Y1, L.Y2, Set.N, C.Top - PenReach, C.Bottom + PenReach)
                   : VisibleSteps(L.X1, L.X2, Set.N, C.Left - PenReach, C.Right + PenReach);
    if (Along.First > Along.Last || Pen.Width == 1 || Along.Last - Along.First < 64) return Along;
    const float X = numeric::ToSingle(double(L.X1)), Y = numeric::ToSingle(double(L.Y1));
    const TVisibleSteps Across = Set.YMajor
                                     ? CrossingSteps(X, Set.XS, Set.N, C.Left - PenReach, C.Right + PenReach)
                                     : CrossingSteps(Y, Set.YS, Set.N, C.Top - PenReach, C.Bottom + PenReach);
    return {std::max(Along.First, Across.First), std::min(Along.Last, Across.Last)};
}

// The path of a walk with visible steps that does not run along an axis:
// the row runs serve clip rectangles whose columns, with a pen's reach on
// either side, fit their 16-bit lanes.
inline TWalkPath PositionPath(const TWalkPen& Pen)
{
    if (Pen.Width == 1) return TWalkPath::Pixels;
    return int64_t(Pen.Clip.Right) - Pen.Clip.Left <= numeric::MaxLaneColumns ? TWalkPath::Runs
                                                                                : TWalkPath::Strips;
}

}  // namespace plan

// Every decision of one walk. Position j of the N + 1 uses pattern step
// j mod Pen.Length; position 0 is stamped on its own (its exact start can lie
// out of the walk's monotone order) unless the row runs take it along: for a
// wider pen without gaps whose first visible step is 1 and whose start lies
// where the walk itself rounds position 0.
inline TWalkPlan PlanWalk(const TWalkLine& L, const TWalkPen& Pen)
{
    TWalkPlan P;
    const int64_t IDX = int64_t(L.X2) - L.X1, IDY = int64_t(L.Y2) - L.Y1;
    if (std::max(plan::Magnitude(IDX), plan::Magnitude(IDY)) > numeric::MaxWalkExtent) {
        if (Pen.Clip.Left < Pen.Clip.Right && Pen.Clip.Top < Pen.Clip.Bottom) P.Path = TWalkPath::BeyondDataModel;
        return P;
    }
    P.Set = WalkSteps(IDX, IDY);
    float X = numeric::ToSingle(double(L.X1)), Y = numeric::ToSingle(double(L.Y1));
    const int32_t WalkX0 = plan::PixelOfEnd(L.X1, X), WalkY0 = plan::PixelOfEnd(L.Y1, Y);
    P.StartX = L.ExactStart ? L.X1 : WalkX0;
    P.StartY = L.ExactStart ? L.Y1 : WalkY0;
    P.StampStart = !L.Patterned || Pen.Steps[0];
    if (P.Set.N == 0 || Pen.Clip.Left >= Pen.Clip.Right || Pen.Clip.Top >= Pen.Clip.Bottom) return P;
    const plan::TVisibleSteps Steps = plan::StepsInReach(L, P.Set, Pen);
    if (Steps.First > Steps.Last) return P;
    // The expansion of the pattern byte holds a gap exactly when a bit is clear.
    P.Gaps = L.Patterned && Pen.PatternByte != 0xFF;
    assert(P.Gaps == (L.Patterned && PatternHasGaps(Pen.Steps, Pen.Length)));
    P.Walk = {X, Y, P.Set.XS, P.Set.YS, Steps.First, Steps.Last, Pen.Steps, Pen.Length, false};
    if (RunsAlongAxis(P.Set, L.X1, L.Y1)) {
        P.Path = TWalkPath::AlongAxis;
        return P;
    }
    // The steps before the first visible one, each position exactly as the
    // additions leave it, skipped a run at a time (single_steps.h).
    SkipSteps(P.Walk.X, P.Set.XS, P.Walk.Y, P.Set.YS, Steps.First - 1);
    P.Path = plan::PositionPath(Pen);
    P.Walk.Lead = P.Path != TWalkPath::Pixels && P.StampStart && !P.Gaps && Steps.First == 1 &&
                  P.StartX == WalkX0 && P.StartY == WalkY0;
    P.StampStart = P.StampStart && !P.Walk.Lead;
    return P;
}

}  // namespace pendril
