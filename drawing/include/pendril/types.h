// SPDX-License-Identifier: MIT
// Shared value types of the drawing unit: rectangles, points, colours.
#pragma once

#include "pendril/detail/language_check.h"

#include <cstdint>

#include "pendril/detail/byte_argument.h"

namespace pendril {

// Four signed 32-bit edges. Where a rectangle bounds pixels, Right and Bottom
// are exclusive.
struct TRect {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;

    friend bool operator==(const TRect&, const TRect&) = default;
};

// x grows to the right, y downward; (0, 0) is the top-left pixel.
struct TPoint {
    int32_t X = 0;
    int32_t Y = 0;

    friend bool operator==(const TPoint&, const TPoint&) = default;
};

// Two byte orders are in use. The platform colour value TColor is 0x00BBGGRR
// (red in the low byte): SetPenColor and the canvas's brush and pen take it.
// A pixel value is 0x00RRGGBB (blue in the low byte), as stored in the rows:
// SetFillColor, FillColor(), PenColor() and HorzSpan use it. RgbColor and
// RgbPixel make either from red, green and blue, each 0..255 (clamped).
using TColor = uint32_t;

constexpr TColor RgbColor(int R, int G, int B)
{
    return TColor(detail::ClampToByte(R)) | TColor(detail::ClampToByte(G)) << 8 |
           TColor(detail::ClampToByte(B)) << 16;
}

constexpr uint32_t RgbPixel(int R, int G, int B)
{
    return uint32_t(detail::ClampToByte(R)) << 16 | uint32_t(detail::ClampToByte(G)) << 8 |
           uint32_t(detail::ClampToByte(B));
}

inline constexpr TColor clBlack = 0x00000000;
inline constexpr TColor clWhite = 0x00FFFFFF;
inline constexpr TColor clGray = 0x00808080;

// Turns a TColor into a pixel value 0x00RRGGBB by exchanging the red and blue
// bytes. The top byte (a system colour or palette code) is dropped, never
// resolved.
constexpr uint32_t ColorToPixel(TColor Color)
{
    return ((Color >> 16) & 0xFFu) | (Color & 0xFF00u) | ((Color & 0xFFu) << 16);
}

}  // namespace pendril
