// SPDX-License-Identifier: MIT
// The hatch-masks picture. Tiling each mask 2 x 2 shows that its copies
// join without seams.
#include <cstdint>

#include "pendril/pendril_unit.h"
#include "pendril_render/hatch_sheet.h"

namespace {

using pendril::TPendril;

constexpr int32_t Gap = 8;
constexpr int32_t Cell = 96;
constexpr uint32_t Ink = 0x00202020;
constexpr uint32_t Paper = 0x00FFFFFF;
constexpr uint32_t Border = 0x00B0B0C8;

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
    S.SetWidth(16 * (Cell + Gap) + Gap);
    S.SetHeight(2 * (Cell + Gap) + Gap);
    S.Canvas().Brush.Color = ColorToPixel(Border);  // a TColor, by the same byte swap
    S.Canvas().Brush.Style = TBrushStyle::bsSolid;
    S.Canvas().FillRect({0, 0, S.Width(), S.Height()});
    for (uint8_t Kind = 0; Kind < 16; ++Kind) {
        S.SetHatch(Kind);
        const int32_t Left = Gap + Kind * (Cell + Gap);
        PaintMask(S, Left, Gap, 8, Cell / 16, [&](int32_t R) { return uint32_t{S.Hatch8()[size_t(R)]}; });
        PaintMask(S, Left, 2 * Gap + Cell, 24, Cell / 48, [&](int32_t R) { return S.Hatch24()[size_t(R)]; });
    }
}

}  // namespace pendril::render

