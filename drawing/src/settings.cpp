// SPDX-License-Identifier: MIT
// The drawing settings as a value: Settings() reads them, RestoreSettings
// sets them back through the setters' own rebuilding of the derived tables.
#include "pendril/pendril_unit.h"

namespace pendril {

TPendril::TSettings TPendril::Settings() const
{
    return {FPenWidth, FLinePattern, FLineEnds, FPenColor, FColorTag, FFillColor, FFillPolygons, FHatchKind,
            FFillHatch, FHatchBackground};
}

void TPendril::RestoreSettings(const TSettings& Saved)
{
    FPenWidth = 0;  // so that SetPenWidth rebuilds the pen and expands the pattern
    FLinePattern = Saved.LinePattern;
    SetPenWidth(Saved.PenWidth);
    FHatchKind = uint8_t(Saved.HatchKind + 1);  // so that SetHatch rebuilds the masks
    SetHatch(Saved.HatchKind);
    FLineEnds = Saved.LineEnds;
    FPenColor = Saved.PenColor;
    FColorTag = Saved.ColorTag;
    FFillColor = Saved.FillColor;
    FFillPolygons = Saved.FillPolygons;
    SetFillHatch(Saved.FillHatch);
    FHatchBackground = Saved.HatchBackground;
}

}  // namespace pendril
