// SPDX-License-Identifier: MIT
// Helpers shared by the unit's tests: reading a surface's pixels in image
// order, comparing two surfaces, the row orders every drawing test runs in.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "pendril/bitmap.h"
#include "pendril/types.h"

namespace pendril {
inline void PrintTo(TRowOrder Order, std::ostream* Out)
{
    *Out << (Order == TRowOrder::BottomUp ? "bottom-up" : "top-down");
}
}  // namespace pendril

namespace pendril::testing {

// The share of the seeded cases that a differential test runs: sanitizer
// builds run a tenth of them.
#ifdef PENDRIL_FEWER_CASES
inline constexpr uint32_t CaseScale = 10;
#else
inline constexpr uint32_t CaseScale = 1;
#endif

inline const auto AllRowOrders = ::testing::Values(TRowOrder::BottomUp, TRowOrder::TopDown);

inline std::string RowOrderName(const ::testing::TestParamInfo<TRowOrder>& Info)
{
    return Info.param == TRowOrder::BottomUp ? "BottomUp" : "TopDown";
}

// Pixels in image order: row 0 first, each row left to right.
inline std::vector<uint32_t> ImagePixels(const TBitmap& Bitmap)
{
    std::vector<uint32_t> Out;
    for (int32_t Y = 0; Y < Bitmap.Height() && Bitmap.Width() > 0; ++Y) {
        const uint32_t* Row = Bitmap.ScanLine(Y);
        Out.insert(Out.end(), Row, Row + Bitmap.Width());
    }
    return Out;
}

inline uint32_t PixelAt(const TBitmap& Bitmap, int32_t X, int32_t Y) { return Bitmap.ScanLine(Y)[X]; }

inline void FillAll(TBitmap& Bitmap, uint32_t Value)
{
    for (int32_t Y = 0; Y < Bitmap.Height() && Bitmap.Width() > 0; ++Y) {
        uint32_t* Row = Bitmap.ScanLine(Y);
        for (int32_t X = 0; X < Bitmap.Width(); ++X) Row[X] = Value;
    }
}

// Success when both bitmaps have the same size and pixels; otherwise names the
// first differing pixel.
inline ::testing::AssertionResult SamePixels(const TBitmap& A, const TBitmap& B)
{
    if (A.Width() != B.Width() || A.Height() != B.Height())
        return ::testing::AssertionFailure() << "sizes differ";
    for (int32_t Y = 0; Y < A.Height() && A.Width() > 0; ++Y)
        for (int32_t X = 0; X < A.Width(); ++X)
            if (A.ScanLine(Y)[X] != B.ScanLine(Y)[X]) {
                std::ostringstream S;
                S << "first difference at (" << X << ", " << Y << "): " << std::hex << A.ScanLine(Y)[X]
                  << " vs " << B.ScanLine(Y)[X];
                return ::testing::AssertionFailure() << S.str();
            }
    return ::testing::AssertionSuccess();
}

// The set pixels (value != Background) as "x,y" strings, row by row.
inline std::vector<std::string> SetPixels(const TBitmap& Bitmap, uint32_t Background)
{
    std::vector<std::string> Out;
    for (int32_t Y = 0; Y < Bitmap.Height() && Bitmap.Width() > 0; ++Y)
        for (int32_t X = 0; X < Bitmap.Width(); ++X)
            if (Bitmap.ScanLine(Y)[X] != Background) Out.push_back(std::to_string(X) + "," + std::to_string(Y));
    return Out;
}

}  // namespace pendril::testing
