// SPDX-License-Identifier: MIT
// The bitmap's canvas: rectangles and one-pixel lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <utility>
#include <string>
#include <vector>

#include "pendril/bitmap.h"
#include "seeded_random.h"
#include "test_support.h"
#include "wide_cross.h"

namespace pendril {
namespace {

using testing::PixelAt;
using testing::SetPixels;

// Runs each case on a 12 x 10 bitmap in the row order given as parameter. Coordinates count from
// the top in both orders, so the expected lists are the same.
class CanvasTest : public ::testing::TestWithParam<TRowOrder> {
protected:
    CanvasTest() : B(GetParam())
    {
        B.SetWidth(12);
        B.SetHeight(10);
    }
    std::vector<std::string> Line(int X1, int Y1, int X2, int Y2)
    {
        // Cleared on each call, since one test draws many lines on the same bitmap and SetPixels
        // would list the earlier ones too.
        testing::FillAll(B, 0);
        B.Canvas().Pen.Color = clWhite;
        B.Canvas().MoveTo(X1, Y1);
        B.Canvas().LineTo(X2, Y2);
        // The list runs row by row and left to right, whatever direction the line was drawn in, so
        // expected lists are written in that order.
        return SetPixels(B, 0);
    }
    TBitmap B;
};

TEST_P(CanvasTest, FillRectExcludesRightAndBottomAndClips)
{
    B.Canvas().Brush.Color = 0x00FFF0F0;  // TColor: blue 255, green and red 240
    // Columns -3 to 1 and rows 8 to 49 clip to columns 0 and 1 and rows 8 and 9, which leaves four
    // pixels.
    B.Canvas().FillRect({-3, 8, 2, 50});
    EXPECT_EQ((SetPixels(B, 0)), (std::vector<std::string>{"0,8", "1,8", "0,9", "1,9"}));
    // TColor has blue in its high byte and a pixel has it in the low byte, so 0x00FFF0F0 is stored
    // as 0x00F0F0FF.
    EXPECT_EQ(PixelAt(B, 0, 8), 0x00F0F0FFu);
    testing::FillAll(B, 0);
    B.Canvas().FillRect({5, 5, 3, 7});  // inverted: nothing
    // The height of this rectangle does not fit in 32 bits, so clipping must compare edges and not
    // compute sizes.
    B.Canvas().FillRect({INT_MIN, INT_MIN, INT_MIN + 1, INT_MAX});
    EXPECT_TRUE(SetPixels(B, 0).empty());
}

TEST_P(CanvasTest, LineCoversItsStartAndNotItsEnd)
{
    using V = std::vector<std::string>;
    EXPECT_EQ(Line(2, 3, 6, 3), (V{"2,3", "3,3", "4,3", "5,3"}));
    // Backwards the excluded end is the left one, so the pixels are 3 to 6 and not 2 to 5. Lines
    // joined end to start thus draw each joint once.
    EXPECT_EQ(Line(6, 3, 2, 3), (V{"3,3", "4,3", "5,3", "6,3"}));
    EXPECT_EQ(Line(4, 1, 4, 4), (V{"4,1", "4,2", "4,3"}));
    EXPECT_EQ(Line(4, 4, 4, 1), (V{"4,2", "4,3", "4,4"}));
    EXPECT_EQ(Line(0, 0, 3, 3), (V{"0,0", "1,1", "2,2"}));
    // Nearest pixel on the shorter axis, ties toward positive coordinates.
    EXPECT_EQ(Line(0, 0, 4, 2), (V{"0,0", "1,1", "2,1", "3,2"}));
    // The tie rule does not turn with the direction: at x = 3 the exact y is 1.5 and goes to 2,
    // just as it does in the forward line above.
    EXPECT_EQ(Line(4, 2, 0, 0), (V{"1,1", "2,1", "3,2", "4,2"}));
    EXPECT_TRUE(Line(5, 5, 5, 5).empty());
    EXPECT_EQ(B.Canvas().PenPos(), (TPoint{5, 5}));
}

TEST_P(CanvasTest, LinesFromTheEndsOfTheRangeDrawOnlyTheirVisiblePart)
{
    // The length is 2^32 - 1, beyond 32 bits, and the visible part is the full width of 12.
    // Differences must be taken in 64 bits and the hidden part skipped, not walked.
    const auto Row = Line(INT_MIN, 4, INT_MAX, 4);
    EXPECT_EQ(Row.size(), 12u);
    const auto Column = Line(7, INT_MAX, 7, INT_MIN);
    EXPECT_EQ(Column.size(), 10u);
    // Over the whole range of x this line rises by only 5 rows from INT_MIN, so it stays far above
    // the surface.
    EXPECT_TRUE(Line(INT_MIN, INT_MIN, INT_MAX, INT_MIN + 5).empty());
}

INSTANTIATE_TEST_SUITE_P(RowOrders, CanvasTest, testing::AllRowOrders, testing::RowOrderName);

}  // namespace
}  // namespace pendril

namespace pendril {
namespace {

using wide::Int128;

// The line's pixels by the closed rule, one exact division per pixel.
std::vector<std::string> LiteralCanvasLine(int W, int H, int32_t X1, int32_t Y1, int32_t X2, int32_t Y2)
{
    // The ends can be up to 2^32 - 1 apart, so they are widened before subtracting.
    const int64_t DX = int64_t(X2) - X1, DY = int64_t(Y2) - Y1;
    // On an exact diagonal x is the longer axis, because the comparison is strict.
    const bool YMajor = (DY < 0 ? -DY : DY) > (DX < 0 ? -DX : DX);
    // N is the number of pixels with the end excluded. For equal ends it is 0, so the loop is not
    // entered and nothing divides by zero.
    const int64_t N = YMajor ? (DY < 0 ? -DY : DY) : (DX < 0 ? -DX : DX);
    std::vector<std::pair<int64_t, int64_t>> Pixels;
    for (int64_t I = 0; I < N; ++I) {
        const int64_t Major = (YMajor ? Y1 : X1) + I * ((YMajor ? DY : DX) > 0 ? 1 : -1);
        // Num / Den is I * D / N + 1/2, with D the shorter axis's difference; its floor is the
        // nearest pixel with ties upward. From (0, 0) to (4, 2), I = 1 gives 8 / 8 = 1. The
        // product can pass 2^64, hence the 128 bits.
        const Int128 Num = 2 * Int128(I) * (YMajor ? DX : DY) + N, Den = 2 * Int128(N);
        // Division truncates toward zero, so a negative quotient with a remainder needs one less
        // to be a floor. With a difference of -3 over N = 4, I = 1 gives -2 / 8: truncated 0,
        // corrected -1, the nearest to -0.75.
        const Int128 Q = Num / Den - ((Num % Den != 0 && Num < 0) ? 1 : 0);
        const int64_t Minor = (YMajor ? X1 : Y1) + int64_t(Q);
        const int64_t X = YMajor ? Minor : Major, Y = YMajor ? Major : Minor;
        // Stored as (y, x), so that sorting gives the row-by-row order of SetPixels.
        if (X >= 0 && X < W && Y >= 0 && Y < H) Pixels.push_back({Y, X});
    }
    std::sort(Pixels.begin(), Pixels.end());
    Pixels.erase(std::unique(Pixels.begin(), Pixels.end()), Pixels.end());
    std::vector<std::string> Out;
    for (const auto& [Y, X] : Pixels) Out.push_back(std::to_string(X) + "," + std::to_string(Y));
    return Out;
}

// Rows and columns are stored as runs; they keep the closed rule's pixels,
// including runs long enough for the vector blocks and ends far off.
TEST(CanvasLineTest, RowsAndColumnsMatchTheClosedRule)
{
    TSeededRandom Rng(11);
    for (int Case = 0; Case < 3000; ++Case) {
        TBitmap B(Case % 2 ? TRowOrder::TopDown : TRowOrder::BottomUp);
        const int W = 1 + int(Rng.Next() % 100), H = 1 + int(Rng.Next() % 100);
        B.SetWidth(W);
        B.SetHeight(H);
        const auto Coordinate = [&](int Size) { return int32_t(Rng.Next() % (Size + 60)) - 30; };
        // Case % 4 picks the kind: 0 and 1 are rows, 2 and 3 are columns. Coordinates reach up to
        // 30 pixels beyond either edge, so some lines miss the surface.
        const int32_t Fixed = Case % 4 < 2 ? Coordinate(H) : Coordinate(W);
        int32_t A = Coordinate(Case % 4 < 2 ? W : H), Z = Coordinate(Case % 4 < 2 ? W : H);
        // Setting the sign bit makes the start negative, usually by a great distance; the mask in
        // case 3 makes the end of a column large and positive instead.
        if (Case % 4 == 1) A = int32_t(Rng.Word()) | INT32_MIN;  // from far off, through the surface
        if (Case % 4 == 3) Z = int32_t(Rng.Word() & INT32_MAX);
        const bool Row = Case % 4 < 2;
        const int32_t X1 = Row ? A : Fixed, Y1 = Row ? Fixed : A, X2 = Row ? Z : Fixed, Y2 = Row ? Fixed : Z;
        if (std::abs(int64_t(X2) - X1) + std::abs(int64_t(Y2) - Y1) > 4000) {
            // Too long for the closed rule's loop: the visible part is the
            // clipped interval between the ends, the end excluded.
            B.Canvas().Pen.Color = clWhite;
            B.Canvas().MoveTo(X1, Y1);
            B.Canvas().LineTo(X2, Y2);
            const int64_t From = Row ? X1 : Y1, To = Row ? X2 : Y2;
            // Forwards the pixels are [From, To), backwards [To + 1, From + 1): from 6 to 2 that
            // is 3 to 6. Clipping to the surface then bounds the loop below.
            const int64_t Lo = std::max<int64_t>(From < To ? From : To + 1, 0);
            const int64_t Hi = std::min<int64_t>(From < To ? To : From + 1, Row ? W : H);
            std::vector<std::string> Expected;
            for (int64_t V = Lo; V < Hi && Fixed >= 0 && Fixed < (Row ? H : W); ++V)
                Expected.push_back(Row ? std::to_string(V) + "," + std::to_string(Fixed)
                                       : std::to_string(Fixed) + "," + std::to_string(V));
            ASSERT_EQ(testing::SetPixels(B, 0), Expected)
                << X1 << "," << Y1 << " to " << X2 << "," << Y2 << " on " << W << "x" << H;
            continue;
        }
        B.Canvas().Pen.Color = clWhite;
        B.Canvas().MoveTo(X1, Y1);
        B.Canvas().LineTo(X2, Y2);
        ASSERT_EQ(testing::SetPixels(B, 0), LiteralCanvasLine(W, H, X1, Y1, X2, Y2))
            << X1 << "," << Y1 << " to " << X2 << "," << Y2 << " on " << W << "x" << H;
    }
}

TEST(CanvasLineTest, IncrementalLinesMatchTheClosedRule)
{
    TSeededRandom Rng(7);
    // Half the coordinates lie within 2 pixels of the surface, a quarter within 10 and a quarter
    // anywhere from -1000 to 999, so that lines enter and leave through the edges at many slopes.
    const auto Coordinate = [&](int Size) {
        switch (Rng.Next() % 4) {
        case 0: return int32_t(Rng.Next() % (Size + 20)) - 10;
        case 1: return int32_t(Rng.Next() % 2000) - 1000;
        default: return int32_t(Rng.Next() % (Size + 4)) - 2;
        }
    };
    for (int Case = 0; Case < 3000; ++Case) {
        TBitmap B(Case % 2 ? TRowOrder::TopDown : TRowOrder::BottomUp);
        const int W = 1 + int(Rng.Next() % 40), H = 1 + int(Rng.Next() % 30);
        B.SetWidth(W);
        B.SetHeight(H);
        // Each case takes its numbers from one seeded sequence, so an added or reordered draw
        // changes all the cases after it.
        const int32_t X1 = Coordinate(W), Y1 = Coordinate(H), X2 = Coordinate(W), Y2 = Coordinate(H);
        B.Canvas().Pen.Color = clWhite;
        B.Canvas().MoveTo(X1, Y1);
        B.Canvas().LineTo(X2, Y2);
        ASSERT_EQ(testing::SetPixels(B, 0), LiteralCanvasLine(W, H, X1, Y1, X2, Y2))
            << X1 << "," << Y1 << " to " << X2 << "," << Y2 << " on " << W << "x" << H;
    }
}

}  // namespace
}  // namespace pendril
