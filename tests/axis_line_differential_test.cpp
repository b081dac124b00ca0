// SPDX-License-Identifier: MIT
// Lines along an axis, drawn in closed form (one run per row and dash),
// against the literal form: seeded horizontal and vertical lines of every
// width and pattern, both ways, crossing the origin, from far off (the
// pattern's phase after the skipped steps), beside and across the surface,
// on one-row and one-column surfaces, with ends at 2^24 where the positions
// stop being exact, in both row orders. Any differing pixel fails.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <utility>

#include "drawing_record.h"
#include "seeded_random.h"

namespace pendril {
namespace {

using testing::CaseScale;
using testing::TDrawingRecord;

using TLineEnds = std::array<int32_t, 4>;

// A horizontal or vertical line of extent at most 65535 on a W x H surface:
// its ends near the surface, near the origin or far off along the line, and
// across the line on the surface or within a pen's reach of it.
TLineEnds AxisLine(TSeededRandom& Rng, int W, int H)
{
    const bool Vertical = Rng.Uniform(0, 1) == 0;
    const int Along = Vertical ? H : W, Across = Vertical ? W : H;
    const auto End = [&]() -> int32_t {
        switch (Rng.Uniform(0, 5)) {
        case 0: return Rng.Uniform(-30, 30);              // around the origin, where the rounding folds
        case 1: return Along + Rng.Uniform(-30, 30);      // around the far edge
        case 2: return Rng.Uniform(-65535, -30000);       // far off: many steps skipped
        case 3: return Along + Rng.Uniform(30000, 65000);
        default: return Rng.Uniform(-20, Along + 20);
        }
    };
    int32_t A = End(), B = End();
    if (B - A > 65535) B = A + 65535;
    if (A - B > 65535) B = A - 65535;
    if (A == B) ++B;
    const int32_t C = Rng.Uniform(-10, Across + 10);
    return Vertical ? TLineEnds{C, A, C, B} : TLineEnds{A, C, B, C};
}

// Seeded axis lines, each record one width and pattern (sometimes arrow
// heads or a plain line) and a few lines, on the sizes that Size draws.
template <typename F>
::testing::AssertionResult SameAxisLines(TRowOrder Order, uint32_t Seed, F&& Size)
{
    TSeededRandom Rng(Seed);
    const auto [W, H] = Size(Rng);
    TDrawingRecord R(W, H);
    R.PenWidth(Rng.Uniform(1, 15)).LinePattern(Rng.Uniform(0, 15)).PenColor(Rng.Word() & 0x00FFFFFF);
    R.FillColor(0x00808080).LineEnds(Rng.Uniform(0, 5) == 0 ? int(uint8_t(Rng.Next())) : 0);
    for (int K = 0, Count = Rng.Uniform(1, 4); K < Count; ++K) {
        const TLineEnds L = AxisLine(Rng, W, H);
        if (Rng.Uniform(0, 4) == 0)
            R.PlainLine(L[0], L[1], L[2], L[3]);
        else
            R.Line(L[0], L[1], L[2], L[3]);
    }
    return R.SameOn(Order, "axis-lines") << " (seed " << Seed << ")";
}

class AxisLineDifferentialTest : public ::testing::TestWithParam<TRowOrder> {};

TEST_P(AxisLineDifferentialTest, AxisLinesOnSmallAndThinSurfacesMatchTheLiteralForm)
{
    for (uint32_t Seed = 1; Seed <= 6000 / CaseScale; ++Seed)
        ASSERT_TRUE(SameAxisLines(GetParam(), Seed, [Seed](TSeededRandom& Rng) {
            switch (Seed % 4) {
            case 0: return std::pair{1, Rng.Uniform(1, 80)};  // one column
            case 1: return std::pair{Rng.Uniform(1, 80), 1};  // one row
            default: return std::pair{Rng.Uniform(2, 90), Rng.Uniform(2, 70)};
            }
        }));
}

// Every width with every pattern, lines from far off that end on the
// surface or cross it, both ways along both axes: the pattern's phase after
// thousands of skipped steps, dashes cut by the edges and by the periods.
TEST_P(AxisLineDifferentialTest, AxisLinesOfEveryWidthAndPatternMatchTheLiteralForm)
{
    TSeededRandom Rng(41);
    for (int Width = 1; Width <= 15; ++Width)
        for (int Pattern = 0; Pattern <= 15; ++Pattern) {
            TDrawingRecord R(120, 90);
            R.PenWidth(Width).LinePattern(Pattern);
            for (int K = 0; K < 8; ++K) {
                const int32_t From = K % 2 == 0 ? Rng.Uniform(-65000, -1000) : Rng.Uniform(1100, 65000);
                const int32_t To = Rng.Uniform(-20, 140);
                const int32_t Across = Rng.Uniform(-8, 98);
                R.PenColor(0x00102030u + uint32_t(K));
                if (K < 4)
                    R.Line(From, Across, To, Across);
                else
                    R.Line(Across, From, Across, To);
            }
            ASSERT_TRUE(R.SameOn(GetParam(), "axis-every-width")) << "width " << Width << ", pattern " << Pattern;
        }
}

// 2^24 is the last whole number up to which every step of one is exact: a
// line whose end lies there is drawn in closed form, one past it is walked.
// On surfaces that reach past 2^24 along the line, horizontal and vertical
// lines ending at 2^24 - 1, 2^24 and 2^24 + 1, starting from either side
// and from 65535 back, of pen widths and patterns of every path.
TEST_P(AxisLineDifferentialTest, AxisLinesAtTheLastExactSinglesMatchTheLiteralForm)
{
    constexpr int32_t E = 1 << 24;
    const std::array<int32_t, 2> Spans[] = {
        {E - 40, E},     {E, E - 40},         {E - 40, E + 1}, {E + 1, E - 40}, {E - 1, E - 50},
        {E - 65535, E},  {E, E - 65535},      {E + 30, E - 2}, {E - 50, E - 1},
    };
    TPendril Fast(GetParam());
    reference::LiteralPendril Literal(GetParam());
    int Case = 0;
    for (const bool Vertical : {false, true})
        for (const int Width : {1, 2, 14})
            for (const int Pattern : {0, 12}) {
                if (!testing::CostlyCaseRuns(Case++)) continue;
                TDrawingRecord R(Vertical ? 2 : E + 48, Vertical ? E + 48 : 2);
                R.PenWidth(Width).LinePattern(Pattern);
                for (size_t K = 0; K < std::size(Spans); ++K) {
                    const int32_t Across = int32_t(K % 2);
                    R.PenColor(0x00102030u + uint32_t(K));
                    if (Vertical)
                        R.Line(Across, Spans[K][0], Across, Spans[K][1]);
                    else
                        R.Line(Spans[K][0], Across, Spans[K][1], Across);
                }
                ASSERT_TRUE(R.SameOnKept(Fast, Literal, "axis-exact-limit"))
                    << (Vertical ? "vertical" : "horizontal") << ", width " << Width << ", pattern " << Pattern;
            }
}

INSTANTIATE_TEST_SUITE_P(RowOrders, AxisLineDifferentialTest, testing::AllRowOrders, testing::RowOrderName);

}  // namespace
}  // namespace pendril
