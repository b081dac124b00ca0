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
        // The offset is computed in ptrdiff_t, as Y * Width may not fit in 32 bits.
        const auto From = Rows.Pixels.begin() + Y * Width;
        std::copy(From, From + Width, Into.Row(Y).begin());
    }
}

const uint32_t* RowOrNull(const TBitmap& Surface, int32_t Y)
{
    const std::span<const uint32_t> Row = Surface.Row(Y);
    // An existing row without columns gives nullptr as well, so callers must treat it like a row
    // outside the surface.
    return Row.empty() ? nullptr : Row.data();
}

}  // namespace pendril::image
