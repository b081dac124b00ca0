// SPDX-License-Identifier: MIT
// The unit's line loops (row unions of the pen runs, clipped runs stored in
// blocks) against the literal form, which stamps bit by bit and clips pixel by
// pixel: seeded lines of every width and pattern inside, across and outside
// the surface, near the origin where the pixel rounding folds negative
// positions, with arrow heads, on thin and on very wide surfaces, in both row
// orders. Any differing pixel fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <span>
#include <utility>
#include <vector>

#include "../drawing/src/line_rows.h"
#include "../drawing/src/run_writer.h"
#include "drawing_record.h"
#include "seeded_random.h"
#include "test_support.h"

namespace pendril {
namespace {

using testing::CaseScale;
using testing::TDrawingRecord;

struct LineCases {
    TSeededRandom Rng;
    explicit LineCases(uint32_t Seed) : Rng(Seed) {}

    // A coordinate on an axis of Size pixels: near the edges, near the
    // origin, far off, or anywhere on it.
    int Coordinate(int Size) { return testing::TCoordinateSpread{8, 24, 2000, 6000, 8}.Draw(Rng, Size); }

    // A line whose longer extent stays within 65535 pixels.
    void Line(int W, int H, int32_t (&C)[4])
    {
        if (Rng.Uniform(0, 59) == 0) {  // long, from far off, across the surface
            const bool Horizontal = Rng.Uniform(0, 1) == 0;
            const int Far = Rng.Uniform(20000, 32767);
            C[0] = Horizontal ? -Far : Rng.Uniform(-20, W + 20);
            C[1] = Horizontal ? Rng.Uniform(-20, H + 20) : -Far;
            C[2] = Horizontal ? Far : Rng.Uniform(-20, W + 20);
            C[3] = Horizontal ? Rng.Uniform(-20, H + 20) : Far;
            if (Rng.Uniform(0, 1) == 0) std::swap(C[0], C[2]), std::swap(C[1], C[3]);
            return;
        }
        C[0] = Coordinate(W);
        C[1] = Coordinate(H);
        C[2] = C[0] + std::clamp(Coordinate(W) - C[0], -65535, 65535);
        C[3] = C[1] + std::clamp(Coordinate(H) - C[1], -65535, 65535);
    }

    // Pen, pattern, colour and arrow heads, then one to four lines.
    TDrawingRecord Draw(int W, int H)
    {
        TDrawingRecord R(W, H);
        R.PenWidth(Rng.Uniform(0, 3) == 0 ? Rng.Uniform(0, 255) : Rng.Uniform(1, 15));
        R.LinePattern(Rng.Uniform(0, 3) == 0 ? 0 : Rng.Uniform(0, 17));
        R.PenColor(Rng.Word() & 0x00FFFFFF);
        R.FillColor(0x00808080);
        R.LineEnds(Rng.Uniform(0, 3) == 0 ? int(uint8_t(Rng.Next())) : 0);
        for (int K = 0, Count = Rng.Uniform(1, 4); K < Count; ++K) {
            int32_t C[4];
            Line(W, H, C);
            if (Rng.Uniform(0, 4) == 0)
                R.PlainLine(C[0], C[1], C[2], C[3]);
            else
                R.Line(C[0], C[1], C[2], C[3]);
        }
        return R;
    }
};

struct SurfaceSize {
    int W, H;
};

::testing::AssertionResult SameLines(TRowOrder Order, SurfaceSize Size, uint32_t Seed)
{
    return LineCases(Seed).Draw(Size.W, Size.H).SameOn(Order, "lines") << " (seed " << Seed << ")";
}

using TLineEnds = std::array<int32_t, 4>;

class FastLineDifferentialTest : public ::testing::TestWithParam<TRowOrder> {};

TEST_P(FastLineDifferentialTest, LinesOnSmallAndThinSurfacesMatchTheLiteralForm)
{
    TSeededRandom Sizes(17);
    for (uint32_t Seed = 1; Seed <= 40000 / CaseScale; ++Seed) {
        SurfaceSize Size{Sizes.Uniform(4, 90), 0};
        Size.H = Sizes.Uniform(4, 70);
        switch (Seed % 5) {
        case 0: Size.W = 1; break;  // one column
        case 1: Size.H = 1; break;  // one row
        case 2:
            Size.W = Sizes.Uniform(1, 3);
            Size.H = Sizes.Uniform(1, 3);
            break;
        default: break;
        }
        ASSERT_TRUE(SameLines(GetParam(), Size, Seed));
    }
}

// Wide enough that the 16-bit column lanes no longer fit (65501 and up) and
// the stamps are stored one by one, and just narrow enough that they do.
TEST_P(FastLineDifferentialTest, LinesOnVeryWideSurfacesMatchTheLiteralForm)
{
    const int Widths[] = {65400, 65500, 65501, 65536};
    for (uint32_t Seed = 1; Seed <= 400 / CaseScale; ++Seed)
        ASSERT_TRUE(SameLines(GetParam(), {Widths[Seed % 4], int(1 + Seed % 3)}, Seed));
}

// The 16-bit lanes at their real limit: on surfaces 65505 pixels wide (the
// widest they serve, numeric::MaxLaneColumns) to 65536, lines of every pen width whose stamps just
// reach the right or the left edge, where the lane offsets are at their
// extremes, and lines across both edges.
TEST_P(FastLineDifferentialTest, LinesAtTheEdgesOfTheWidestLaneSurfacesMatchTheLiteralForm)
{
    for (int W = 65505; W <= 65536; ++W)
        for (int Width = 2; Width <= 15; ++Width) {
            const int Offset = (Width - 1) / 2;
            const TLineEnds Lines[] = {
                {W - 1 + Offset, -20, W - 1 + Offset, 20},  // only the stamps' leftmost column visible
                {W + Offset - 2, 20, W + Offset - 2, -20},
                {W - 40, 1, W + 40, 1},
                {W - 30, -10, W + 30, 12},
                {W + 20, 2, W - 9, 0},
                {-(Width - 1 - Offset), -20, -(Width - 1 - Offset), 20},  // only the rightmost column
                {40, 1, -40, 1},
                {-30, 12, 30, -10},
                // Off the axes, since lines along an axis are drawn without
                // the lanes: steep ones at the edges as above, and shallow
                // ones whose stamps on one row reach the widest lane offsets
                // (at width 15) and whose batch of positions ends beyond the
                // right edge's reach (at width 2).
                {W - 1 + Offset, -20, W + Offset, 20},
                {W + Offset - 2, 20, W + Offset - 1, -20},
                {-(Width - 1 - Offset), -20, -(Width - 1 - Offset) - 1, 20},
                {W - 70, 1, W + 11, 0},
                {W - 70, 1, W + 17, 0},
                {70, 1, -17, 0},
            };
            for (const uint8_t Pattern : {0, 1}) {
                testing::TDrawingRecord Record(W, 3);
                Record.PenWidth(Width).LinePattern(Pattern);
                for (size_t K = 0; K < std::size(Lines); ++K)
                    Record.PenColor(0x00102030u + uint32_t(K)).Line(Lines[K][0], Lines[K][1], Lines[K][2], Lines[K][3]);
                ASSERT_TRUE(Record.SameOn(GetParam(), "widest-lanes")) << "width " << Width << ", pattern " << int(Pattern);
            }
        }
}

// Beyond 2^24 not every whole number is a single: a walk's steps of one stick
// or jump there. On surfaces that reach past 2^24 in one direction, lines
// with an end at 2^24 (the last exact whole number), one past it and far
// beyond, along either axis, of pen widths served by each store path.
TEST_P(FastLineDifferentialTest, LinesPastTheExactSinglesOnHugeSurfacesMatchTheLiteralForm)
{
    constexpr int32_t E = 1 << 24;
    const TLineEnds Lines[] = {
        {E - 30, 1, E + 30, 1}, {E + 30, 1, E - 30, 0}, {E - 100, 0, E, 1},     {E - 100, 0, E + 1, 1},
        {E + 40, 1, E - 65000, 0}, {E + 2, 0, E + 6, 1}, {E + 63, 1, E - 2, 1}, {E - 65535, 0, E, 1},
        // Last, so that no later line covers its end: the walk along the
        // longer axis is counted in integers up to an end at 2^24, and here
        // its last step would reach 2^24 + 1 where the single sticks at 2^24.
        {E - 101, 1, E + 1, 0},
    };
    TPendril Fast(GetParam());
    reference::LiteralPendril Literal(GetParam());
    int Case = 0;
    for (const bool Tall : {false, true}) {
        for (const uint8_t Width : {1, 2, 3, 15})
            for (const uint8_t Pattern : {0, 1}) {
                if (!testing::CostlyCaseRuns(Case++)) continue;
                testing::TDrawingRecord Record(Tall ? 2 : E + 64, Tall ? E + 64 : 2);
                Record.PenWidth(Width).LinePattern(Pattern);
                for (size_t K = 0; K < std::size(Lines); ++K) {
                    const TLineEnds C = Tall ? TLineEnds{Lines[K][1], Lines[K][0], Lines[K][3], Lines[K][2]} : Lines[K];
                    Record.PenColor(0x00102030u + uint32_t(K)).Line(C[0], C[1], C[2], C[3]);
                }
                ASSERT_TRUE(Record.SameOnKept(Fast, Literal, "past-exact-singles"))
                    << (Tall ? "tall" : "wide") << ", width " << int(Width) << ", pattern " << int(Pattern);
            }
    }
}

// Starts at 2^24, the last whole number a single holds with its neighbours,
// and at 2^24 + 1, which the single rounds to 2^24: the walk's own pixel of
// position 0 is taken from the whole number up to 2^24 and from the single
// beyond it. A line from 2^24 + 1 is drawn last, over one from 2^24, so that
// its exact start (Line) or its rounded one (PlainLine; one pixel wide, stamped
// apart) shows wherever it lands.
TEST_P(FastLineDifferentialTest, StartsAtTheLastExactSingleMatchTheLiteralForm)
{
    constexpr int32_t E = 1 << 24;
    TPendril Fast(GetParam());
    reference::LiteralPendril Literal(GetParam());
    int Case = 0;
    for (const bool Tall : {false, true})
        for (const bool Plain : {false, true})
            for (const uint8_t Width : {1, 15}) {
                if (!testing::CostlyCaseRuns(Case++)) continue;
                testing::TDrawingRecord Record(Tall ? 2 : E + 64, Tall ? E + 64 : 2);
                Record.PenWidth(Width);
                const TLineEnds Lines[] = {{E, 0, E - 20, 1}, {E + 1, 1, E + 21, 0}};
                for (size_t K = 0; K < std::size(Lines); ++K) {
                    const TLineEnds L = Lines[K];
                    const TLineEnds C = Tall ? TLineEnds{L[1], L[0], L[3], L[2]} : L;
                    Record.PenColor(0x00102030u + uint32_t(K));
                    if (Plain)
                        Record.PlainLine(C[0], C[1], C[2], C[3]);
                    else
                        Record.Line(C[0], C[1], C[2], C[3]);
                }
                ASSERT_TRUE(Record.SameOnKept(Fast, Literal, "last-exact-single"))
                    << (Tall ? "tall" : "wide") << (Plain ? ", plain" : "") << ", width " << int(Width);
            }
}

// Surfaces large enough that long stretches of a line lie on them: rows of
// many consecutive positions, and dashes longer than a batch of positions.
TEST_P(FastLineDifferentialTest, LinesOnLargerSurfacesMatchTheLiteralForm)
{
    const SurfaceSize Sizes[] = {{300, 200}, {200, 300}, {1024, 40}, {40, 1024}, {257, 255}};
    for (uint32_t Seed = 1; Seed <= 2000 / CaseScale; ++Seed)
        ASSERT_TRUE(SameLines(GetParam(), Sizes[Seed % 5], Seed + 100000));
}

// The one-pixel walk's closed runs at their limits: lines of 64 steps and
// more, shallow and steep, every pattern, their ends on, just inside and
// just past the surface's edges (where a run's first or last pixel decides
// whether it is clipped), across the binade ends 256, 512 and 1024 of the
// shorter axis, and from far off.
TEST_P(FastLineDifferentialTest, OnePixelLinesAtTheEdgesOfTheirRunsMatchTheLiteralForm)
{
    const SurfaceSize Sizes[] = {{1100, 300}, {300, 1100}, {600, 600}, {1025, 1025}};
    TSeededRandom Rng(64);
    const auto Near = [&](int Size) {
        switch (Rng.Uniform(0, 5)) {
        case 0: return Rng.Uniform(-2, 1);
        case 1: return Size + Rng.Uniform(-2, 1);
        case 2: return (256 << Rng.Uniform(0, 2)) + Rng.Uniform(-2, 2);
        case 3: return Rng.Uniform(-3000, Size + 3000);
        default: return Rng.Uniform(0, Size - 1);
        }
    };
    for (const SurfaceSize Size : Sizes)
        for (int Pattern = 0; Pattern <= 17; ++Pattern) {
            testing::TDrawingRecord Record(Size.W, Size.H);
            Record.PenWidth(1).LinePattern(Pattern);
            for (int K = 0; K < 200 / int(CaseScale); ++K) {
                const int32_t X1 = Near(Size.W), Y1 = Near(Size.H), X2 = Near(Size.W), Y2 = Near(Size.H);
                Record.PenColor(0x00102030u + uint32_t(K));
                if (K % 3 == 0)
                    Record.PlainLine(X1, Y1, X2, Y2);
                else
                    Record.Line(X1, Y1, X2, Y2);
            }
            ASSERT_TRUE(Record.SameOn(GetParam(), "one-pixel runs"))
                << Size.W << " x " << Size.H << ", pattern " << Pattern;
        }
}

// For every size, pen width 2 to 15 and pattern, Count lines from NextLine
// (given the generator, the size and the line's number) on the
// unit and on its literal form; a difference fails, naming the first call
// after which the pixels differ.
void ExpectSameLinesOfEveryWidth(TRowOrder Order, std::span<const SurfaceSize> Sizes,
                                 std::span<const uint8_t> Patterns, uint32_t Seed, int Count,
                                 const std::function<TLineEnds(TSeededRandom&, SurfaceSize, int)>& NextLine)
{
    TSeededRandom Rng(Seed);
    for (const SurfaceSize Size : Sizes)
        for (int Width = 2; Width <= 15; ++Width)
            for (const uint8_t Pattern : Patterns) {
                testing::TDrawingRecord Record(Size.W, Size.H);
                for (int K = 0; K < Count; ++K) {
                    const TLineEnds C = NextLine(Rng, Size, K);
                    Record.PenWidth(Width).LinePattern(Pattern).PenColor(0x00102030u + uint32_t(K));
                    Record.Line(C[0], C[1], C[2], C[3]);
                }
                ASSERT_TRUE(Record.SameOn(Order, "every-width")) << "width " << Width << ", pattern " << int(Pattern);
            }
}

// Every pen width the row unions serve, without gaps and with dashes longer
// than a batch of positions (pattern 11 leaves one bit in eight out): long
// lines, steep and shallow, either way along both axes, lying inside the
// surface, ending on it or crossing it, so that rows of positions continue
// from batch to batch and batches begin and end on and off the surface.
TEST_P(FastLineDifferentialTest, LongLinesOfEveryWidthMatchTheLiteralForm)
{
    const SurfaceSize Sizes[] = {{257, 255}, {300, 1}, {1, 300}, {70, 300}};
    const uint8_t Patterns[] = {0, 11, 1};
    ExpectSameLinesOfEveryWidth(GetParam(), Sizes, Patterns, 29, 6, [](TSeededRandom& Rng, SurfaceSize Size, int) {
        return TLineEnds{Rng.Uniform(-40, Size.W + 40), Rng.Uniform(-40, Size.H + 40), Rng.Uniform(-40, Size.W + 40),
                         Rng.Uniform(-40, Size.H + 40)};
    });
}

// Steep lines, at most one column per two rows, many positions in one
// column: nearly vertical ones whose columns run longer than the pen and
// than a batch, of every pen width, drawn down and up, solid, in
// long dashes and in short ones, lying inside, ending on or crossing every
// edge of the surface, and on surfaces of one row or one column.
TEST_P(FastLineDifferentialTest, SteepLinesOfEveryWidthMatchTheLiteralForm)
{
    const SurfaceSize Sizes[] = {{120, 300}, {1, 200}, {200, 1}, {9, 150}};
    const uint8_t Patterns[] = {0, 11, 1, 5};
    ExpectSameLinesOfEveryWidth(GetParam(), Sizes, Patterns, 31, 12, [](TSeededRandom& Rng, SurfaceSize Size, int K) {
        // Ends anywhere on or within 40 pixels of the surface, near the left
        // or right edge for a third of the lines.
        const int X0 = K % 3 == 0 ? Rng.Uniform(-10, 10) : K % 3 == 1 ? Size.W + Rng.Uniform(-10, 10) : Rng.Uniform(-40, Size.W + 40);
        const int Y0 = Rng.Uniform(-40, Size.H + 40);
        int Y1 = Rng.Uniform(-40, Size.H + 40);
        if (Y1 == Y0) ++Y1;
        const int Rows = std::abs(Y1 - Y0);
        // Across at most half the rows: often none to three columns.
        const int Reach = Rng.Uniform(0, 1) == 0 ? std::min(Rows / 2, 3) : Rows / 2;
        return TLineEnds{X0, Y0, X0 + Rng.Uniform(-Reach, Reach), Y1};
    });
}

// Position 0 goes with the row runs of steps 1 .. N when the walk's own
// pixel rounding of the start is the start itself and step 1 is the first
// step drawn; at the limits: starts at -2 .. 1 (below 0 the rounding moves
// the pixel by one, so the start is stamped apart), and starts beyond the
// left or top edge where the first visible step is 1 or 2, through Line
// (the exact start) and PlainLine (the rounded one), solid and dashed.
TEST_P(FastLineDifferentialTest, StartsWhereTheWalkTakesPositionZeroAlongMatchTheLiteralForm)
{
    const SurfaceSize Size{40, 30};
    const int32_t Starts[] = {-20, -19, -18, -17, -16, -2, -1, 0, 1, 39, 40};
    const uint8_t Patterns[] = {0, 11};
    TSeededRandom Rng(37);
    for (int Width = 2; Width <= 15; ++Width)
        for (const uint8_t Pattern : Patterns)
            for (const int32_t X : Starts)
                for (const int32_t Y : Starts) {
                    // Onto the surface or away from it, on either axis; one
                    // line per surface, so that no later line covers a fault.
                    const int32_t X2 = X + Rng.Uniform(-30, 30), Y2 = Y + Rng.Uniform(-30, 30);
                    testing::TDrawingRecord Record(Size.W, Size.H);
                    Record.PenWidth(Width).LinePattern(Pattern);
                    if (Rng.Uniform(0, 1) == 0)
                        Record.PlainLine(X, Y, X2, Y2);
                    else
                        Record.Line(X, Y, X2, Y2);
                    ASSERT_TRUE(Record.SameOn(GetParam(), "position-zero"))
                        << "width " << Width << ", pattern " << int(Pattern);
                }
}

INSTANTIATE_TEST_SUITE_P(RowOrders, FastLineDifferentialTest, testing::AllRowOrders, testing::RowOrderName);

// The block stores against std::fill_n: exactly the run's pixels change, for
// every length around the block sizes and every alignment.
TEST(RunStoreTest, BlockStoresWriteExactlyTheRun)
{
    for (size_t Offset = 0; Offset < 8; ++Offset)
        for (size_t Count = 0; Count <= 70; ++Count) {
            std::vector<uint32_t> Fast(96, 7u), Plain(96, 7u);
            TRunWriter::Store(Fast.data() + 8 + Offset, Count, 0xABCDEFu);
            std::fill_n(Plain.data() + 8 + Offset, Count, 0xABCDEFu);
            ASSERT_EQ(Fast, Plain) << "offset " << Offset << ", count " << Count;
        }
}

// The row unions on every lane set (plain, and SSE2 on x86) against the
// unions taken row by row, for every pen width: columns anywhere in the
// 16-bit range, sums that wrap included, and the lanes' extremes.
TEST(LineRowsTest, UnionsOnEveryLaneSetMatchTheRowByRowUnions)
{
    TSeededRandom Rng(151);
    const auto ForWidth = [&]<int Width>() {
        for (int Case = 0; Case < 2000; ++Case) {
            std::array<int16_t, 24> Lo, Hi;
            for (size_t I = 0; I < Lo.size(); ++I) {
                const bool Extreme = Rng.Uniform(0, 7) == 0;
                Lo[I] = Extreme ? int16_t(Rng.Uniform(0, 1) ? INT16_MAX - Width : INT16_MIN) : int16_t(Rng.Next());
                Hi[I] = Extreme ? int16_t(Rng.Uniform(0, 1) ? INT16_MAX - Width : INT16_MIN) : int16_t(Rng.Next());
            }
            const int16_t ClipLo = int16_t(Rng.Next()), ClipHi = int16_t(Rng.Next());
            std::array<int16_t, 8> EL, ER;
            for (size_t I = 0; I < 8; ++I) {
                int16_t A = INT16_MAX, B = INT16_MIN;
                for (int P = 0; P < Width; ++P) {
                    A = std::min(A, int16_t(Lo[16 + I - size_t(P)] + DiscRow(Width, P)[0]));
                    B = std::max(B, int16_t(Hi[16 + I - size_t(P)] + DiscRow(Width, P)[1]));
                }
                EL[I] = std::max(A, ClipLo);
                ER[I] = std::min(B, ClipHi);
            }
            const auto Check = [&]<typename I16>(const char* Name) {
                std::array<int16_t, 8> L, R;
                RowUnions<Width, I16>(Lo.data() + 16, Hi.data() + 16, L.data(), R.data(), ClipLo, ClipHi);
                EXPECT_EQ(L, EL) << Name << ", width " << Width << ", case " << Case;
                EXPECT_EQ(R, ER) << Name << ", width " << Width << ", case " << Case;
            };
            Check.template operator()<lanes::TPlain<int16_t, 8>>("plain");
#if defined(__SSE2__)
            Check.template operator()<lanes::sse2::TI16>("sse2");
#endif
            if (::testing::Test::HasFailure()) return;
        }
    };
    [&]<int... W>(std::integer_sequence<int, W...>) { (ForWidth.template operator()<W + 2>(), ...); }
    (std::make_integer_sequence<int, 14>{});
}

}  // namespace
}  // namespace pendril
