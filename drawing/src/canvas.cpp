// SPDX-License-Identifier: MIT
// The bitmap's canvas: solid rectangles and one-pixel lines, clipped.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "pendril/bitmap.h"
#include "run_writer.h"
#include "wide_cross.h"

namespace pendril {

namespace {

using wide::Int128;

// floor(A / B) for B > 0.
Int128 FloorDiv(Int128 A, Int128 B)
{
    const Int128 Q = A / B;
    return (A % B != 0 && A < 0) ? Q - 1 : Q;
}

// The pixels of the box with corners A and B, both included; a corner at
// INT32_MAX, never on a bitmap, is left out.
TRect BoxOf(TPoint A, TPoint B)
{
    const auto End = [](int32_t P, int32_t Q) { return std::max(P, Q) == INT32_MAX ? INT32_MAX : std::max(P, Q) + 1; };
    return {std::min(A.X, B.X), std::min(A.Y, B.Y), End(A.X, B.X), End(A.Y, B.Y)};
}

}  // namespace

TRect TCanvas::Bounds() const
{
    const auto Saturated = [](int64_t V) { return int32_t(std::min<int64_t>(V, INT32_MAX)); };
    return {std::max({FOrigin.X, FClip.Left, FPlane.Left}), std::max({FOrigin.Y, FClip.Top, FPlane.Top}),
            std::min({Saturated(int64_t(FOrigin.X) + FOwner.FWidth), FClip.Right, FPlane.Right}),
            std::min({Saturated(int64_t(FOrigin.Y) + FOwner.FHeight), FClip.Bottom, FPlane.Bottom})};
}

void TCanvas::StorePixel(int64_t X, int64_t Y, uint32_t Value)
{
    const TRect B = Bounds();
    if (X < B.Left || Y < B.Top || X >= B.Right || Y >= B.Bottom) return;
    FOwner.RowAt(static_cast<int32_t>(Y - FOrigin.Y))[X - FOrigin.X] = Value;
}

void TCanvas::StoreRect(int64_t Left, int64_t Top, int64_t Right, int64_t Bottom, uint32_t Value)
{
    const TRect B = Bounds();
    Left = std::max<int64_t>(Left, B.Left);
    Top = std::max<int64_t>(Top, B.Top);
    Right = std::min<int64_t>(Right, B.Right);
    Bottom = std::min<int64_t>(Bottom, B.Bottom);
    if (Left >= Right || Top >= Bottom) return;
    // Rows are equally spaced: one row address and the distance to the next.
    const auto Row = static_cast<int32_t>(Top - FOrigin.Y);
    uint32_t* const First = FOwner.RowAt(Row) + (Left - FOrigin.X);
    const std::ptrdiff_t Step = Bottom - Top > 1 ? FOwner.RowAt(Row + 1) - FOwner.RowAt(Row) : 0;
    if (Right - Left == 1) {  // a column: one store a row
        for (int64_t Y = 0; Y < Bottom - Top; ++Y) First[Y * Step] = Value;
        return;
    }
    for (int64_t Y = 0; Y < Bottom - Top; ++Y) TRunWriter::StoreSpan(First + Y * Step, size_t(Right - Left), Value);
}

void TCanvas::FillRect(const TRect& R)
{
    if (Brush.Style == TBrushStyle::bsClear) return;
    FOwner.CanvasDrew(R);
    StoreRect(R.Left, R.Top, R.Right, R.Bottom, ColorToPixel(Brush.Color));
}

void TCanvas::MoveTo(int32_t X, int32_t Y) { FPenPos = {X, Y}; }

// Position i (0 <= i < N) lies at Major0 + i * MajorStep on the longer axis and
// at floor(Minor0 + (2 i Delta + N) / 2N) on the shorter one. Only the
// positions whose major coordinate lies on the bitmap are visited, so the work
// is bounded by the bitmap's size, not by the line's length.
void TCanvas::LineTo(int32_t X, int32_t Y)
{
    const TPoint From = FPenPos;
    FPenPos = {X, Y};
    const int64_t DX = int64_t(X) - From.X;
    const int64_t DY = int64_t(Y) - From.Y;
    const bool YMajor = std::llabs(DY) > std::llabs(DX);
    const int64_t N = YMajor ? std::llabs(DY) : std::llabs(DX);
    if (N == 0) return;
    FOwner.CanvasDrew(BoxOf(From, FPenPos));
    // A row or a column: its start pixel up to, not including, its end.
    if (DX == 0 || DY == 0) {
        const int64_t Left = DX < 0 ? int64_t(X) + 1 : From.X;
        const int64_t Top = DY < 0 ? int64_t(Y) + 1 : From.Y;
        StoreRect(Left, Top, Left + std::llabs(DX) + (DX == 0), Top + std::llabs(DY) + (DY == 0),
                  ColorToPixel(Pen.Color));
        return;
    }

    const int64_t Major0 = YMajor ? From.Y : From.X;
    const int64_t Minor0 = YMajor ? From.X : From.Y;
    const int64_t MajorStep = (YMajor ? DY : DX) > 0 ? 1 : -1;
    const int64_t Delta = YMajor ? DX : DY;
    const TRect B = Bounds();
    const int64_t MajorLo = YMajor ? B.Top : B.Left;
    const int64_t MajorHi = YMajor ? B.Bottom : B.Right;

    // i such that MajorLo <= Major0 + i * MajorStep < MajorHi.
    int64_t First = 0;
    int64_t Last = N - 1;
    if (MajorStep > 0) {
        First = std::max(First, MajorLo - Major0);
        Last = std::min(Last, MajorHi - 1 - Major0);
    } else {
        First = std::max(First, Major0 - (MajorHi - 1));
        Last = std::min(Last, Major0 - MajorLo);
    }
    if (First > Last) return;
    const uint32_t Value = ColorToPixel(Pen.Color);
    // The minor coordinate is floor(Num / Den) with Num = 2 i Delta + N and
    // Den = 2N; Num is formed exactly once, in 128 bits (i and |Delta| reach
    // 2^32), then carried as quotient and remainder 0 <= Rest < Den. Each step
    // adds 2 Delta, |2 Delta| <= Den, so one correction keeps Rest in range.
    const int64_t Den = 2 * N;
    const Int128 Num = 2 * Int128(First) * Delta + N;
    int64_t Minor = Minor0 + static_cast<int64_t>(FloorDiv(Num, Den));
    int64_t Rest = static_cast<int64_t>(Num - FloorDiv(Num, Den) * Den);
    for (int64_t I = First; I <= Last; ++I) {
        const int64_t Major = Major0 + I * MajorStep;
        if (YMajor)
            StorePixel(Minor, Major, Value);
        else
            StorePixel(Major, Minor, Value);
        Rest += 2 * Delta;
        if (Rest >= Den) {
            Rest -= Den;
            ++Minor;
        } else if (Rest < 0) {
            Rest += Den;
            --Minor;
        }
    }
}

}  // namespace pendril
