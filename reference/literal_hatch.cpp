// SPDX-License-Identifier: MIT
// Literal form of the hatch masks: each kind's rule row by row.
#include <cstdint>

#include "literal_pendril.h"

namespace pendril::reference {

// Builds both masks of a hatch kind, 8 x 8 in FHatch8 and 24 x 24 in FHatch24, row by row from a
// rule for each kind. The highest bit of a row is its leftmost pixel. Both masks are cleared
// before they are filled, so kinds above 15, which skip the loops, end up empty. A call with the
// current kind returns at once and relies on the masks already matching FHatchKind. The two
// switches are independent: changing a kind in one leaves the other as it is.
void LiteralPendril::SetHatch(uint8_t Kind)
{
    if (Kind == FHatchKind) return;
    FHatchKind = Kind;
    // Every fourth bit is set in both words, and they are wider than a row so that shifting brings
    // in further bits at the edge.
    const uint32_t Up = 0x0111, Down = 0x0888;
    const uint8_t Kind0[8] = {0x81, 0x42, 0x3C, 0x24, 0x24, 0x3C, 0x42, 0x81};
    const uint8_t Kind14[4] = {0x44, 0xAA, 0x44, 0x00};
    for (int R = 0; R < 8; ++R) FHatch8[R] = 0;
    if (Kind <= 15)
        for (uint32_t R = 0; R < 8; ++R) {
            uint32_t V = 0;
            switch (Kind) {
                case 0:
                    V = Kind0[R];
                    break;
                case 1:
                    V = 1u << R;
                    break;
                case 2:
                    V = 0x80u >> R;
                    break;
                case 3:
                    V = (1u << R) | (0x80u >> R);
                    break;
                case 4:
                    V = R == 0 ? 0xFF : 0;
                    break;
                case 5:
                    V = 0x80;
                    break;
                case 6:
                    V = R == 0 ? 0xFF : 0x80;
                    break;
                case 7:
                    V = R % 2 == 0 ? 0x55 : 0xAA;
                    break;
                case 8:
                    // The window over bits 4 to 11 is moved down to a byte: row 0 gives 0x11, row
                    // 1 0x22, row 3 0x88, and row 4 0x11 again.
                    V = ((Up << R) & 0x0FF0) >> 4;
                    break;
                case 9:
                    // Runs the other way: row 0 gives 0x88, row 1 0x44, row 3 0x11, and row 4 0x88
                    // again.
                    V = (Down >> R) & 0xFF;
                    break;
                case 10:
                    V = (((Up << R) & 0x0FF0) >> 4) | ((Down >> R) & 0xFF);
                    break;
                case 11:
                    V = R % 4 == 0 ? 0xFF : 0;
                    break;
                case 12:
                    V = 0x88;
                    break;
                case 13:
                    V = R % 4 == 0 ? 0xFF : 0x88;
                    break;
                case 14:
                    V = Kind14[R % 4];
                    break;
                case 15:
                    V = 0xFF;
                    break;
            }
            FHatch8[R] = uint8_t(V);
        }

    const uint32_t Kind0Top[6] = {0xC00003, 0x600006, 0x30000C, 0x180018, 0x0C0030, 0x060060};
    const uint32_t Kind7[2][3] = {{0xA28A28, 0x410410, 0xA28A28}, {0x145145, 0x082082, 0x145145}};
    const uint32_t Kind14Wide[12] = {0x080080, 0x1C01C0, 0x360360, 0x630630, 0xC1FC1F, 0x630630,
                                     0x360360, 0x1C01C0, 0x080080, 0x080080, 0x080080, 0x080080};
    for (int R = 0; R < 24; ++R) FHatch24[R] = 0;
    if (Kind <= 15)
        for (uint32_t R = 0; R < 24; ++R) {
            // Kinds 8 to 14 use M, so their 24 rows are a 12-row pattern repeated twice.
            const uint32_t M = R % 12;
            uint32_t V = 0;
            switch (Kind) {
                case 0:
                    // The lower rows mirror the top: row 18 takes entry 5, row 23 entry 0. Rows 16
                    // and 17 must be caught before the last branch, where 23 - 17 = 6 would run
                    // past the table.
                    if (R <= 5)
                        V = Kind0Top[R];
                    else if (R == 6 || R == 7 || R == 16 || R == 17)
                        V = 0x07FFE0;
                    else if (R <= 15)
                        V = 0x060060;
                    else
                        V = Kind0Top[23 - R];
                    break;
                case 1:
                    // A diagonal two pixels thick. Row 22 gives 0xC00000; in row 23 one bit would
                    // leave the 24-bit row, so it is wrapped round to bit 0, which lets the tiles
                    // join.
                    V = R <= 22 ? 3u << R : 0x800001;
                    break;
                case 2:
                    V = R <= 22 ? 0xC00000u >> R : 0x800001;
                    break;
                case 3:
                    // In row 23 both diagonals wrap to the same two bits, so one constant serves
                    // for both.
                    V = R <= 22 ? (3u << R) | (0xC00000u >> R) : 0x800001;
                    break;
                case 4:
                    V = R <= 1 ? 0xFFFFFF : 0;
                    break;
                case 5:
                    V = 0xC00000;
                    break;
                case 6:
                    V = R <= 1 ? 0xFFFFFF : 0xC00000;
                    break;
                case 7:
                    // The two groups of three rows alternate: row 10 has 10 / 3 = 3, hence group
                    // 1, and 10 % 3 = 1, giving 0x082082.
                    V = Kind7[(R / 3) % 2][R % 3];
                    break;
                case 8:
                    // Two strokes twelve bits apart. M = 10 gives 0xC00C00; at M = 11 the top bit
                    // would become bit 24, so the constant puts it at bit 0.
                    V = M <= 10 ? 0x3003u << M : 0x801801;
                    break;
                case 9:
                    V = M <= 10 ? 0xC00C00u >> M : 0x801801;
                    break;
                case 10:
                    V = M <= 10 ? (0xC00C00u >> M) | (0x3003u << M) : 0x801801;
                    break;
                case 11:
                    V = M <= 1 ? 0xFFFFFF : 0;
                    break;
                case 12:
                    V = 0xC00C00;
                    break;
                case 13:
                    V = M <= 1 ? 0xFFFFFF : 0xC00C00;
                    break;
                case 14:
                    V = Kind14Wide[M];
                    break;
                case 15:
                    V = R % 2 == 0 ? 0x555555 : 0xAAAAAA;
                    break;
            }
            FHatch24[R] = V;
        }
}

}  // namespace pendril::reference
