// SPDX-License-Identifier: MIT
// The exact integer steps the literal shape forms share.
#pragma once

#include "wide_cross.h"

namespace pendril::reference {

using Wide = wide::Int128;

// floor(N / D) for D > 0.
inline Wide FloorDivide(Wide N, Wide D)
{
    Wide Q = N / D;
    if (N % D != Wide(0) && N < Wide(0)) Q = Q - Wide(1);
    return Q;
}

}  // namespace pendril::reference
