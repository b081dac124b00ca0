// SPDX-License-Identifier: MIT
// Paste: another bitmap's pixel words copied onto the surface, clipped.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "pendril/pendril_unit.h"

namespace pendril {

void TPendril::Paste(const TBitmap& Source, int32_t X, int32_t Y)
{
    // The part of Source that lands on the clip rectangle, in Source's
    // coordinates: columns [Left, Right), rows [Top, Bottom).
    const int64_t Left = std::max<int64_t>(0, int64_t(FClipRect.Left) - X);
    const int64_t Top = std::max<int64_t>(0, int64_t(FClipRect.Top) - Y);
    const int64_t Right = std::min<int64_t>(Source.Width(), int64_t(FClipRect.Right) - X);
    const int64_t Bottom = std::min<int64_t>(Source.Height(), int64_t(FClipRect.Bottom) - Y);
    if (Left >= Right || Top >= Bottom) return;
    GrowChanged(X + Left, Y + Top, X + Right, Y + Bottom);
    const size_t Bytes = size_t(Right - Left) * sizeof(uint32_t);
    // Onto itself and lower down, the rows go from the bottom up, so that no
    // row is overwritten before it is copied; memmove handles each row.
    const bool Upward = &Source == this && Y > 0;
    for (int64_t I = 0; I < Bottom - Top; ++I) {
        const int64_t R = Upward ? Bottom - 1 - I : Top + I;
        const uint32_t* From = Source.Row(int32_t(R)).data() + Left;
        uint32_t* To = Row(int32_t(Y + R)).data() + (X + Left);
        std::memmove(To, From, Bytes);
    }
}

}  // namespace pendril
