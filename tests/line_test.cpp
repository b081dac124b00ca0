// SPDX-License-Identifier: MIT
// Patterned lines: walks, the tester's line, restarts, negative coordinates
// and lines beyond the 16-bit walk.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "drawing_record.h"
#include "literal_pendril.h"
#include "pendril/pendril_unit.h"
#include "test_support.h"

namespace pendril {
namespace {

using reference::LiteralPendril;
using testing::SetPixels;
using Points = std::vector<TPoint>;

Points Visits(int X1, int Y1, int X2, int Y2, uint8_t Pattern = 0)
{
    LiteralPendril L;
    L.LogCalls = true;
    L.SetLinePattern(Pattern);
    L.Line(X1, Y1, X2, Y2);
    return L.StampLog;
}

TEST(LiteralLineWalkTest, WorkedWalksVisitTheirPositions)
{
    EXPECT_EQ(Visits(0, 0, 10, 3), (Points{{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}, {5, 2}, {6, 2}, {7, 2},
                                           {8, 2}, {9, 3}, {10, 3}}));
    EXPECT_EQ(Visits(0, 0, 10, 3, 12), (Points{{0, 0}, {1, 0}, {2, 1}, {5, 2}, {8, 2}, {9, 3}, {10, 3}}));
    EXPECT_EQ(Visits(0, 0, 7, 7), (Points{{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}}));
    EXPECT_EQ(Visits(0, 0, 3, 7), (Points{{0, 0}, {0, 1}, {1, 2}, {1, 3}, {2, 4}, {2, 5}, {3, 6}, {3, 7}}));
    EXPECT_EQ(Visits(2, 2, 8, 2), (Points{{2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 2}, {7, 2}, {8, 2}}));
    EXPECT_EQ(Visits(-5, 0, 5, 0), (Points{{-5, 0}, {-3, 0}, {-2, 0}, {-1, 0}, {0, 0}, {0, 0}, {1, 0}, {2, 0},
                                           {3, 0}, {4, 0}, {5, 0}}));
    const Points Steep = Visits(0, 0, 3, -10);
    ASSERT_EQ(Steep.size(), 11u);
    EXPECT_EQ(Steep[0], (TPoint{0, 0}));
    EXPECT_EQ(Steep[1], (TPoint{0, 0}));
    EXPECT_EQ(Steep[10], (TPoint{3, -9}));
}

class LineTest : public ::testing::TestWithParam<TRowOrder> {};

TEST_P(LineTest, TheTestersLineAtWidthThreePatternOne)
{
    TPendril S(GetParam());
    S.SetWidth(561);
    S.SetHeight(61);
    S.SetPenColor(clWhite);
    S.SetPenWidth(3);
    S.SetLinePattern(1);
    S.Line(15, 30, 545, 30);
    EXPECT_EQ(S.DrawRect(), (TRect{12, 27, 548, 33}));
    for (int Y = 0; Y < 61; ++Y)
        for (int X = 0; X < 561; ++X) {
            const bool Painted = Y >= 29 && Y <= 31 && X >= 15 && X <= 545 && ((X - 15) / 3) % 2 == 0;
            ASSERT_EQ(S.ScanLine(Y)[X] != 0, Painted) << X << "," << Y;
        }
}

// Row 0 of a 20 x 10 surface after the lines, '#' for a painted pixel.
std::string RowAfter(TRowOrder Order, uint8_t Width, uint8_t Pattern, std::vector<std::array<int, 4>> Lines)
{
    TPendril S(Order);
    S.SetWidth(20);
    S.SetPenColor(clWhite);
    S.SetPenWidth(Width);
    S.SetLinePattern(Pattern);
    for (const auto& L : Lines) S.Line(L[0], L[1], L[2], L[3]);
    std::string Row;
    for (int X = 0; X < 20; ++X) Row += S.ScanLine(0)[X] ? '#' : '.';
    return Row;
}

TEST_P(LineTest, WidthTwoPatternFourGivesDashesOfFour)
{
    EXPECT_EQ(RowAfter(GetParam(), 2, 4, {{0, 0, 15, 0}}), "####....####........");
}

TEST_P(LineTest, ThePatternRestartsAtEveryCall)
{
    EXPECT_EQ(RowAfter(GetParam(), 1, 1, {{0, 0, 9, 0}, {9, 0, 18, 0}}), "#.#.#.#.##.#.#.#.#..");
}

TEST_P(LineTest, AZeroLengthLineIsOneDotWhateverThePattern)
{
    TPendril S(GetParam());
    S.SetPenColor(clWhite);
    S.SetPenWidth(3);
    S.SetLinePattern(3);
    S.SetLineEnds(0xC5);
    S.Line(5, 5, 5, 5);
    EXPECT_EQ(S.DrawRect(), (TRect{2, 2, 8, 8}));
    EXPECT_EQ(SetPixels(S, 0).size(), 9u);
}

TEST_P(LineTest, WorkedAndEdgeLinesMatchTheLiteralForm)
{
    const struct { int X1, Y1, X2, Y2; } Lines[] = {
        {0, 0, 10, 3}, {-5, 0, 5, 0}, {0, 0, 3, -10}, {10, 10, 3, 13}, {-20, -3, 45, 17},
        {31, 0, 0, 31}, {5, -40, 6, 70}, {0, 0, 0, 31}, {-7, 15, 38, 15},
    };
    for (uint8_t W : {1, 2, 3, 8, 15})
        for (uint8_t P : {0, 1, 12, 15}) {
            testing::TDrawingRecord Record(32, 24);
            Record.PenColor(0x00ABCDEF).PenWidth(W).LinePattern(P);
            for (const auto& L : Lines) Record.Line(L.X1, L.Y1, L.X2, L.Y2);
            EXPECT_TRUE(Record.SameOn(GetParam(), "edge-lines")) << "width " << int(W) << ", pattern " << int(P);
        }
}

// Beyond the 16-bit walk the line is drawn over its visible part only: every
// set pixel lies within the pen's reach, plus one pixel, of the exact segment,
// and the visible stretch is drawn without a gap: every column (x major) or
// row (y major) in which the exact line crosses the surface holds a pixel of
// the pen within its reach of the crossing.
TEST_P(LineTest, LinesLongerThanTheWalkDrawTheirVisiblePart)
{
    constexpr int W = 64, H = 48;
    const struct { int X1, Y1, X2, Y2; } Lines[] = {
        {-100000, 10, 100000, 20},       {INT_MIN, 5, INT_MAX, 25},    {13, INT_MIN, 17, INT_MAX},
        {INT_MAX, INT_MAX, INT_MIN, INT_MIN}, {-70000, -70000, 70000, 70000}, {40, -1000000, 5, 1000000},
        {100000, 47, -100000, 0},        {-65536, 30, 65536, 30},      {70, -66000, -10, 66000},
        {-2000000, -1000000, 2000000, 1000000},
    };
    for (const int PenWidth : {1, 3})
    for (const auto& L : Lines) {
        TPendril S(GetParam());
        S.SetWidth(W);
        S.SetHeight(H);
        S.SetPenColor(clWhite);
        S.SetPenWidth(uint8_t(PenWidth));
        S.Line(L.X1, L.Y1, L.X2, L.Y2);
        const std::string Name = "width " + std::to_string(PenWidth) + ", " + std::to_string(L.X1) + "," + std::to_string(L.Y1) + " to " +
                                 std::to_string(L.X2) + "," + std::to_string(L.Y2);
        const double DX = double(L.X2) - L.X1, DY = double(L.Y2) - L.Y1;
        const double Len = std::hypot(DX, DY);
        for (int Y = 0; Y < H; ++Y)
            for (int X = 0; X < W; ++X) {
                if (!S.ScanLine(Y)[X]) continue;
                const double Distance = std::fabs((X - double(L.X1)) * DY - (Y - double(L.Y1)) * DX) / Len;
                EXPECT_LE(Distance, 1.5 + 1.0) << Name << ": " << X << "," << Y;
            }
        // The crossing of the exact line with each column (or row) of the
        // longer axis; a pixel of the pen within its reach, plus one, of it.
        // The one-pixel pen leaves no neighbour to hide a lost step.
        const bool YMajor = std::fabs(DY) > std::fabs(DX);
        const int Along = YMajor ? H : W, Across = YMajor ? W : H;
        int Crossed = 0;
        for (int M = 0; M < Along; ++M) {
            const double Minor = YMajor ? L.X1 + (M - double(L.Y1)) * DX / DY : L.Y1 + (M - double(L.X1)) * DY / DX;
            if (Minor < 0 || Minor > Across - 1) continue;
            ++Crossed;
            bool Painted = false;
            const int Reach = PenWidth / 2 + 1;
            for (int K = std::max(0, int(Minor) - Reach); K <= std::min(Across - 1, int(Minor) + 1 + Reach); ++K)
                Painted = Painted || (YMajor ? S.ScanLine(M)[K] : S.ScanLine(K)[M]) != 0;
            EXPECT_TRUE(Painted) << Name << ": no pen pixel at " << (YMajor ? "row " : "column ") << M;
        }
        EXPECT_GT(Crossed, 0) << Name;
    }
    // Solid and horizontal through the middle: the whole row is painted.
    TPendril S(GetParam());
    S.SetPenColor(clWhite);
    S.Line(INT_MIN, 4, INT_MAX, 4);
    for (int X = 0; X < 10; ++X) EXPECT_NE(S.ScanLine(4)[X], 0u);
}

// Ends at the extremes of the coordinate range, inside and far outside the
// 16-bit walk: each call writes only pixels within its ends' box widened by
// the pen's margin, and the draw rectangle of Line and Dot stays on the
// surface.
TEST_P(LineTest, CoordinatesAtTheEndsOfTheRangeAreSafe)
{
    TPendril S(GetParam());
    S.SetPenColor(clWhite);
    const int Ends[] = {INT_MIN, INT_MIN + 1, -65536, -1, 0, 9, 65535, INT_MAX - 1, INT_MAX};
    // Calls fn on a cleared surface and checks the pixels it changed.
    const auto Check = [&](const char* Call, int64_t X1, int64_t Y1, int64_t X2, int64_t Y2, auto&& Draw) {
        testing::FillAll(S, 0);
        Draw();
        const int64_t M = S.PenWidth() / 2 + 2;
        for (int32_t Y = 0; Y < S.Height(); ++Y)
            for (int32_t X = 0; X < S.Width(); ++X)
                if (S.ScanLine(Y)[X] != 0) {
                    ASSERT_TRUE(std::min(X1, X2) - M <= X && X <= std::max(X1, X2) + M &&
                                std::min(Y1, Y2) - M <= Y && Y <= std::max(Y1, Y2) + M)
                        << Call << " (" << X1 << ", " << Y1 << ") to (" << X2 << ", " << Y2 << ") wrote (" << X
                        << ", " << Y << ")";
                }
        const TRect& R = S.DrawRect();
        ASSERT_TRUE(R.Left >= 0 && R.Top >= 0 && R.Right <= S.Width() && R.Bottom <= S.Height()) << Call;
    };
    for (uint8_t W : {1, 15})
        for (int A : Ends)
            for (int B : Ends) {
                S.SetPenWidth(W);
                S.SetLinePattern(13);
                Check("Line", A, B, B, A, [&] { S.Line(A, B, B, A); });
                Check("Line", A, A, B, B, [&] { S.Line(A, A, B, B); });
                Check("PlainLine", A, B, B, A, [&] { S.PlainLine(A, B, B, A); });
                Check("PlainLine", A, 0, B, 9, [&] { S.PlainLine(A, 0, B, 9); });
                Check("Dot", A, B, A, B, [&] { S.Dot(A, B); });
            }
}

INSTANTIATE_TEST_SUITE_P(RowOrders, LineTest, testing::AllRowOrders, testing::RowOrderName);

}  // namespace
}  // namespace pendril
