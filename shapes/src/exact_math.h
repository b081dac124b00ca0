// SPDX-License-Identifier: MIT
// Exact integer helpers of the shape rules: 128-bit products, divisions that
// round down or to nearest (ties up), integer square roots.
#pragma once

#include <cstdint>

#include "wide_cross.h"

namespace pendril::shapes::exact {

using Int128 = wide::Int128;

// floor(N / D) for D > 0; in 64 bits where both fit, the usual case, which
// costs a fraction of a 128-bit division.
inline Int128 FloorDiv(Int128 N, Int128 D)
{
    constexpr int64_t Limit = int64_t(1) << 62;
    if (N >= Int128(-Limit) && N < Int128(Limit) && D < Int128(Limit)) {
        const int64_t A = static_cast<int64_t>(N), B = static_cast<int64_t>(D);
        const int64_t Q = A / B;
        return Int128(Q - (A % B != 0 && A < 0 ? 1 : 0));
    }
    Int128 Q = N / D;
    if (N % D != Int128(0) && N < Int128(0)) Q = Q - Int128(1);
    return Q;
}

// N / D rounded to nearest, ties toward +infinity: floor((2N + D) / 2D), D > 0.
inline Int128 RoundDiv(Int128 N, Int128 D) { return FloorDiv(N * Int128(2) + D, D * Int128(2)); }

inline int64_t ToInt64(Int128 V) { return static_cast<int64_t>(V); }

// The least S >= 0 with S * S >= V, for 0 <= V < 2^62.
inline int64_t CeilSqrt(int64_t V)
{
    if (V <= 0) return 0;
    int64_t Lo = 0, Hi = int64_t(1) << 31;  // Hi * Hi >= V
    while (Lo < Hi) {
        const int64_t Mid = Lo + (Hi - Lo) / 2;
        if (Mid * Mid >= V)
            Hi = Mid;
        else
            Lo = Mid + 1;
    }
    return Lo;
}

inline int32_t Saturate32(int64_t V)
{
    return V < INT32_MIN ? INT32_MIN : V > INT32_MAX ? INT32_MAX : int32_t(V);
}

}  // namespace pendril::shapes::exact

namespace pendril::shapes::exact {

// floor(N / D) for a numerator N that grows by Step at every Next(), D > 0,
// as a quotient and a remainder 0 <= R < D; |Step| and D below 2^62.
struct TFloorSteps {
    int64_t Q = 0, R = 0, StepQ = 0, StepR = 0, D = 1;

    // The same for |N| < 2^61, |Step| <= D < 2^31, in 64 bits; Stepped false
    // when Next() is never called (StepQ and StepR left 0).
    static TFloorSteps Start64(int64_t N, int64_t Step, int64_t D, bool Stepped)
    {
        TFloorSteps S;
        S.D = D;
        S.Q = FloorDiv64(N, D);
        S.R = N - S.Q * D;
        if (Stepped) {
            S.StepQ = FloorDiv64(Step, D);
            S.StepR = Step - S.StepQ * D;
        }
        return S;
    }

    // floor(A / B), B > 0, |A| < 2^61: the quotient of the doubles, exact to
    // within one either way, then corrected by the remainder, so the result
    // is exact whatever the division rounded.
    static int64_t FloorDiv64(int64_t A, int64_t B)
    {
        int64_t Q = static_cast<int64_t>(static_cast<double>(A) / static_cast<double>(B));
        int64_t R = A - Q * B;
        while (R < 0) --Q, R += B;
        while (R >= B) ++Q, R -= B;
        return Q;
    }

    static TFloorSteps Start(Int128 N, int64_t Step, int64_t D)
    {
        TFloorSteps S;
        S.D = D;
        const Int128 Q = FloorDiv(N, Int128(D));
        S.Q = ToInt64(Q);
        S.R = ToInt64(N - Q * Int128(D));
        S.StepQ = ToInt64(FloorDiv(Int128(Step), Int128(D)));
        S.StepR = Step - S.StepQ * D;
        return S;
    }

    void Next()
    {
        Q += StepQ;
        R += StepR;
        if (R >= D) {
            ++Q;
            R -= D;
        }
    }
};

}  // namespace pendril::shapes::exact
