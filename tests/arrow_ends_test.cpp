// SPDX-License-Identifier: MIT
// Arrow heads: their size, the strict fit tests, the corners, the moved end
// points, the margin of the draw rectangle, and lines far out of range.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "drawing_record.h"
#include "literal_pendril.h"
#include "pendril/pendril_unit.h"
#include "test_support.h"

namespace pendril {
namespace {

using reference::LiteralPendril;
using Head = std::vector<TPoint>;
using Segments = std::vector<LiteralPendril::SegmentCall>;

constexpr int SurfaceWidth = 100;
constexpr int SurfaceHeight = 60;

struct ArrowCase {
    uint8_t PenWidth;
    uint8_t LineEnds;
    TPoint From, To;
    std::vector<Head> Heads;  // in drawing order: the start head first
    TPoint WalkFrom, WalkTo;
    int Margin;
};

// The worked examples, each in the direction given.
const ArrowCase Cases[] = {
    {3,
     0xC5,
     {10, 10},
     {60, 30},
     {{{10, 10}, {18, 7}, {14, 19}}, {{60, 30}, {56, 21}, {52, 33}}},
     {16, 13},
     {54, 27},
     10},
    {3,
     0xC5,
     {60, 30},
     {10, 10},
     {{{60, 30}, {53, 34}, {57, 22}}, {{10, 10}, {13, 18}, {17, 6}}},
     {55, 28},
     {15, 12},
     10},
    {3,
     0xC5,
     {10, 10},
     {30, 10},
     {{{10, 10}, {17, 4}, {17, 16}}, {{30, 10}, {23, 4}, {23, 16}}},
     {17, 10},
     {23, 10},
     10},
    {3, 0xC5, {10, 10}, {25, 10}, {{{25, 10}, {18, 4}, {18, 16}}}, {10, 10}, {18, 10}, 10},
    {3, 0xC5, {10, 10}, {18, 10}, {}, {10, 10}, {18, 10}, 3},
    {3, 0x45, {10, 10}, {20, 10}, {}, {10, 10}, {20, 10}, 3},
    {3, 0x84, {0, 10}, {6, 10}, {}, {0, 10}, {6, 10}, 3},
    {3, 0x84, {0, 10}, {7, 10}, {{{7, 10}, {2, 6}, {2, 14}}}, {0, 10}, {2, 10}, 8},
    {3, 0x44, {0, 10}, {11, 10}, {}, {0, 10}, {11, 10}, 3},
    {3, 0x44, {0, 10}, {12, 10}, {{{0, 10}, {5, 6}, {5, 14}}}, {5, 10}, {12, 10}, 8},
    {1, 0xC0, {0, 0}, {4, 0}, {{{0, 0}, {2, -2}, {2, 3}}, {{4, 0}, {2, -2}, {2, 3}}}, {2, 0}, {2, 0}, 6},
    {3, 0x30, {10, 10}, {60, 30}, {}, {10, 10}, {60, 30}, 3},
    {5, 0x3F, {10, 10}, {60, 30}, {}, {10, 10}, {60, 30}, 4},
};

Segments Outlines(const std::vector<Head>& Heads)
{
    Segments Out;
    for (const Head& H : Heads)
        for (size_t K = 0; K < 3; ++K) Out.push_back({H[K].X, H[K].Y, H[(K + 1) % 3].X, H[(K + 1) % 3].Y});
    return Out;
}

TRect MarginRect(const ArrowCase& C)
{
    TRect R{std::min(C.From.X, C.To.X) - C.Margin, std::min(C.From.Y, C.To.Y) - C.Margin,
            std::max(C.From.X, C.To.X) + C.Margin, std::max(C.From.Y, C.To.Y) + C.Margin};
    ClipToRect(R, {0, 0, SurfaceWidth, SurfaceHeight});
    return R;
}

template <typename Surface>
void Draw(Surface& S, const ArrowCase& C)
{
    S.SetWidth(SurfaceWidth);
    S.SetHeight(SurfaceHeight);
    testing::FillAll(S, 0x00406080);
    S.SetPenWidth(C.PenWidth);
    S.SetLineEnds(C.LineEnds);
    S.Line(C.From.X, C.From.Y, C.To.X, C.To.Y);
}

// The literal form's calls show each head's corners (its outline) and the
// walk (the first stamps, before the heads').
TEST(LiteralArrowEndsTest, WorkedExamplesGiveTheirHeadsWalksAndMargins)
{
    for (const ArrowCase& C : Cases) {
        LiteralPendril L;
        L.LogCalls = true;
        Draw(L, C);
        SCOPED_TRACE(::testing::Message() << "Line(" << C.From.X << ", " << C.From.Y << ", " << C.To.X << ", "
                                          << C.To.Y << ") ends " << std::hex << int(C.LineEnds));
        EXPECT_EQ(L.SegmentLog, Outlines(C.Heads));
        const size_t N =
            size_t(std::max(std::abs(C.WalkTo.X - C.WalkFrom.X), std::abs(C.WalkTo.Y - C.WalkFrom.Y)));
        ASSERT_GT(L.StampLog.size(), N);
        EXPECT_EQ(L.StampLog[0], C.WalkFrom);
        EXPECT_EQ(L.StampLog[N], C.WalkTo);
        if (C.Heads.empty()) {
            EXPECT_EQ(L.StampLog.size(), N + 1);
        }
        EXPECT_EQ(L.DrawRect(), MarginRect(C));
    }
}

// H from the size step and the pen width, seen through the margin
// FPenWidth div 2 + 2 + H + 1; the head length at width 3, through the base
// corners of an end head on a horizontal line.
TEST(LiteralArrowEndsTest, HeadSizesFollowSizeStepShapeAndPenWidth)
{
    const struct {
        uint8_t PenWidth;
        int H[4];  // by size step 0 to 3
    } HalfWidths[] = {{1, {3, 4, 5, 6}},   {2, {4, 6, 8, 10}},     {3, {4, 6, 8, 10}},    {4, {5, 8, 11, 14}},
                      {5, {5, 8, 11, 14}}, {14, {10, 18, 26, 34}}, {15, {10, 18, 26, 34}}};
    for (const auto& Row : HalfWidths)
        for (int Size = 0; Size < 4; ++Size) {
            LiteralPendril L;
            L.SetWidth(400);
            L.SetHeight(400);
            L.SetPenWidth(Row.PenWidth);
            L.SetLineEnds(uint8_t(0x80 | (3 << 2) | Size));
            L.Line(200, 200, 390, 200);
            EXPECT_EQ(200 - L.DrawRect().Left, Row.PenWidth / 2 + 2 + Row.H[Size] + 1)
                << "width " << int(Row.PenWidth) << " size " << Size;
        }

    // Lengths 2, 5, 10, 20 (s = 0) and 2.8, 7, 14, 28 (s = 1), as pixel steps.
    const int Steps[2][4] = {{2, 5, 10, 20}, {3, 7, 14, 28}};
    for (int Size = 0; Size < 2; ++Size)
        for (int Shape = 0; Shape < 4; ++Shape) {
            LiteralPendril L;
            L.LogCalls = true;
            L.SetWidth(200);
            L.SetHeight(50);
            L.SetPenWidth(3);
            L.SetLineEnds(uint8_t(0x80 | (Shape << 2) | Size));
            L.Line(10, 20, 110, 20);
            ASSERT_EQ(L.SegmentLog.size(), 3u);
            EXPECT_EQ(L.SegmentLog[0].X2, 110 - Steps[Size][Shape]) << "size " << Size << " shape " << Shape;
        }
}

TEST(LiteralArrowEndsTest, AZeroLengthLineHasNoHead)
{
    LiteralPendril L;
    L.LogCalls = true;
    L.SetPenWidth(3);
    L.SetLineEnds(0xC5);
    L.Line(7, 7, 7, 7);
    EXPECT_EQ(L.StampLog, (std::vector<TPoint>{{7, 7}}));
    EXPECT_TRUE(L.SegmentLog.empty());
}

class ArrowEndsPixelTest : public ::testing::TestWithParam<TRowOrder> {};

// C on the unit and on the literal form, polygons filled or outlined only.
::testing::AssertionResult SameArrows(TRowOrder Order, const ArrowCase& C, bool Fill = true)
{
    testing::TDrawingRecord Record(SurfaceWidth, SurfaceHeight, 0x00406080);
    Record.FillPolygons(Fill).FillColor(0x00C0FFEE).PenWidth(C.PenWidth).LineEnds(C.LineEnds);
    Record.Line(C.From.X, C.From.Y, C.To.X, C.To.Y);
    return Record.SameOn(Order, "arrow-ends");
}

TEST_P(ArrowEndsPixelTest, WorkedExamplesMatchTheLiteralFormPixelForPixel)
{
    for (const ArrowCase& C : Cases)
        for (bool Fill : {true, false})
            EXPECT_TRUE(SameArrows(GetParam(), C, Fill))
                << C.From.X << "," << C.From.Y << " to " << C.To.X << "," << C.To.Y;
}

// Every size and shape, both heads, lines in all directions from one centre.
TEST_P(ArrowEndsPixelTest, EverySizeAndShapeMatchesTheLiteralForm)
{
    for (uint8_t PenWidth : {1, 4, 15})
        for (int Ends = 0xC0; Ends <= 0xCF; ++Ends)
            for (const TPoint To :
                 {TPoint{95, 31}, TPoint{52, 59}, TPoint{3, 2}, TPoint{-40, 70}, TPoint{50, -200}}) {
                const ArrowCase C{PenWidth, uint8_t(Ends), {50, 30}, To, {}, {}, {}, 0};
                ASSERT_TRUE(SameArrows(GetParam(), C)) << int(PenWidth) << " " << Ends << " " << To.X << "," << To.Y;
            }
}

// Lines on which a corner or a moved end point changes by a pixel when the
// arithmetic deviates: a corner sum rounded to single before the half is
// added (first three), PX and PY divided by L instead of multiplied by InvL
// (next three), ADX and ADY rounded to single before the pixel rounding
// (last three). Then short lines with wide pens, where the outline of one
// head reaches over the other.
TEST_P(ArrowEndsPixelTest, ArithmeticSensitiveLinesMatchTheLiteralForm)
{
    const ArrowCase Lines[] = {
        {1, 0xC0, {50, 50}, {-1346, -876}, {}, {}, {}, 0}, {1, 0xC0, {50, 50}, {-1346, 976}, {}, {}, {}, 0},
        {1, 0xC0, {50, 50}, {-1301, -730}, {}, {}, {}, 0}, {1, 0xC0, {50, 50}, {-1147, -744}, {}, {}, {}, 0},
        {1, 0xC0, {50, 50}, {-1147, 844}, {}, {}, {}, 0},  {1, 0xC0, {50, 50}, {-744, -1147}, {}, {}, {}, 0},
        {1, 0xCD, {50, 50}, {-1004, -672}, {}, {}, {}, 0}, {1, 0xCD, {50, 50}, {-1004, 772}, {}, {}, {}, 0},
        {1, 0xCD, {50, 50}, {-672, -1004}, {}, {}, {}, 0}, {15, 0xC3, {20, 30}, {51, 30}, {}, {}, {}, 0},
        {15, 0xC3, {50, 10}, {50, 43}, {}, {}, {}, 0},     {15, 0xC7, {70, 50}, {20, 20}, {}, {}, {}, 0},
    };
    for (const ArrowCase& C : Lines) EXPECT_TRUE(SameArrows(GetParam(), C)) << C.To.X << "," << C.To.Y;
}

// Corners and moved end points near the ends of the 32-bit range saturate;
// heads far outside draw nothing and cost no work in proportion to their
// distance.
TEST_P(ArrowEndsPixelTest, HeadsAtTheEndsOfTheRangeAreSafe)
{
    TPendril S(GetParam());
    testing::FillAll(S, 0x00406080);
    S.SetPenWidth(15);
    const int Ends[] = {INT_MIN, INT_MIN + 3, -1000000, 0, 9, 1000000, INT_MAX - 3, INT_MAX};
    for (int LineEnds : {0xC0, 0xCF, 0xC3})
        for (int A : Ends)
            for (int B : Ends) {
                S.SetLineEnds(uint8_t(LineEnds));
                S.Line(A, B, B, A);
                S.Line(A, A, B, B);
                S.Line(A, 5, B, 5);
                S.Line(4, A, 4, B);
            }
    // A line along row 5 across the whole range, heads far off both ends:
    // only the line itself shows.
    TPendril T(GetParam());
    testing::FillAll(T, 0x00406080);
    T.SetPenColor(clWhite);
    T.SetLineEnds(0xCF);
    T.Line(INT_MIN, 5, INT_MAX, 5);
    EXPECT_EQ(testing::SetPixels(T, 0x00406080).size(), 10u);
}

INSTANTIATE_TEST_SUITE_P(RowOrders, ArrowEndsPixelTest, testing::AllRowOrders, testing::RowOrderName);

}  // namespace
}  // namespace pendril
