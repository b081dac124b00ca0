// SPDX-License-Identifier: MIT
// Fill spans through a hatch mask anchored to the surface: the mask row of a
// span is turned once to the span's first column and stored block by block.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "pendril/pendril_unit.h"
#include "run_writer.h"

namespace pendril {

struct THatchSpans {
    TRunWriter Out;  // Out.Value is the value of set mask bits
    uint32_t Background;
    // Row r mod 24 of the mask, bit 23 for the columns x with x mod 24 = 0.
    // An 8 x 8 row is repeated three times, which leaves x mod 8 unchanged.
    std::array<uint32_t, 24> Rows;

    // Precondition: Surface.FillHatch() is not Solid.
    static THatchSpans For(const TPendril& Surface, const TRunWriter& Out)
    {
        THatchSpans H{Out, Surface.HatchBackground().value_or(0), {}};
        for (size_t R = 0; R < H.Rows.size(); ++R)
            H.Rows[R] = Surface.FillHatch() == TPendril::THatchFill::Mask8 ? Surface.Hatch8()[R % 8] * 0x010101u
                                                                            : Surface.Hatch24()[R];
        return H;
    }

    // Pixels Left <= x < Right of visible row Y, whose first pixel is at
    // RowStart, through the mask; the span lies within the clip rectangle
    // (Left < Right), which leaves Y and x at 0 or above, so mod is the plain
    // remainder.
    template <bool WithBackground>
    void FillClipped(uint32_t* RowStart, int64_t Y, int64_t Left, int64_t Right) const
    {
        const uint32_t Bits = TRunWriter::Rotate24(Rows[size_t(Y % 24)], uint32_t(Left % 24));
        TRunWriter::StoreMasked<WithBackground>(RowStart + Left, size_t(Right - Left), Bits, Out.Value,
                                                Background);
    }
};

}  // namespace pendril
