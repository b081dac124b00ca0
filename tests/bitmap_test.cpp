// SPDX-License-Identifier: MIT
// The platform bitmap: sizes, row layout and what a resize keeps.
#include <gtest/gtest.h>

#include <climits>
#include <new>
#include <stdexcept>

#include "pendril/bitmap.h"
#include "test_support.h"

namespace pendril {
namespace {

using testing::PixelAt;

class BitmapTest : public ::testing::TestWithParam<TRowOrder> {};

TEST_P(BitmapTest, NewPixelsAreZeroAndResizeKeepsTheSharedArea)
{
    TBitmap B(GetParam());
    B.SetWidth(4);
    B.SetHeight(3);
    for (int Y = 0; Y < 3; ++Y)
        for (int X = 0; X < 4; ++X) {
            EXPECT_EQ(PixelAt(B, X, Y), 0u);
            B.ScanLine(Y)[X] = uint32_t(10 * Y + X + 1);
        }
    B.SetWidth(6);  // wider: old columns kept, new ones zero
    B.SetHeight(2); // shorter: rows 0 and 1 kept
    B.SetHeight(4);
    for (int Y = 0; Y < 4; ++Y)
        for (int X = 0; X < 6; ++X)
            EXPECT_EQ(PixelAt(B, X, Y), (Y < 2 && X < 4) ? uint32_t(10 * Y + X + 1) : 0u) << X << "," << Y;
}

TEST_P(BitmapTest, RowsAreEquallySpacedInTheChosenOrder)
{
    TBitmap B(GetParam());
    B.SetWidth(7);
    B.SetHeight(5);
    const auto Step = reinterpret_cast<const char*>(B.ScanLine(1)) - reinterpret_cast<const char*>(B.ScanLine(0));
    EXPECT_EQ(Step, GetParam() == TRowOrder::TopDown ? 28 : -28);
    for (int Y = 1; Y < 5; ++Y)
        EXPECT_EQ(reinterpret_cast<const char*>(B.ScanLine(Y)) - reinterpret_cast<const char*>(B.ScanLine(Y - 1)), Step);
    EXPECT_THROW(B.ScanLine(5), std::out_of_range);
    EXPECT_THROW(B.ScanLine(-1), std::out_of_range);
}

TEST_P(BitmapTest, NegativeSizesActAsZero)
{
    TBitmap B(GetParam());
    B.SetWidth(-5);
    B.SetHeight(3);
    EXPECT_EQ(B.Width(), 0);
    EXPECT_EQ(B.Height(), 3);
    EXPECT_THROW(B.ScanLine(0), std::out_of_range);
}

// Rows too wide for the 32-bit row distance, and more words than the address
// space holds: both refused before any allocation is tried, and the bitmap
// keeps its size, its memory and its pixels.
TEST_P(BitmapTest, AnImpossibleSizeThrowsBadAllocAndChangesNothing)
{
    TBitmap B(GetParam());
    B.SetWidth(3);
    B.SetHeight(3);
    B.ScanLine(1)[1] = 42;
    const uint32_t* const Row1 = B.ScanLine(1);
    EXPECT_THROW(B.SetWidth(INT_MAX), std::bad_alloc);
    EXPECT_EQ(B.Width(), 3);
    EXPECT_EQ(B.Height(), 3);
    EXPECT_EQ(B.ScanLine(1), Row1);
    EXPECT_EQ(PixelAt(B, 1, 1), 42u);

    TBitmap Empty(GetParam());
    Empty.SetWidth(INT_MAX);  // no pixels while the height is 0
    EXPECT_THROW(Empty.SetHeight(INT_MAX), std::bad_alloc);
    EXPECT_EQ(Empty.Height(), 0);
    EXPECT_EQ(Empty.Width(), INT_MAX);
}

INSTANTIATE_TEST_SUITE_P(RowOrders, BitmapTest, testing::AllRowOrders, testing::RowOrderName);

}  // namespace
}  // namespace pendril
