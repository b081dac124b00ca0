// SPDX-License-Identifier: MIT
// Text written out literally from docs/text.md: the whole string decoded
// first, lines and widths from lists, every tick position summed again from
// the line's start, the direction found by trying every integer, and the
// strokes listed as the segments that DrawText gives Line. No glyph is
// skipped: a segment off the surface draws nothing on the literal surface.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "pendril/text.h"

namespace pendril::reference {

struct TTextSegment {
    int32_t X1 = 0;
    int32_t Y1 = 0;
    int32_t X2 = 0;
    int32_t Y2 = 0;
};

struct TLiteralText {
    std::vector<TTextSegment> Segments;
    TRect Advance;
    TRect Ink;
    bool HasInk = false;
    size_t Missing = 0;
    size_t Lines = 0;
};

// The direction vector of (DX, DY) at length 2^15, by trying every integer.
void LiteralDirection(int32_t DX, int32_t DY, int64_t& C, int64_t& S);

TLiteralText LiteralText(int PenWidth, int32_t X, int32_t Y, std::string_view Utf8, const text::TTextStyle& Style);

}  // namespace pendril::reference
