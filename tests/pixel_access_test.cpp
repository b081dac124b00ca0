// SPDX-License-Identifier: MIT
// Rows as spans and the pixel view: top row first whatever the storage
// order, empty outside the rows, never throwing.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>

#include "caller_buffer.h"
#include "pendril/pendril_unit.h"
#include "test_support.h"

namespace pendril {
namespace {

class PixelAccessTest : public ::testing::TestWithParam<TRowOrder> {};

// Each row is the one ScanLine names, Width pixels long; the view's rows are
// the same, its stride the distance from one to the next.
void ExpectRowsAndViewAgree(TBitmap& B)
{
    const TBitmap& Const = B;
    const TPixelView View = B.Pixels();
    const TConstPixelView ConstView = Const.Pixels();
    EXPECT_EQ(View.Width, B.Width());
    EXPECT_EQ(View.Height, B.Height());
    EXPECT_EQ(ConstView.StrideBytes, View.StrideBytes);
    EXPECT_EQ(View.Data(), B.ScanLine(0));
    EXPECT_EQ(ConstView.Data(), B.ScanLine(0));
    for (int32_t Y = 0; Y < B.Height(); ++Y) {
        EXPECT_EQ(B.Row(Y).data(), B.ScanLine(Y));
        EXPECT_EQ(B.Row(Y).size(), size_t(B.Width()));
        EXPECT_EQ(Const.Row(Y).data(), B.ScanLine(Y));
        EXPECT_EQ(View.Row(Y).data(), B.ScanLine(Y));
        EXPECT_EQ(ConstView.Row(Y).data(), B.ScanLine(Y));
        if (Y > 0) {
            EXPECT_EQ(reinterpret_cast<const char*>(B.ScanLine(Y)) - reinterpret_cast<const char*>(B.ScanLine(Y - 1)),
                      View.StrideBytes);
        }
    }
    for (const int32_t Outside : {-1, B.Height(), INT32_MIN, INT32_MAX}) {
        EXPECT_TRUE(B.Row(Outside).empty());
        EXPECT_TRUE(Const.Row(Outside).empty());
        EXPECT_TRUE(View.Row(Outside).empty());
    }
}

TEST_P(PixelAccessTest, RowsAreTheScanLinesTopRowFirst)
{
    TBitmap B(GetParam());
    B.SetWidth(7);
    B.SetHeight(5);
    EXPECT_EQ(B.Pixels().StrideBytes, GetParam() == TRowOrder::TopDown ? 28 : -28);
    ExpectRowsAndViewAgree(B);
    B.Row(3)[6] = 42;
    EXPECT_EQ(B.ScanLine(3)[6], 42u);

    testing::TCallerBuffer Buffer(9, 4, 3, GetParam());
    B.Attach(Buffer.Row0(), 9, 4, Buffer.StrideBytes());
    EXPECT_EQ(B.Pixels().StrideBytes, Buffer.StrideBytes());
    ExpectRowsAndViewAgree(B);
    B.Pixels().Row(2)[8] = 7;
    EXPECT_EQ(Buffer.At(8, 2), 7u);
}

TEST_P(PixelAccessTest, WithoutPixelsEveryRowIsEmpty)
{
    for (const auto& [W, H] : {std::pair{0, 5}, std::pair{5, 0}, std::pair{0, 0}}) {
        TBitmap B(GetParam());
        B.SetWidth(W);
        B.SetHeight(H);
        EXPECT_EQ(B.Pixels().Data(), nullptr);
        for (int32_t Y = -1; Y <= 5; ++Y) EXPECT_TRUE(B.Row(Y).empty()) << W << "x" << H << " row " << Y;
    }
}

INSTANTIATE_TEST_SUITE_P(RowOrders, PixelAccessTest, testing::AllRowOrders, testing::RowOrderName);

}  // namespace
}  // namespace pendril
