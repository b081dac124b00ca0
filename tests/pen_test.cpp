// SPDX-License-Identifier: MIT
// The round pen: discs, stamps, dots and plain lines.
#include <gtest/gtest.h>

#include <climits>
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
using V = std::vector<std::string>;
using Points = std::vector<TPoint>;

// Pins down the round pen in steps: the mask each width gives, the pixels a stamp leaves, the
// rectangle a dot reports and the stamps a plain line makes. The literal form is held to the same
// constant masks and to the listed line positions, then serves as the comparison for lines on the
// unit. Fixture tests expect the same pixels in either row order.
TEST(PenMaskTest, EveryWidthGivesItsDisc)
{
    // Entry W - 1 holds the rows of width W, one bit per column: for width 4, 0x0006 sets the two
    // middle columns and 0x000F all four.
    const std::vector<std::vector<uint16_t>> Masks = {
        {0x0001},
        {0x0003, 0x0003},
        {0x0007, 0x0007, 0x0007},
        {0x0006, 0x000F, 0x000F, 0x0006},
        {0x000E, 0x001F, 0x001F, 0x001F, 0x000E},
        {0x001E, 0x003F, 0x003F, 0x003F, 0x003F, 0x001E},
        {0x001C, 0x003E, 0x007F, 0x007F, 0x007F, 0x003E, 0x001C},
        {0x003C, 0x007E, 0x00FF, 0x00FF, 0x00FF, 0x00FF, 0x007E, 0x003C},
        {0x007C, 0x00FE, 0x01FF, 0x01FF, 0x01FF, 0x01FF, 0x01FF, 0x00FE, 0x007C},
        {0x0078, 0x01FE, 0x01FE, 0x03FF, 0x03FF, 0x03FF, 0x03FF, 0x01FE, 0x01FE, 0x0078},
        {0x00F8, 0x01FC, 0x03FE, 0x07FF, 0x07FF, 0x07FF, 0x07FF, 0x07FF, 0x03FE, 0x01FC, 0x00F8},
        {0x00F0, 0x03FC, 0x07FE, 0x07FE, 0x0FFF, 0x0FFF, 0x0FFF, 0x0FFF, 0x07FE, 0x07FE, 0x03FC, 0x00F0},
        {0x01F0, 0x07FC, 0x0FFE, 0x0FFE, 0x1FFF, 0x1FFF, 0x1FFF, 0x1FFF, 0x1FFF, 0x0FFE, 0x0FFE, 0x07FC,
         0x01F0},
        {0x03F0, 0x07F8, 0x0FFC, 0x1FFE, 0x3FFF, 0x3FFF, 0x3FFF, 0x3FFF, 0x3FFF, 0x3FFF, 0x1FFE, 0x0FFC,
         0x07F8, 0x03F0},
        {0x03E0, 0x0FF8, 0x1FFC, 0x3FFE, 0x3FFE, 0x7FFF, 0x7FFF, 0x7FFF, 0x7FFF, 0x7FFF, 0x3FFE, 0x3FFE,
         0x1FFC, 0x0FF8, 0x03E0},
    };
    TPendril S;
    LiteralPendril L;
    // Widths in an order that passes through every one from another width.
    for (int W : {15, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}) {
        S.SetPenWidth(uint8_t(W));
        L.SetPenWidth(uint8_t(W));
        EXPECT_EQ(S.PenWidth(), W);
        // The offset is the pen row and column that lands on the stamped point: width 4 gives 1,
        // so the disc reaches one pixel left and two right.
        EXPECT_EQ(S.PenOffset(), (W - 1) / 2);
        for (int R = 0; R < 16; ++R) {
            // Rows from W on must be 0; going from width 15 to 1 first shows whether old rows are
            // cleared.
            const uint16_t Want = R < W ? Masks[W - 1][R] : 0;
            EXPECT_EQ(S.PenMask()[R], Want) << "width " << W << " row " << R;
            EXPECT_EQ(L.PenMask()[R], Want) << "literal, width " << W << " row " << R;
        }
        EXPECT_EQ(S.PatternLength(), 8 * W);
    }
}

TEST(PenMaskTest, WidthsOutsideOneToFifteenAreClamped)
{
    TPendril S;
    for (uint8_t W : {16, 255}) {
        S.SetPenWidth(3);
        S.SetPenWidth(W);
        EXPECT_EQ(S.PenWidth(), 15);
        EXPECT_EQ(S.PenOffset(), 7);
        EXPECT_EQ(S.PenMask()[0], 0x03E0);
        EXPECT_EQ(S.PatternLength(), 120);
    }
    S.SetPenWidth(0);  // a usable pen, never width 0
    EXPECT_EQ(S.PenWidth(), 1);
    EXPECT_EQ(S.PenMask()[0], 1);
    EXPECT_EQ(S.PatternLength(), 8);
}

class PenTest : public ::testing::TestWithParam<TRowOrder> {
protected:
    PenTest() : S(GetParam())
    {
        S.SetWidth(30);
        S.SetHeight(30);
        S.SetPenColor(clWhite);
    }
    TPendril S;
};

TEST_P(PenTest, StampsCoverTheirFootprint)
{
    S.SetPenWidth(5);
    S.StampPen(0, 0);
    // Offset 2 puts the disc on -2 to 2. The part on the surface is 3 x 3 less (2, 2), a corner
    // the mask leaves out.
    EXPECT_EQ(SetPixels(S, 0), (V{"0,0", "1,0", "2,0", "0,1", "1,1", "2,1", "0,2", "1,2"}));
    testing::FillAll(S, 0);
    S.SetPenWidth(2);
    S.StampPen(4, 6);
    EXPECT_EQ(SetPixels(S, 0), (V{"4,6", "5,6", "4,7", "5,7"}));
    testing::FillAll(S, 0);
    S.SetPenWidth(4);
    S.StampPen(10, 10);
    EXPECT_EQ(SetPixels(S, 0), (V{"10,9", "11,9", "9,10", "10,10", "11,10", "12,10", "9,11", "10,11",
                                  "11,11", "12,11", "10,12", "11,12"}));
}

TEST_P(PenTest, StampsAtTheEndsOfTheRangeWriteNothing)
{
    S.SetPenWidth(15);
    // With offset 7 the disc at -8 ends at -1 and at 37 starts at 30, both just off the surface.
    // Near INT_MIN and INT_MAX, applying the offset in 32 bits would overflow.
    for (int X : {INT_MIN, INT_MIN + 3, -8, 37, INT_MAX - 3, INT_MAX})
        for (int Y : {INT_MIN, -8, 37, INT_MAX}) S.StampPen(X, Y);
    EXPECT_TRUE(SetPixels(S, 0).empty());
    // Only the disc's rightmost column reaches column 0, in pen rows 5 to 9.
    S.StampPen(-7, 36);
    // From row 36, pen rows 5 to 9 fall on 34 to 38, below the surface; from row 29 they fall on
    // 27 to 31, of which three rows are left.
    S.StampPen(-7, 29);
    EXPECT_EQ(SetPixels(S, 0), (V{"0,27", "0,28", "0,29"}));
}

TEST_P(PenTest, DotSetsTheDrawRectangleAroundItsStamp)
{
    S.SetWidth(20);
    S.SetHeight(20);
    S.SetPenWidth(3);
    S.Dot(5, 5);
    EXPECT_EQ(S.DrawRect(), (TRect{2, 2, 8, 8}));
    S.SetPenWidth(1);
    S.Dot(5, 5);
    // The second dot replaces the rectangle: {3, 3, 7, 7} lies inside the first, so a union would
    // have kept 2 to 8.
    EXPECT_EQ(S.DrawRect(), (TRect{3, 3, 7, 7}));
}

TEST(PlainLineTest, WalksOneStampPerStepOfTheLongerAxis)
{
    // The positions follow from adding a half and cutting toward zero. On the way to (-4, -2),
    // step 1 gives x = -1 + 0.5, cut to 0, so the start is stamped twice and the last stamp is
    // (-3, -1).
    const struct { int X1, Y1, X2, Y2; Points Stamps; } Cases[] = {
        {0, 0, 5, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}}},
        {0, 0, 4, 2, {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}},
        {10, 10, 3, 13, {{10, 10}, {9, 10}, {8, 11}, {7, 11}, {6, 12}, {5, 12}, {4, 13}, {3, 13}}},
        {0, 0, 3, 7, {{0, 0}, {0, 1}, {1, 2}, {1, 3}, {2, 4}, {2, 5}, {3, 6}, {3, 7}}},
        {0, 0, 7, 7, {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}}},
        {0, 0, -4, -2, {{0, 0}, {0, 0}, {-1, 0}, {-2, -1}, {-3, -1}}},
        {2, 3, 2, 3, {{2, 3}}},
    };
    for (const auto& C : Cases) {
        LiteralPendril L;
        L.LogCalls = true;
        L.PlainLine(C.X1, C.Y1, C.X2, C.Y2);
        EXPECT_EQ(L.StampLog, C.Stamps) << C.X1 << "," << C.Y1 << " to " << C.X2 << "," << C.Y2;
        for (TRowOrder Order : {TRowOrder::BottomUp, TRowOrder::TopDown})
            for (uint8_t W : {1, 4, 9}) {
                testing::TDrawingRecord Record(16, 16, 0);
                Record.PenWidth(W).PlainLine(C.X1, C.Y1, C.X2, C.Y2);
                EXPECT_TRUE(Record.SameOn(Order, "plain-line")) << "width " << int(W);
                TPendril S(Order);
                Record.DrawOn(S);
                // Unlike Dot, a plain line leaves the draw rectangle at -1 throughout.
                EXPECT_EQ(S.DrawRect(), (TRect{-1, -1, -1, -1}));
            }
    }
}

INSTANTIATE_TEST_SUITE_P(RowOrders, PenTest, testing::AllRowOrders, testing::RowOrderName);

}  // namespace
}  // namespace pendril
