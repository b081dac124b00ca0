// SPDX-License-Identifier: MIT
// The set-up of the single-precision walk: which axis is the longer, how many
// steps, and the increment per step on each axis.
#pragma once

#include <cmath>
#include <cstdint>

#include "numeric.h"

namespace pendril {

struct TWalkSteps {
    bool YMajor;
    int32_t N;  // steps after position 0
    float XS;
    float YS;
};

// Precondition: |IDX| and |IDY| are at most 65535, so every difference is held
// exactly in single precision and N fits its 32 bits.
inline TWalkSteps WalkSteps(int64_t IDX, int64_t IDY)
{
    using numeric::ToSingle;
    const float DX = ToSingle(double(IDX));
    const float DY = ToSingle(double(IDY));
    TWalkSteps S{std::fabs(DY) > std::fabs(DX), 0, 0.0f, 0.0f};
    if (S.YMajor) {
        S.N = static_cast<int32_t>(std::fabs(DY));
        S.XS = ToSingle(double(DX) / S.N);
        S.YS = DY > 0 ? 1.0f : -1.0f;
    } else {
        S.N = static_cast<int32_t>(std::fabs(DX));
        if (S.N > 0) S.YS = ToSingle(double(DY) / S.N);  // N = 0 only after both heads met
        S.XS = DX > 0 ? 1.0f : -1.0f;
    }
    return S;
}

// Whether steps 0 .. Length - 1 of a pattern hold a gap. A plain loop: a
// standard algorithm instantiated here can be exported from a shared build.
inline bool PatternHasGaps(const bool* Steps, int Length)
{
    for (int I = 0; I < Length; ++I)
        if (!Steps[I]) return true;
    return false;
}

}  // namespace pendril
