// SPDX-License-Identifier: MIT
// How the byte-sized settings take an int.
#pragma once

#include <cstdint>

namespace pendril::detail {

// Values below 0 act as 0 and above 255 as 255, so that an int argument
// never wraps into an unrelated byte.
constexpr uint8_t ClampToByte(int Value)
{
    return static_cast<uint8_t>(Value < 0 ? 0 : Value > 255 ? 255 : Value);
}

}  // namespace pendril::detail
