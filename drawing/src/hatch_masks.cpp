// SPDX-License-Identifier: MIT
// Hatch masks: the 8 x 8 and 24 x 24 tiles of the sixteen hatch kinds, built
// once at compile time from each kind's row rule and copied by SetHatch.
#include <array>
#include <cstdint>

#include "pendril/pendril_unit.h"

namespace pendril {

namespace {

constexpr int HatchKinds = 16;

// Row R (0 to 7) of the 8 x 8 tile of Kind; bit 7 is the leftmost pixel.
// Crosses and grids are the union or the splice of two simpler kinds.
constexpr uint32_t SmallRow(int Kind, uint32_t R)
{
    constexpr uint8_t Spokes[8] = {0x81, 0x42, 0x3C, 0x24, 0x24, 0x3C, 0x42, 0x81};
    constexpr uint8_t Diamonds[4] = {0x44, 0xAA, 0x44, 0x00};
    switch (Kind) {
        case 0:
            return Spokes[R];
        case 1:
            return 1u << R;
        case 2:
            return 0x80u >> R;
        case 3:
            return SmallRow(1, R) | SmallRow(2, R);
        case 4:
            return R == 0 ? 0xFF : 0x00;
        case 5:
            return 0x80;
        case 6:
            return R == 0 ? SmallRow(4, R) : SmallRow(5, R);
        case 7:
            return R % 2 == 0 ? 0x55 : 0xAA;
        case 8:
            return ((uint32_t(HatchUpBits) << R) & 0x0FF0) >> 4;
        case 9:
            return (uint32_t(HatchDownBits) >> R) & 0xFF;
        case 10:
            return SmallRow(8, R) | SmallRow(9, R);
        case 11:
            return R % 4 == 0 ? 0xFF : 0x00;
        case 12:
            return 0x88;
        case 13:
            return R % 4 == 0 ? SmallRow(11, R) : SmallRow(12, R);
        case 14:
            return Diamonds[R % 4];
        default:
            return 0xFF;  // 15: solid
    }
}

// Row R (0 to 23) of the 24 x 24 tile of Kind; bit 23 is the leftmost pixel,
// bits 24 to 31 stay 0. The last row of each diagonal carries its stroke
// across from bit 23 to bit 0, so that the tile repeats without a seam.
constexpr uint32_t LargeRow(int Kind, uint32_t R)
{
    constexpr uint32_t Spokes[6] = {0xC00003, 0x600006, 0x30000C, 0x180018, 0x0C0030, 0x060060};
    constexpr uint32_t Crosses[2][3] = {{0xA28A28, 0x410410, 0xA28A28}, {0x145145, 0x082082, 0x145145}};
    constexpr uint32_t Diamonds[12] = {0x080080, 0x1C01C0, 0x360360, 0x630630, 0xC1FC1F, 0x630630,
                                       0x360360, 0x1C01C0, 0x080080, 0x080080, 0x080080, 0x080080};
    const uint32_t M = R % 12;
    switch (Kind) {
        case 0:
            if (R < 6) return Spokes[R];
            if (R >= 18) return Spokes[23 - R];
            return (R == 6 || R == 7 || R == 16 || R == 17) ? 0x07FFE0 : 0x060060;
        case 1:
            return R < 23 ? 3u << R : 0x800001;
        case 2:
            return R < 23 ? 0xC00000u >> R : 0x800001;
        case 3:
            return LargeRow(1, R) | LargeRow(2, R);
        case 4:
            return R < 2 ? 0xFFFFFF : 0x000000;
        case 5:
            return 0xC00000;
        case 6:
            return R < 2 ? LargeRow(4, R) : LargeRow(5, R);
        case 7:
            return Crosses[(R / 3) % 2][R % 3];
        case 8:
            return M < 11 ? 0x3003u << M : 0x801801;
        case 9:
            return M < 11 ? 0xC00C00u >> M : 0x801801;
        case 10:
            return LargeRow(8, R) | LargeRow(9, R);
        case 11:
            return M < 2 ? 0xFFFFFF : 0x000000;
        case 12:
            return 0xC00C00;
        case 13:
            return M < 2 ? LargeRow(11, R) : LargeRow(12, R);
        case 14:
            return Diamonds[M];
        default:
            return R % 2 == 0 ? 0x555555 : 0xAAAAAA;  // 15: checkerboard
    }
}

struct THatchTiles {
    std::array<uint8_t, 8> Small{};
    std::array<uint32_t, 24> Large{};
};

constexpr std::array<THatchTiles, HatchKinds> BuildHatchTiles()
{
    std::array<THatchTiles, HatchKinds> Tiles{};
    for (int Kind = 0; Kind < HatchKinds; ++Kind) {
        for (uint32_t R = 0; R < Tiles[Kind].Small.size(); ++R)
            Tiles[Kind].Small[R] = static_cast<uint8_t>(SmallRow(Kind, R));
        for (uint32_t R = 0; R < Tiles[Kind].Large.size(); ++R) Tiles[Kind].Large[R] = LargeRow(Kind, R);
    }
    return Tiles;
}

constexpr std::array<THatchTiles, HatchKinds> HatchTiles = BuildHatchTiles();

}  // namespace

// An unchanged kind returns at once; any other value replaces both masks
// whole, with zeros for kinds above 15.
void TPendril::SetHatch(int Value)
{
    const uint8_t Kind = detail::ClampToByte(Value);
    if (Kind == FHatchKind) return;
    FHatchKind = Kind;
    FHatch8.fill(0);
    FHatch24.fill(0);
    if (Kind >= HatchKinds) return;
    FHatch8 = HatchTiles[Kind].Small;
    FHatch24 = HatchTiles[Kind].Large;
}

}  // namespace pendril
