// SPDX-License-Identifier: MIT
// Pixels gathered apart from any surface, row 0 first, so that a result is
// complete before the surface that receives it changes.
#pragma once

#include <cstdint>
#include <vector>

#include "pendril/bitmap.h"

namespace pendril::image {

struct TRows {
    int32_t Width = 0;
    int32_t Height = 0;
    std::vector<uint32_t> Pixels;  // Width x Height, row 0 first
};

// Resizes Into to Rows' size and copies every pixel.
void StoreInto(const TRows& Rows, TBitmap& Into);

// Row Y of the surface, or nullptr outside its rows.
const uint32_t* RowOrNull(const TBitmap& Surface, int32_t Y);

}  // namespace pendril::image
