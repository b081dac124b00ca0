// SPDX-License-Identifier: MIT
#include "text_layout.h"

#include <algorithm>
#include <array>

namespace pendril::text::detail {

namespace {

// Fixes where a text lies before it is drawn. The constructor decodes the string to find the
// widest line, the line count and the characters without a glyph, then turns the anchors into two
// offsets, along and across the text. LineWidth, LineOffset and BaselineOf place single lines
// within that frame, and AdvanceBox turns the whole frame into pixels. Text and font are only
// referred to, so both must outlive the layout.
constexpr std::array<TGlyphPoint, 5> BoxPoints{{{-5, -12}, {5, -12}, {5, 9}, {-5, 9}, {-5, -12}}};
constexpr TGlyph BoxGlyph{-8, 8, 0, uint32_t(BoxPoints.size())};

int ClampInt(int V, int Lo, int Hi) { return V < Lo ? Lo : V > Hi ? Hi : V; }

}  // namespace

const TGlyph& ReplacementGlyph() { return BoxGlyph; }
std::span<const TGlyphPoint> ReplacementPoints() { return BoxPoints; }

TTextLayout::TTextLayout(int32_t X, int32_t Y, std::string_view Utf8, const TTextStyle& Style)
    : FText(Utf8),
      FFont(Style.Font != nullptr ? Style.Font : &DefaultFont()),
      FX(X),
      FY(Y),
      FScale(ClampInt(Style.Size, MinSize, MaxSize)),
      FLetterTicks(int64_t(ClampInt(Style.LetterSpacing, -MaxSpacing, MaxSpacing)) * TicksPerPixel),
      FLineTicks(std::max<int64_t>(
          0, LineUnits * FScale + int64_t(ClampInt(Style.LineSpacing, -MaxSpacing, MaxSpacing)) * TicksPerPixel)),
      FHorizontal(Style.Horizontal),
      FDir(UnitDirection(Style.DirX, Style.DirY))
{
    // One pass for the widest line, the count of lines and of missing glyphs.
    TUtf8Reader Reader(FText);
    bool LineStart = true;
    while (!Reader.AtEnd()) {
        if (LineStart) {
            // LineWidth reads a copy, so this reader stays at the line's first character. After a
            // final line break the empty last line is counted but not measured.
            FBoxWidth = std::max(FBoxWidth, LineWidth(Reader));
            LineStart = false;
        }
        const char32_t Code = Reader.Next();
        if (Code == U'\n') {
            ++FLines;
            LineStart = true;
        } else if (Code == Invalid || FFont->Find(Code) == nullptr) {
            ++FMissing;
        }
    }
    FTop = -CapUnits * FScale;
    const int64_t LastBaseline = BaselineOf(FLines - 1);
    FBottom = LastBaseline + DescentUnits * FScale;
    switch (FHorizontal) {
    case THorizontalAnchor::Centre: FAnchorA = -FloorDiv(FBoxWidth, 2); break;
    case THorizontalAnchor::Right: FAnchorA = -FBoxWidth; break;
    default: FAnchorA = 0; break;
    }
    switch (Style.Vertical) {
    case TVerticalAnchor::Top: FAnchorB = -FTop; break;
    // The descent is left out: with FTop at -21 units and the last baseline at 32, the shift is
    // -5.5 units.
    case TVerticalAnchor::Middle: FAnchorB = -FloorDiv(FTop + LastBaseline, 2); break;
    case TVerticalAnchor::Bottom: FAnchorB = -FBottom; break;
    default: FAnchorB = 0; break;
    }
}

const TGlyph& TTextLayout::GlyphOf(char32_t Code) const
{
    const TGlyph* Glyph = Code == Invalid ? nullptr : FFont->Find(Code);
    return Glyph != nullptr ? *Glyph : BoxGlyph;
}

std::span<const TGlyphPoint> TTextLayout::PointsOf(const TGlyph& Glyph) const
{
    // The box is known by its address, so callers must pass on GlyphOf's reference and not a copy.
    return &Glyph == &BoxGlyph ? std::span<const TGlyphPoint>(BoxPoints) : FFont->PointsOf(Glyph);
}

int64_t TTextLayout::LineWidth(TUtf8Reader Reader) const
{
    int64_t Width = 0;
    bool First = true;
    while (!Reader.AtEnd()) {
        const char32_t Code = Reader.Next();
        if (Code == U'\n') break;
        const TGlyph& Glyph = GlyphOf(Code);
        // Spacing goes only between glyphs, so three glyphs get two gaps.
        Width = ClampTicks(Width + (First ? 0 : FLetterTicks) + (Glyph.Right - Glyph.Left) * FScale);
        First = false;
    }
    return Width;
}

int64_t TTextLayout::LineOffset(int64_t Width) const
{
    switch (FHorizontal) {
    case THorizontalAnchor::Centre: return FloorDiv(FBoxWidth - Width, 2);
    case THorizontalAnchor::Right: return FBoxWidth - Width;
    default: return 0;
    }
}

int64_t TTextLayout::BaselineOf(size_t Line) const
{
    if (FLineTicks == 0) return 0;
    // Comparing with the quotient first keeps the product from overflowing, and the early return
    // above keeps the divisor from being zero.
    return uint64_t(Line) > uint64_t(MaxTicks / FLineTicks) ? MaxTicks : int64_t(Line) * FLineTicks;
}

TRect TTextLayout::AdvanceBox() const
{
    const int64_t A0 = FAnchorA;
    const int64_t A1 = ClampTicks(FAnchorA + FBoxWidth);
    const int64_t B0 = FAnchorB + FTop;
    const int64_t B1 = FAnchorB + FBottom;
    // A turn can make another corner the leftmost or topmost: after a half turn (A0, B0) is the
    // bottom right one.
    const TPixel Corners[] = {Pixel(A0, B0), Pixel(A1, B0), Pixel(A0, B1), Pixel(A1, B1)};
    TPixel Lo = Corners[0];
    TPixel Hi = Corners[0];
    for (const TPixel& P : Corners) {
        Lo = {std::min(Lo.X, P.X), std::min(Lo.Y, P.Y)};
        Hi = {std::max(Hi.X, P.X), std::max(Hi.Y, P.Y)};
    }
    return {SaturateToInt32(Lo.X), SaturateToInt32(Lo.Y), SaturateToInt32(Hi.X), SaturateToInt32(Hi.Y)};
}

}  // namespace pendril::text::detail
