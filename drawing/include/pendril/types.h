// Shared value types of the drawing unit: rectangles, points, colours.
#pragma once

#include <cstdint>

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

// The platform colour value, 0x00BBGGRR (red in the low byte).
using TColor = uint32_t;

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
