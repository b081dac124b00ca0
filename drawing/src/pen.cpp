// SPDX-License-Identifier: MIT
// The round pen: building the disc, one stamp, a dot and the plain line.
#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cstdint>

#include "numeric.h"
#include "pen_disc.h"
#include "run_writer.h"
#include "pendril/pendril_unit.h"

namespace pendril {

namespace {

// The pen of each width 1 to 15 (index 0 unused): a pixel centre inside or on
// the circle of radius Width / 2 around the square's centre, each row one run
// of columns.
constexpr std::array<std::array<uint16_t, 16>, 16> PenMasks = [] {
    std::array<std::array<uint16_t, 16>, 16> Masks{};
    for (int Width = 1; Width < 16; ++Width)
        for (int R = 0; R < Width; ++R) {
            const auto [Lo, Hi] = DiscRow(Width, R);
            if (Lo < Hi) Masks[size_t(Width)][size_t(R)] = static_cast<uint16_t>((1u << Hi) - (1u << Lo));
        }
    return Masks;
}();

}  // namespace

void TPendril::SetPenWidth(int Value)
{
    uint8_t Width = detail::ClampToByte(Value);
    if (Width == FPenWidth) return;  // compared before clamping
    Width = std::clamp<uint8_t>(Width, 1, 15);
    FPenWidth = Width;
    FPenOffset = static_cast<uint8_t>((Width - 1) / 2);
    FPenMask = PenMasks[Width];
    ExpandPattern();
}

// Every row of the disc is one contiguous run of set bits, so a row is stored
// as one clipped run rather than bit by bit. Coordinates are widened to 64
// bits: X - FPenOffset + c never overflows.
void TPendril::StampPen(int32_t X, int32_t Y)
{
    GrowChangedByPen(X, Y, X, Y);
    StampCovered(X, Y);
}

void TPendril::StampCovered(int32_t X, int32_t Y)
{
    const int64_t X0 = int64_t(X) - FPenOffset;
    const int64_t Y0 = int64_t(Y) - FPenOffset;
    const int64_t W = FPenWidth;
    if (X0 >= FClipRect.Right || X0 + W <= FClipRect.Left) return;
    if (Y0 >= FClipRect.Bottom || Y0 + W <= FClipRect.Top) return;
    const TRunWriter Out{FScan0, FScanStride, FClipRect, FPenColor};
    const int64_t FirstRow = std::max<int64_t>(0, FClipRect.Top - Y0);
    const int64_t EndRow = std::min<int64_t>(W, FClipRect.Bottom - Y0);
    for (int64_t R = FirstRow; R < EndRow; ++R) {
        const uint16_t Bits = FPenMask[static_cast<size_t>(R)];
        if (Bits == 0) continue;
        assert(std::has_single_bit(static_cast<uint16_t>((Bits >> std::countr_zero(Bits)) + 1)));
        Out.Fill(Y0 + R, X0 + std::countr_zero(Bits), X0 + std::bit_width(Bits));
    }
}

void TPendril::Dot(int32_t X, int32_t Y)
{
    StampPen(X, Y);
    SetDrawRect(X, Y, X, Y, static_cast<uint8_t>(FPenWidth / 2 + 2));
}

void TPendril::PlainLine(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2)
{
    GrowChangedByLine(X1, Y1, X2, Y2);
    PlainLineCovered(X1, Y1, X2, Y2);
}

void TPendril::PlainLineCovered(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2)
{
    if (X1 == X2 && Y1 == Y2) {
        StampCovered(X1, Y1);
        return;
    }
    Walk(X1, Y1, X2, Y2, /*Patterned=*/false, /*ExactStart=*/false);
}

}  // namespace pendril
