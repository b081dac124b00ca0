// The unit's two numeric rules, in one place.
//
// 1. Round to single when stored. Positions, increments, slopes, lengths and
//    arrow offsets are IEEE single-precision values; every product, sum and
//    quotient between two stores is formed in double and rounded to single
//    (to nearest, ties to even) once, when stored. For one operation on two
//    singles this equals the single-precision operation itself (double has
//    more than 2 x 24 + 2 bits), so plain float arithmetic and ToSingle of the
//    double result agree; ToSingle makes the intent visible.
// 2. Pixel rounding: add one half exactly, in double, and truncate toward
//    zero: 2.5 gives 3, -0.7 gives 0, -1.5 gives -1. Results beyond the 32-bit
//    range saturate, and NaN gives 0, so no float-to-integer conversion is
//    ever undefined.
//
// The build keeps these rules intact with -ffp-contract=off (no fused
// multiply-add) and without -ffast-math.
#pragma once

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>

namespace pendril::numeric {

// The rules need IEEE single and double, each operation evaluated in its own
// type: no excess precision (32-bit x87 code does not qualify).
static_assert(std::numeric_limits<float>::is_iec559 && std::numeric_limits<double>::is_iec559);
static_assert(FLT_EVAL_METHOD == 0, "floating-point expressions must be evaluated in their own type");

inline float ToSingle(double Value) { return static_cast<float>(Value); }

// Truncation toward zero of a double, saturated to the signed 32-bit range.
inline int32_t SaturatingTrunc(double Value)
{
    if (!(Value == Value)) return 0;  // NaN
    if (Value >= 2147483647.0) return std::numeric_limits<int32_t>::max();
    if (Value <= -2147483648.0) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(Value);
}

// Pixel coordinate of a position formed in double (not rounded to single).
inline int32_t PixelRound(double Position) { return SaturatingTrunc(Position + 0.5); }

// Pixel coordinate of a stored single-precision position.
inline int32_t PixelRound(float Position) { return PixelRound(static_cast<double>(Position)); }

inline int32_t SaturateToInt32(int64_t Value)
{
    if (Value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (Value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(Value);
}

}  // namespace pendril::numeric
