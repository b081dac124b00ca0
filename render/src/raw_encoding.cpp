// SPDX-License-Identifier: MIT
#include "raw_encoding.h"

namespace pendril::render {

// Allocates the exact size, then splits each pixel by shifts, lowest byte first, so the result is
// the same on any host: 0x00A1B2C3 is stored as C3 B2 A1 00.
std::vector<uint8_t> EncodeRaw(const TBitmap& Surface)
{
    if (Surface.Width() <= 0 || Surface.Height() <= 0) return {};
    const size_t RowBytes = static_cast<size_t>(Surface.Width()) * 4;
    std::vector<uint8_t> Bytes(RowBytes * static_cast<size_t>(Surface.Height()));
    uint8_t* Out = Bytes.data();
    for (int32_t Y = 0; Y < Surface.Height(); ++Y) {
        const uint32_t* Pixels = Surface.ScanLine(Y);
        for (int32_t X = 0; X < Surface.Width(); ++X)
            for (int B = 0; B < 4; ++B) *Out++ = static_cast<uint8_t>(Pixels[X] >> (8 * B));
    }
    return Bytes;
}

}  // namespace pendril::render
