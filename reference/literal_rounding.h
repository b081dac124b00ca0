// SPDX-License-Identifier: MIT
// The pixel rounding as written: add one half in double, truncate toward zero,
// kept within 32 bits.
#pragma once

#include <cmath>
#include <cstdint>

namespace pendril::reference {

inline int32_t Round(double V)
{
    const double T = V + 0.5;
    if (T >= 2147483647.0) return 2147483647;
    if (T <= -2147483648.0) return -2147483647 - 1;
    return int32_t(T);  // the conversion truncates toward zero
}
inline int32_t Round(float V)
{
    return Round(double(V));
}

}  // namespace pendril::reference
