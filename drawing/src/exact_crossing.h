// SPDX-License-Identifier: MIT
// The exact arithmetic of the ear search's crossing tests: the integer
// numerators and denominator of where two edges' lines meet, and the tests
// that decide from them, without dividing, whether a quotient's single lies
// within 0 .. 1 or beyond 1. Wide is int64_t while every coordinate lies
// within 2^numeric::Crossing64Bits of the origin, else the 128-bit type.
#pragma once

#include <cstdint>

#include "numeric.h"
#include "pendril/pendril_unit.h"

namespace pendril {

inline bool WithinUnit(float V)
{
    return 0.0f <= V && V <= 1.0f;
}

// The exact numerators and denominator of a crossing's two quotients, the
// denominator made positive (both negated, which leaves each quotient and its
// rounding unchanged). They decide most tests without dividing: Num and Det
// convert to double within a relative 2^-53 each and the division rounds
// within another, so the double lies within a relative 2^-51 of the exact
// quotient; every step is monotone and keeps 0 and 1.
// Wide is int64_t when every coordinate lies within 2^29 of the origin (every
// factor then below 2^30, every cross difference below 2^61), else Int128.
template <typename Wide>
struct TExactCrossing {
    Wide Det;
    Wide SNum;
    Wide UNum;
};

// Num / Det <= 1: its single is at most 1 (each rounding step is monotone and
// 1 is held exactly).
template <typename Wide>
inline bool AtMostOne(Wide Num, Wide Det)
{
    return Num <= Det;
}

// Num / Det > 1 + 2^-20 (Det >> 20 is below Det * 2^-20 by less than one):
// the double then lies above 1 + 2^-24, half the single step above 1, so the
// single is above 1.
template <typename Wide>
inline bool SurelyAboveOne(Wide Num, Wide Det)
{
    return Num - Det > (Det >> numeric::CrossingSlackBits);
}

// Num / Det < 1 - 2^-20: the double then lies below 1 - 2^-25, half the single
// step below 1, so the single is below 1.
template <typename Wide>
inline bool SurelyBelowOne(Wide Num, Wide Det)
{
    return Det - Num > (Det >> numeric::CrossingSlackBits);
}

// Num / Det < 0 or > 1 + 2^-20: its single lies outside 0 .. 1. A negative
// quotient stays negative: its magnitude is at least 1 / Det, far above the
// smallest single.
template <typename Wide>
inline bool SurelyOutsideUnit(Wide Num, Wide Det)
{
    return (Num < 0) | SurelyAboveOne(Num, Det);
}

// Any of three rejections, all evaluated: each outcome is hard to predict
// while nearly every test ends rejected, so one branch on the rare pass
// costs less than one per condition.
inline bool Rejected(bool A, bool B, bool C)
{
    return A | B | C;
}

// A * B - C * D, exactly, in Wide.
template <typename Wide>
inline Wide CrossProducts(int64_t A, int64_t B, int64_t C, int64_t D)
{
    return Wide(A) * B - Wide(C) * D;
}

// The side of (X, Y) relative to the line through L: (X, Y) less L's start,
// crossed with L's vector, as ExactCrossing forms UNum. For an edge B from P
// to Q, ExactCrossing(L, B) has UNum = SideOf(P, L) and Det = SideOf(P, L) -
// SideOf(Q, L) before the sign is made positive: the same integers, and each
// side and the difference are as far from Wide's limits as the products.
template <typename Wide>
inline Wide SideOf(int64_t X, int64_t Y, const TPolyEdge& L)
{
    return CrossProducts<Wide>(X - L.X, L.DY, Y - L.Y, L.DX);
}

// Where the line through A meets the line through B: A + S * A's vector =
// B + U * B's vector, S = SNum / Det and U = UNum / Det. Exact cross
// products in Wide; Det = 0 for parallel or degenerate edges.
template <typename Wide>
inline TExactCrossing<Wide> ExactCrossing(const TPolyEdge& A, const TPolyEdge& B)
{
    const Wide Det = CrossProducts<Wide>(A.DX, B.DY, A.DY, B.DX);
    const int64_t WX = int64_t(B.X) - A.X;
    const int64_t WY = int64_t(B.Y) - A.Y;
    const Wide SNum = CrossProducts<Wide>(WX, B.DY, WY, B.DX);
    const Wide UNum = CrossProducts<Wide>(WX, A.DY, WY, A.DX);
    // Negated when Det < 0 as (V ^ -1) + 1 = -V, without a branch: the
    // sign is as good as random from one test to the next. Every value is
    // far from Wide's limits.
    const Wide Flip = -Wide(Det < 0);
    return {(Det ^ Flip) - Flip, (SNum ^ Flip) - Flip, (UNum ^ Flip) - Flip};
}

}  // namespace pendril
