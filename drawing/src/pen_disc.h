// SPDX-License-Identifier: MIT
// The pen's disc, one rule for the pen mask and the line runs' lane tables.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

namespace pendril {

// The disc's row R for pen width W as columns Lo <= c < Hi: the pixel centres
// within W / 2 of the square's centre, (2c + 1 - W)^2 + (2R + 1 - W)^2 <= W^2
// in whole numbers (all quantities are multiples of one half, so the test is
// exact). Every row of widths 1 to 15 is one run.
constexpr std::array<int16_t, 2> DiscRow(int W, int R)
{
    int Lo = W, Hi = 0;
    for (int C = 0; C < W; ++C)
        if ((2 * C + 1 - W) * (2 * C + 1 - W) + (2 * R + 1 - W) * (2 * R + 1 - W) <= W * W) {
            Lo = std::min(Lo, C);
            Hi = C + 1;
        }
    return {int16_t(Lo), int16_t(Hi)};
}

}  // namespace pendril
