// SPDX-License-Identifier: MIT
// The hatch-masks picture: each kind's number above its column, the 8 x 8
// mask, then the 24 x 24 mask. Tiling each mask 2 x 2 shows that its copies
// join without seams.
#include <array>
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
constexpr int32_t DigitScale = 2;               // each glyph pixel 2 x 2
constexpr int32_t LabelHeight = 5 * DigitScale + Gap;

// Digits 0 to 9 as 3 x 5 glyphs: row r of digit d is bits 2..0, bit 2 the
// leftmost pixel.
constexpr uint8_t Digits[10][5] = {
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7}, {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7},
};

// Number in ink, its glyphs 1 glyph pixel apart, centred on CentreX, top at Top.
void PaintNumber(TPendril& S, int32_t CentreX, int32_t Top, int Number)
{
    const int32_t Glyphs = Number >= 10 ? 2 : 1;
    const int32_t Width = (Glyphs * 4 - 1) * DigitScale;
    int32_t Left = CentreX - Width / 2;
    for (const int Digit : Number >= 10 ? std::array<int, 2>{Number / 10, Number % 10} : std::array<int, 2>{Number, -1}) {
        if (Digit < 0) break;
        for (int32_t R = 0; R < 5 * DigitScale; ++R)
            for (int32_t C = 0; C < 3; ++C)
                if ((Digits[Digit][R / DigitScale] >> (2 - C)) & 1u)
                    S.HorzSpan(Left + C * DigitScale, Top + R, Left + (C + 1) * DigitScale - 1, Ink);
        Left += 4 * DigitScale;
    }
}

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
    S.SetHeight(LabelHeight + 2 * (Cell + Gap) + Gap);
    S.Canvas().Brush.Color = ColorToPixel(Border);  // a TColor, by the same byte swap
    S.Canvas().Brush.Style = TBrushStyle::bsSolid;
    S.Canvas().FillRect({0, 0, S.Width(), S.Height()});
    for (uint8_t Kind = 0; Kind < 16; ++Kind) {
        S.SetHatch(Kind);
        const int32_t Left = Gap + Kind * (Cell + Gap);
        PaintNumber(S, Left + Cell / 2, Gap, Kind);
        PaintMask(S, Left, LabelHeight + Gap, 8, Cell / 16, [&](int32_t R) { return uint32_t{S.Hatch8()[size_t(R)]}; });
        PaintMask(S, Left, LabelHeight + 2 * Gap + Cell, 24, Cell / 48,
                  [&](int32_t R) { return S.Hatch24()[size_t(R)]; });
    }
}

}  // namespace pendril::render

