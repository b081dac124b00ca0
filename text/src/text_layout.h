// SPDX-License-Identifier: MIT
// Where each glyph of a text goes, in ticks (text_geometry.h): the lines,
// their widths, the anchor and the pen's advance. MeasureText and DrawText
// both walk a text through this one layout.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "pendril/text.h"
#include "text_geometry.h"
#include "utf8_reader.h"

namespace pendril::text::detail {

// The glyph drawn for a character without one: a box of cap height.
const TGlyph& ReplacementGlyph();
std::span<const TGlyphPoint> ReplacementPoints();

class TTextLayout {
public:
    TTextLayout(int32_t X, int32_t Y, std::string_view Utf8, const TTextStyle& Style);

    // Visit(Points, A0, B0) for every character but line breaks, in text
    // order: point (gx, gy) of the glyph lies at ticks (A0 + gx * S, B0 + gy * S).
    template <typename TVisit>
    void ForEachGlyph(TVisit&& Visit) const
    {
        TUtf8Reader Reader(FText);
        int64_t Baseline = 0;
        size_t Line = 0;
        bool LineStart = true;
        int64_t Pen = 0;
        while (!Reader.AtEnd()) {
            if (LineStart) {
                Pen = ClampTicks(FAnchorA + LineOffset(LineWidth(Reader)));
                Baseline = BaselineOf(Line);
                LineStart = false;
            }
            const char32_t Code = Reader.Next();
            if (Code == U'\n') {
                ++Line;
                LineStart = true;
                continue;
            }
            const TGlyph& Glyph = GlyphOf(Code);
            Visit(PointsOf(Glyph), ClampTicks(Pen - Glyph.Left * FScale),
                  FAnchorB + Baseline - BaselineUnits * FScale);
            Pen = ClampTicks(Pen + (Glyph.Right - Glyph.Left) * FScale + FLetterTicks);
        }
    }

    TPixel Pixel(int64_t A, int64_t B) const
    {
        const TPixel Offset = PlaceTicks(FDir, A, B);
        return {FX + Offset.X, FY + Offset.Y};
    }
    int64_t Scale() const { return FScale; }
    TRect AdvanceBox() const;
    size_t Missing() const { return FMissing; }
    size_t Lines() const { return FLines; }

private:
    const TGlyph& GlyphOf(char32_t Code) const;
    std::span<const TGlyphPoint> PointsOf(const TGlyph& Glyph) const;
    // The width of the line that starts at Reader's position (a copy reads it).
    int64_t LineWidth(TUtf8Reader Reader) const;
    int64_t LineOffset(int64_t Width) const;
    int64_t BaselineOf(size_t Line) const;

    std::string_view FText;
    const TFont* FFont;
    int64_t FX;
    int64_t FY;
    int64_t FScale;
    int64_t FLetterTicks;
    int64_t FLineTicks;
    THorizontalAnchor FHorizontal;
    TDirection FDir;
    int64_t FBoxWidth = 0;
    size_t FLines = 1;
    size_t FMissing = 0;
    int64_t FAnchorA = 0;
    int64_t FAnchorB = 0;
    int64_t FTop = 0;
    int64_t FBottom = 0;
};

}  // namespace pendril::text::detail
