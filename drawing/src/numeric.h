// SPDX-License-Identifier: MIT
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

#include <cassert>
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

// Pixel coordinate of a stored single-precision position known to lie within
// NearPosition of the origin, as a 64-bit number: there the truncation is
// defined and exact, so the saturation can be left out of a walk's inner loop.
inline constexpr double NearPosition = 0x1p62;
inline int64_t PixelRoundNear(float Position)
{
    assert(std::fabs(Position) < NearPosition);
    return static_cast<int64_t>(static_cast<double>(Position) + 0.5);
}

// Pixel coordinate of a whole-number position: adding one half and
// truncating toward zero keeps it from 0 up and moves it one toward zero
// below.
inline constexpr int64_t PixelOfWhole(int64_t V) { return V < 0 ? V + 1 : V; }

inline int32_t SaturateToInt32(int64_t Value)
{
    if (Value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (Value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(Value);
}

// The bounds of the fast paths, each derived from the arithmetic it guards.
// Every path beyond a bound takes the general form.

// The walk's step count is 16 bits: longer lines are outside the data model
// and take the clipped walk.
inline constexpr int64_t MaxWalkExtent = std::numeric_limits<uint16_t>::max();

// Pen widths are 1 to 15; a stamp reaches (W - 1) / 2 <= 7 pixels left of and
// above its position and W - 1 - (W - 1) / 2 <= 7 right of and below it.
inline constexpr int MaxPenWidth = 15;
// How far a stamp reaches from its position, with room to spare.
inline constexpr int64_t PenReach = 16;
static_assert(PenReach > MaxPenWidth / 2 + 1);

// Whole numbers up to 2^24 in magnitude are held exactly in single precision,
// so sums of them and of steps of +-1 are exact.
inline constexpr int64_t ExactSingleWhole = int64_t{1} << std::numeric_limits<float>::digits;
static_assert(ExactSingleWhole == 16777216);

// The line runs hold a row's columns as 16-bit lanes, offsets from
// Clip.Left - W - INT16_MIN for pen width W, with every position's column
// held within one column beyond the reach of the clip rectangle: the least
// offset is INT16_MIN, the greatest right end (exclusive) of a pen row
// ClipWidth + 2 W + INT16_MIN. So every offset fits while the clip rectangle
// is at most MaxLaneColumns wide (65505).
inline constexpr int64_t MaxLaneColumns =
    int64_t{std::numeric_limits<int16_t>::max()} - std::numeric_limits<int16_t>::min() - 2 * MaxPenWidth;
static_assert(MaxLaneColumns + 2 * MaxPenWidth + std::numeric_limits<int16_t>::min() ==
              std::numeric_limits<int16_t>::max(), "the rightmost reachable end is INT16_MAX at the limit");

// Exact crossings in 64 bits. With every coordinate within 2^Bits of the
// origin a vector component (a difference of two coordinates) lies within
// 2^(Bits + 1), a product of two within 2^(2 Bits + 2), a difference of two
// products (Det, a numerator, a vertex's side of a line) within
// 2^(2 Bits + 3), and the widest value formed from them (a difference of two
// sides, or a numerator less Det) within 2^(2 Bits + 4): below 2^63.
inline constexpr int Crossing64Bits = 29;
static_assert(2 * Crossing64Bits + 4 < 63, "the widest crossing value must fit int64_t");
static_assert(2 * (Crossing64Bits + 1) + 4 >= 63, "the largest such power of two");

// The crossing tests decide a quotient Num / Det from the integers while it
// lies more than 2^-CrossingSlackBits beyond 0 or 1: the double quotient is
// within a relative 2^-51 of the exact one, so it lies beyond 1 + 2^-24 (or
// below 1 - 2^-25), half a single step, and so does its single.
inline constexpr int CrossingSlackBits = 20;
static_assert(CrossingSlackBits + 1 < std::numeric_limits<float>::digits,
              "2^-Slack less the double's error must exceed half a single step at 1");

// Bounding boxes a unit apart decide a crossing test while every coordinate
// lies within 2^BoxDecideBits: each factor is then below 2^(Bits + 2), each
// numerator exact in double, and a single quotient within 0 .. 1 comes from
// an exact one within 0 .. 1 + 2^-23, which puts the meeting point within
// 2^-23 * 2^(Bits + 1) <= 1/4 of either edge's box on each axis.
inline constexpr int BoxDecideBits = 20;
static_assert(2 * (BoxDecideBits + 2) + 1 <= std::numeric_limits<double>::digits, "numerators exact in double");
static_assert((BoxDecideBits + 1) - (std::numeric_limits<float>::digits - 1) <= -2, "the meeting point within 1/4");

// Rows above the surface that the triangle fill walks one single-precision
// addition at a time, as the literal loop does, so that the first visible
// row carries the loop's drift exactly. Every triangle of the data model
// (coordinate differences within 32767, where the 32-bit cross products
// hold) has fewer rows; beyond it the first visible row's positions are
// formed directly, which keeps the work bounded by the surface's height.
inline constexpr int64_t ModelCoordinateSpan = std::numeric_limits<int16_t>::max();
inline constexpr int64_t MaxWalkedRows = MaxWalkExtent + 1;
static_assert(MaxWalkedRows > ModelCoordinateSpan);

// A triangle's running positions drift from its exact sides by at most
// (Rows + 8) M 2^-24, Rows its row count and M a power of two above every
// |x| + 1 of its vertices (SpansWithinColumns, triangle_fill.cpp): while
// (Rows + 8) M is within this budget the drift is at most a quarter pixel.
inline constexpr int64_t SpanDriftBudget = int64_t{1} << 22;
static_assert(SpanDriftBudget * 4 == int64_t{1} << 24);

}  // namespace pendril::numeric
