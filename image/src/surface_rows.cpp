// SPDX-License-Identifier: MIT
#include "surface_rows.h"

#include <algorithm>
#include <cstddef>

namespace pendril::image {

void StoreInto(const TRows& Rows, TBitmap& Into)
{
    Into.SetWidth(Rows.Width);
    Into.SetHeight(Rows.Height);
    const auto Width = static_cast<std::ptrdiff_t>(Rows.Width);
    for (int32_t Y = 0; Y < Rows.Height; ++Y) {
        const auto From = Rows.Pixels.begin() + Y * Width;
        std::copy(From, From + Width, Into.ScanLine(Y));
    }
}

const uint32_t* RowOrNull(const TBitmap& Surface, int32_t Y)
{
    if (Y < 0 || Y >= Surface.Height() || Surface.Width() <= 0) return nullptr;
    return Surface.ScanLine(Y);
}

}  // namespace pendril::image
