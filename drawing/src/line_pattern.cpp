// SPDX-License-Identifier: MIT
// Dash-dot patterns and their expansion for the pen width.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "pendril/pendril_unit.h"

namespace pendril {

const std::array<uint8_t, 16> LinePatterns = {
    0xFF, 0xAA, 0x88, 0x80, 0xCC, 0xC0, 0xEE, 0xE0,
    0xF0, 0xF8, 0xFC, 0xFE, 0xE4, 0xEA, 0xF6, 0xFA,
};

const std::array<std::array<uint8_t, 3>, 8> PatternBits = {{
    {0x01, 0x80, 0x40},
    {0x80, 0x40, 0x20},
    {0x40, 0x20, 0x10},
    {0x20, 0x10, 0x08},
    {0x10, 0x08, 0x04},
    {0x08, 0x04, 0x02},
    {0x04, 0x02, 0x01},
    {0x02, 0x01, 0x80},
}};

void TPendril::SetLinePattern(int Value)
{
    uint8_t Index = detail::ClampToByte(Value);
    if (Index >= LinePatterns.size()) Index = 0;
    FLinePattern = LinePatterns[Index];
    ExpandPattern();
}

// Each pattern bit becomes FPenWidth positions. A position before the pen's
// centre column also needs the previous bit drawn, one after it the next bit,
// so a dash ends where the pen's own extent reaches the dash's last pixel and
// every dash and gap spans FPenWidth pixels per bit along an axis.
void TPendril::ExpandPattern()
{
    const int W = FPenWidth;
    const int A = (W - 1) / 2;
    const int Length = int(PatternBits.size()) * W;  // one group of W steps per pattern bit
    FPatternLength = static_cast<uint8_t>(Length);
    if (FLinePattern == 0xFF) {  // every mask drawn: one fill, not a group per bit
        std::fill_n(FPatternSteps.begin(), Length, true);
        return;
    }
    const auto Drawn = [this](uint8_t Mask) { return (FLinePattern & Mask) == Mask; };
    // Group K: A steps with the previous bit, the centre step, W - 1 - A
    // steps with the next bit.
    for (size_t K = 0; K < PatternBits.size(); ++K) {
        const auto& [Previous, Current, Next] = PatternBits[K];
        bool* const Group = FPatternSteps.data() + K * size_t(W);
        std::fill_n(Group, A, Drawn(uint8_t(Previous | Current)));
        Group[A] = Drawn(Current);
        std::fill_n(Group + A + 1, W - 1 - A, Drawn(uint8_t(Current | Next)));
    }
}

}  // namespace pendril
