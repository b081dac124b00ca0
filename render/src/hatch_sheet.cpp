// SPDX-License-Identifier: MIT
// The hatch-masks picture: two bands of eight kinds. Above each column the
// kind's number and name, drawn with pendril::text; below them the 8 x 8
// mask, then the 24 x 24 mask. Tiling each mask 2 x 2 shows that its copies
// join without seams.
#include <cstdint>
#include <string>

#include "pendril/pendril_unit.h"
#include "pendril/setting_names.h"
#include "pendril/text.h"
#include "pendril_render/hatch_sheet.h"

namespace {

using pendril::TPendril;

constexpr int32_t Gap = 8;
constexpr int32_t ColumnGap = 32;               // room for the longest name
constexpr int32_t Cell = 96;
constexpr int32_t Columns = 8;
constexpr uint32_t Ink = 0x00202020;
constexpr uint32_t Paper = 0x00FFFFFF;
constexpr uint32_t Border = 0x00B0B0C8;
constexpr int TextSize = 9;                     // cap height of the labels
constexpr int32_t LabelHeight = 2 * Gap + 3 * TextSize;  // two lines of text
constexpr int32_t BandHeight = LabelHeight + 2 * (Cell + Gap) + 2 * Gap;  // with room below

// Paints a Size x Size mask, whose row r has bit Size - 1 - c set where
// column c is inked, tiled 2 x 2 at Scale pixels per mask pixel.
template <typename TRowBits>
void PaintMask(TPendril& S, int32_t Left, int32_t Top, int32_t Size, int32_t Scale, TRowBits RowBits)
{
    for (int32_t Y = 0; Y < Cell; ++Y) {
        const uint32_t Bits = RowBits((Y / Scale) % Size);
        for (int32_t X = 0; X < Cell; X += Scale) {
            const int32_t Column = (X / Scale) % Size;
            const bool Set = (Bits >> (Size - 1 - Column)) & 1u;
            S.HorzSpan(Left + X, Top + Y, Left + X + Scale - 1, Set ? Ink : Paper);
        }
    }
}

}  // namespace

namespace pendril::render {

void DrawHatchSheet(TPendril& S)
{
    S.SetWidth(Columns * (Cell + ColumnGap) + ColumnGap);
    S.SetHeight(2 * BandHeight - Gap);
    S.Canvas().Brush.Color = ColorToPixel(Border);  // a TColor, by the same byte swap
    S.Canvas().Brush.Style = TBrushStyle::bsSolid;
    S.Canvas().FillRect({0, 0, S.Width(), S.Height()});
    S.SetPenColor(Ink);  // a grey: the same as a TColor
    S.SetPenWidth(1);
    text::TTextStyle Label;
    Label.Size = TextSize;
    Label.Horizontal = text::THorizontalAnchor::Centre;
    Label.Vertical = text::TVerticalAnchor::Top;
    for (uint8_t Kind = 0; Kind < 16; ++Kind) {
        S.SetHatch(Kind);
        const int32_t Left = ColumnGap + (Kind % Columns) * (Cell + ColumnGap);
        const int32_t Top = (Kind / Columns) * BandHeight + Gap;
        const std::string Name{HatchKindNames[Kind]};
        text::DrawText(S, Left + Cell / 2, Top, std::to_string(Kind) + "\n" + Name, Label);
        PaintMask(S, Left, Top + LabelHeight, 8, Cell / 16, [&](int32_t R) { return uint32_t{S.Hatch8()[size_t(R)]}; });
        PaintMask(S, Left, Top + LabelHeight + Cell + Gap, 24, Cell / 48,
                  [&](int32_t R) { return S.Hatch24()[size_t(R)]; });
    }
}

}  // namespace pendril::render
