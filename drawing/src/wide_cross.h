// SPDX-License-Identifier: MIT
// Exact cross products of polygon vectors. Every factor is the difference of
// two 32-bit coordinates, at most 33 bits, so one product needs 66 bits and
// the difference of two products 67: more than 64 bits, held in 128.
#pragma once

#include <cstdint>

#include "portable_int128.h"

namespace pendril::wide {

// The compiler's 128-bit integer where it has one, else the portable class;
// PENDRIL_PORTABLE_INT128 forces the class, so that it is tested everywhere.
#if defined(__SIZEOF_INT128__) && !defined(PENDRIL_PORTABLE_INT128)
__extension__ typedef __int128 Int128;
#else
using Int128 = TPortableInt128;
#endif

// A * B - C * D, exactly, for |A|, |B|, |C|, |D| < 2^33.
inline Int128 CrossDifference(int64_t A, int64_t B, int64_t C, int64_t D)
{
    return Int128(A) * B - Int128(C) * D;
}

}  // namespace pendril::wide
