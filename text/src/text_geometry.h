// SPDX-License-Identifier: MIT
// The integer rule that turns layout positions into pixels. Positions are in
// ticks, 1/21 of a pixel: a font unit at size S (cap height S pixels, 21 font
// units) is S ticks, a pixel is 21 ticks, so font units and pixel spacings
// add exactly. A tick vector (A along the baseline, B toward the glyphs'
// feet) becomes the pixel offset
//   x = Round(A * C - B * Sn),  y = Round(A * Sn + B * C)
// where (C, Sn) is the direction scaled to length UnitScale and Round(N) =
// floor((2N + D) / (2D)) with D = 21 * UnitScale: nearest, ties upward.
#pragma once

#include <cstdint>

namespace pendril::text::detail {

inline constexpr int64_t CapUnits = 21;      // cap height of a font in font units
inline constexpr int64_t BaselineUnits = 9;  // font y of the baseline
inline constexpr int64_t DescentUnits = 7;   // baseline to the bottom of the advance box
inline constexpr int64_t LineUnits = 32;     // baseline to baseline without LineSpacing
inline constexpr int64_t TicksPerPixel = 21;
inline constexpr int64_t UnitScale = int64_t(1) << 15;
// Every running sum of ticks is clamped to +-MaxTicks: farther than 2^35
// pixels from the origin, where no surface reaches.
inline constexpr int64_t MaxTicks = int64_t(1) << 40;

struct TDirection {
    int64_t C = UnitScale;
    int64_t S = 0;
};

// (DX, DY) halved toward zero until both fit 32768, then each component
// scaled to UnitScale / length with the exact integer rounding of Round; (0,
// 0) gives (UnitScale, 0).
TDirection UnitDirection(int32_t DX, int32_t DY);

// floor(N / D) for D > 0.
constexpr int64_t FloorDiv(int64_t N, int64_t D)
{
    const int64_t Q = N / D;
    return (N % D != 0 && (N < 0)) ? Q - 1 : Q;
}

constexpr int64_t RoundTicks(int64_t N)
{
    constexpr int64_t D = TicksPerPixel * UnitScale;
    return FloorDiv(2 * N + D, 2 * D);
}

constexpr int64_t ClampTicks(int64_t N) { return N < -MaxTicks ? -MaxTicks : N > MaxTicks ? MaxTicks : N; }

// A pixel coordinate as a 32-bit call takes it: outside the range, its end.
constexpr int32_t SaturateToInt32(int64_t V)
{
    return V < INT32_MIN ? INT32_MIN : V > INT32_MAX ? INT32_MAX : int32_t(V);
}

struct TPixel {
    int64_t X = 0;
    int64_t Y = 0;
};

constexpr TPixel PlaceTicks(const TDirection& Dir, int64_t A, int64_t B)
{
    return {RoundTicks(A * Dir.C - B * Dir.S), RoundTicks(A * Dir.S + B * Dir.C)};
}

}  // namespace pendril::text::detail
