// SPDX-License-Identifier: MIT
// The raw output, whole in memory, so that nothing reaches a file or a pipe
// before the picture is complete. (The PNG comes from pendril::image.)
#pragma once

#include <cstdint>
#include <vector>

#include "pendril/bitmap.h"

namespace pendril::render {

// Width x Height 32-bit words, little-endian, row 0 first; empty for a
// surface without pixels.
std::vector<uint8_t> EncodeRaw(const TBitmap& Surface);

}  // namespace pendril::render
