// SPDX-License-Identifier: MIT
// Helpers shared by the unit's tests: reading a surface's pixels in image
// order, comparing two surfaces, the row orders every drawing test runs in.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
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

// Whether the K-th of a test's few costly cases (huge surfaces) runs: every
// one, or every third in sanitizer builds.
inline bool CostlyCaseRuns(int K) { return CaseScale == 1 || K % 3 == 0; }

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

// The rows of a bitmap as one block, when they lie next to each other (rows
// of its own always do): the lowest address and the pixel count; null
// otherwise.
inline std::pair<const uint32_t*, size_t> PixelBlock(const TBitmap& Bitmap)
{
    const int32_t W = Bitmap.Width(), H = Bitmap.Height();
    if (W <= 0 || H <= 0) return {nullptr, 0};
    const uint32_t* First = Bitmap.ScanLine(0);
    const uint32_t* Last = Bitmap.ScanLine(H - 1);
    const uint32_t* Low = std::min(First, Last);
    if (std::max(First, Last) - Low != std::ptrdiff_t(H - 1) * W) return {nullptr, 0};
    return {Low, size_t(W) * size_t(H)};
}

inline void FillAll(TBitmap& Bitmap, uint32_t Value)
{
    if (const auto [Block, Count] = PixelBlock(Bitmap); Block != nullptr) {
        std::fill_n(const_cast<uint32_t*>(Block), Count, Value);
        return;
    }
    for (int32_t Y = 0; Y < Bitmap.Height() && Bitmap.Width() > 0; ++Y)
        std::fill_n(Bitmap.ScanLine(Y), Bitmap.Width(), Value);
}

// Success when both bitmaps have the same size and pixels; otherwise names the
// first differing pixel. Whole blocks (or rows) are compared first; only a
// difference is looked for pixel by pixel.
inline ::testing::AssertionResult SamePixels(const TBitmap& A, const TBitmap& B)
{
    if (A.Width() != B.Width() || A.Height() != B.Height())
        return ::testing::AssertionFailure() << "sizes differ";
    const auto [BlockA, CountA] = PixelBlock(A);
    const auto [BlockB, CountB] = PixelBlock(B);
    if (BlockA != nullptr && BlockB != nullptr && A.ScanLine(0) - BlockA == B.ScanLine(0) - BlockB &&
        std::equal(BlockA, BlockA + CountA, BlockB))
        return ::testing::AssertionSuccess();
    const size_t W = size_t(std::max(A.Width(), 0));
    for (int32_t Y = 0; Y < A.Height() && W > 0; ++Y) {
        const uint32_t *RowA = A.ScanLine(Y), *RowB = B.ScanLine(Y);
        const auto [AtA, AtB] = std::mismatch(RowA, RowA + W, RowB);
        if (AtA == RowA + W) continue;
        std::ostringstream S;
        S << "first difference at (" << (AtA - RowA) << ", " << Y << "): " << std::hex << *AtA << " vs " << *AtB;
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
