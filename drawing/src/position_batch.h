// SPDX-License-Identifier: MIT
// What the line walk hands its row runs: consecutive stamped positions, as
// pixels.
#pragma once

#include <array>
#include <cstdint>

namespace pendril {

struct TPositionBatch {
    static constexpr int Capacity = 64;
    TPositionBatch() {}  // the positions are left unset: only Count of them are read
    int Count = 0;
    std::array<int64_t, Capacity> X, Y;
};

}  // namespace pendril
