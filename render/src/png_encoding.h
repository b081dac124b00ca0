// SPDX-License-Identifier: MIT
// The two output encodings, whole in memory, so that nothing reaches a file
// or a pipe before the picture is complete.
#pragma once

#include <cstdint>
#include <vector>

#include "pendril/bitmap.h"

namespace pendril::render {

inline constexpr int MinScale = 1;
inline constexpr int MaxScale = 16;

// An 8-bit RGB PNG (the pixel's top byte is not written), each pixel an
// N x N block for Scale N in MinScale..MaxScale. Throws std::bad_alloc when
// memory runs out and std::runtime_error for any other failure, such as a
// surface without pixels.
std::vector<uint8_t> EncodePng(const TBitmap& Surface, int Scale = 1);

// Width x Height 32-bit words, little-endian, row 0 first; empty for a
// surface without pixels.
std::vector<uint8_t> EncodeRaw(const TBitmap& Surface);

}  // namespace pendril::render
