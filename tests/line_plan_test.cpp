// SPDX-License-Identifier: MIT
// The line walk's plan on its own: the path each kind of line takes, whether
// position 0 is stamped apart or goes with the row runs, and visible steps
// that hold every step whose stamp reaches the clip rectangle.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "line_plan.h"
#include "numeric.h"
#include "pendril/pendril_unit.h"
#include "seeded_random.h"

namespace pendril {
namespace {

constexpr int32_t Far = int32_t{1} << 24;

// The plan for a line on a clip rectangle, with a surface's expansion of the
// pen width and pattern.
TWalkPlan PlanFor(const TWalkLine& L, const TRect& Clip, int Width, int Pattern)
{
    static TPendril S;  // only its pattern expansion is read
    S.SetPenWidth(Width);
    S.SetLinePattern(Pattern);
    return PlanWalk(L, {Clip, Width, S.LinePattern(), S.PatternSteps().data(), S.PatternLength()});
}

struct TPlanCase {
    const char* Name;
    TWalkLine Line;
    TRect Clip;
    int Width;
    int Pattern;
    TWalkPath Path;
    bool StampStart;
    bool Lead;
    bool Gaps;
};

const TRect Small{0, 0, 10, 10};

const TPlanCase PlanCases[] = {
    {"no step", {3, 3, 3, 3, false, false}, Small, 3, 0, TWalkPath::None, true, false, false},
    {"empty clip", {0, 0, 9, 4, true, true}, {5, 5, 5, 9}, 3, 0, TWalkPath::None, true, false, false},
    {"off the clip", {100, 100, 200, 120, true, true}, Small, 3, 0, TWalkPath::None, true, false, false},
    {"along a row", {1, 5, 8, 5, true, true}, Small, 3, 0, TWalkPath::AlongAxis, true, false, false},
    {"along a column, dashed", {5, 1, 5, 9, true, true}, Small, 1, 1, TWalkPath::AlongAxis, true, false, true},
    {"along a row past the exact singles", {Far - 2, 5, Far + 3, 5, true, true}, {Far - 10, 0, Far + 8, 10}, 3, 0,
     TWalkPath::Runs, false, true, false},
    {"one-pixel pen", {0, 0, 9, 4, true, true}, Small, 1, 0, TWalkPath::Pixels, true, false, false},
    {"wider pen from a whole start", {0, 0, 9, 4, true, true}, Small, 3, 0, TWalkPath::Runs, false, true, false},
    // Step 0 of a wider pen's dashed pattern lies in the gap before bit 7.
    {"wider pen, dashed", {0, 0, 9, 4, true, true}, Small, 3, 1, TWalkPath::Runs, false, false, true},
    {"one-pixel pen, dashed", {0, 0, 9, 4, true, true}, Small, 1, 1, TWalkPath::Pixels, true, false, true},
    {"unpatterned, dashed pattern set", {0, 0, 9, 4, false, false}, Small, 3, 1, TWalkPath::Runs, false, true,
     false},
    {"exact start below zero", {-1, -1, 9, 4, true, true}, Small, 3, 0, TWalkPath::Runs, true, false, false},
    {"rounded start below zero", {-1, -1, 9, 4, false, false}, Small, 3, 0, TWalkPath::Runs, false, true, false},
    {"first visible step after 1", {-50, 5, 50, 6, true, true}, Small, 3, 0, TWalkPath::Runs, true, false, false},
    {"very wide clip", {0, 0, 90, 4, true, true}, {0, 0, 70000, 10}, 3, 0, TWalkPath::Strips, false, true, false},
    {"beyond the 16-bit count", {0, 0, 70000, 4, true, true}, Small, 3, 0, TWalkPath::BeyondDataModel, false,
     false, false},
    {"beyond the count, empty clip", {0, 0, 70000, 4, true, true}, {0, 0, 0, 0}, 3, 0, TWalkPath::None, false,
     false, false},
};

TEST(LinePlanTest, EachKindOfLineTakesItsPathAndStampsPositionZeroOnce)
{
    for (const TPlanCase& C : PlanCases) {
        SCOPED_TRACE(C.Name);
        const TWalkPlan P = PlanFor(C.Line, C.Clip, C.Width, C.Pattern);
        EXPECT_EQ(int(P.Path), int(C.Path));
        EXPECT_EQ(P.StampStart, C.StampStart);
        EXPECT_EQ(P.Walk.Lead, C.Lead);
        EXPECT_EQ(P.Gaps, C.Gaps);
        // Position 0 is drawn exactly once: apart, or with the runs.
        EXPECT_FALSE(P.StampStart && P.Walk.Lead);
        if (P.StampStart) {
            EXPECT_EQ(P.StartX, C.Line.ExactStart ? C.Line.X1 : int32_t(numeric::PixelOfWhole(C.Line.X1)));
            EXPECT_EQ(P.StartY, C.Line.ExactStart ? C.Line.Y1 : int32_t(numeric::PixelOfWhole(C.Line.Y1)));
        }
        if (P.Path == TWalkPath::Pixels || P.Path == TWalkPath::Runs || P.Path == TWalkPath::Strips) {
            EXPECT_GE(P.Walk.First, 1);
            EXPECT_LE(P.Walk.Last, P.Set.N);
        }
    }
}

// The steps before the first visible one are skipped exactly as the
// additions leave them, and a long line across a thin clip rectangle keeps
// only the steps near it.
TEST(LinePlanTest, FarStepsAreSkippedToTheWalksOwnPosition)
{
    const TWalkPlan P = PlanFor({0, -500, 1000, 500, true, true}, {0, 0, 1000, 10}, 5, 0);
    ASSERT_EQ(int(P.Path), int(TWalkPath::Runs));
    EXPECT_LE(P.Walk.First, 500 - 8);
    EXPECT_GE(P.Walk.Last, 510 + 8);
    EXPECT_LT(P.Walk.Last - P.Walk.First, 80);
    float X = 0.0f, Y = -500.0f;
    for (int64_t K = 1; K < P.Walk.First; ++K) {
        X = numeric::ToSingle(double(X) + P.Set.XS);
        Y = numeric::ToSingle(double(Y) + P.Set.YS);
    }
    EXPECT_EQ(P.Walk.X, X);
    EXPECT_EQ(P.Walk.Y, Y);
    EXPECT_FALSE(P.Walk.Lead);
    EXPECT_TRUE(P.StampStart);
}

// Seeded lines from on and off small clip rectangles: every step whose stamp,
// at the walk's own position, reaches the clip rectangle lies within the
// plan's visible steps.
TEST(LinePlanTest, VisibleStepsHoldEveryStepWhoseStampReachesTheClip)
{
    TSeededRandom R(2301);
    for (int Case = 0; Case < 3000; ++Case) {
        const TRect Clip{R.Uniform(-20, 20), R.Uniform(-20, 20), 0, 0};
        const TRect C{Clip.Left, Clip.Top, Clip.Left + R.Uniform(1, 40), Clip.Top + R.Uniform(1, 40)};
        const TWalkLine L{R.Uniform(-300, 300), R.Uniform(-300, 300), R.Uniform(-300, 300), R.Uniform(-300, 300),
                          true, R.Uniform(0, 1) == 1};
        const int Width = R.Uniform(1, 15);
        const TWalkPlan P = PlanFor(L, C, Width, R.Uniform(0, 15));
        if (P.Set.N == 0) continue;
        const int Offset = (Width - 1) / 2;
        float X = numeric::ToSingle(double(L.X1)), Y = numeric::ToSingle(double(L.Y1));
        for (int64_t K = 1; K <= P.Set.N; ++K) {
            X = numeric::ToSingle(double(X) + P.Set.XS);
            Y = numeric::ToSingle(double(Y) + P.Set.YS);
            const int64_t PX = numeric::PixelRound(X) - Offset, PY = numeric::PixelRound(Y) - Offset;
            const bool Reaches = PX < C.Right && PX + Width > C.Left && PY < C.Bottom && PY + Width > C.Top;
            if (!Reaches) continue;
            ASSERT_NE(int(P.Path), int(TWalkPath::None)) << "case " << Case << " step " << K;
            ASSERT_TRUE(P.Walk.First <= K && K <= P.Walk.Last) << "case " << Case << " step " << K;
        }
    }
}

}  // namespace
}  // namespace pendril
