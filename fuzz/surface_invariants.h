// SPDX-License-Identifier: MIT
// Checks of what must hold for a TPendril after every call, whatever the
// arguments: each recomputes its expectation independently of the unit's own
// code. A broken invariant prints what broke and aborts, which the fuzzer
// records as a finding and a replay reports as a failure.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "pendril/pendril_unit.h"

namespace pendril::fuzz {

[[noreturn]] void Broken(const char* What);
inline void Expect(bool Holds, const char* What)
{
    if (!Holds) Broken(What);
}

// The settings the surface's user made, as the target tracks them.
struct TSettings {
    uint8_t PenWidth = 1;
    uint8_t PatternIndex = 0;
    uint32_t PenColor = 0;
    uint8_t ColorTag = 0;
    uint32_t FillColor = 0x00FFFFFF;
    bool FillPolygons = true;
    uint8_t LineEnds = 0;
    uint8_t HatchKind = 0;
    TPendril::THatchFill FillHatch = TPendril::THatchFill::Solid;
    std::optional<uint32_t> HatchBackground;
};

// The width that SetPenWidth(Requested) leaves when the width is Current.
uint8_t PenWidthAfter(uint8_t Current, uint8_t Requested);

// Clip rectangle the whole surface (WholeClip; otherwise a non-empty part of
// it, or (0, 0, 0, 0), as SetClipRect leaves it) or empty without pixels;
// row addresses where the bitmap has its rows; the pixel block with intact
// guard words.
void CheckGeometry(const TPendril& S, bool WholeClip = true);

// Pen disc, offset, expanded pattern, colours, flags, hatch masks and fill
// hatch as the settings give them.
void CheckSettings(const TPendril& S, const TSettings& Want);

// The draw rectangle lies within the clip rectangle's edges: Left and Top at
// least the clip's, Right and Bottom at most the clip's (it need not be
// normalised).
void CheckDrawRectClipped(const TPendril& S);

// The pixels in image order (row 0 first), empty when the surface has none.
std::vector<uint32_t> Snapshot(const TBitmap& S);

}  // namespace pendril::fuzz
