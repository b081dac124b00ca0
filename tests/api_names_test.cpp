// SPDX-License-Identifier: MIT
// The names and helpers that keep magic numbers out of user code: colours in
// both byte orders, line patterns, line ends, and int arguments to the
// byte-sized settings. Built with -Wconversion as errors, so that passing an
// int to a setter stays free of warnings.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>

#include <string>
#include <string_view>

#include "pendril/pendril_unit.h"
#include "pendril/setting_names.h"

namespace pendril {
namespace {

TEST(Names, RgbHelpersGiveBothByteOrders)
{
    // Each channel is clamped to 0 to 255 before packing, not masked: (-1, 256, INT_MAX) acts as
    // (0, 255, 255), which gives the colour 0x00FFFF00 with blue on top and the pixel 0x0000FFFF
    // with red on top.
    const struct { int R, G, B; TColor Color; uint32_t Pixel; } Cases[] = {
        {255, 0, 0, 0x000000FF, 0x00FF0000}, {0, 255, 0, 0x0000FF00, 0x0000FF00},
        {0, 0, 255, 0x00FF0000, 0x000000FF}, {0x12, 0x34, 0x56, 0x00563412, 0x00123456},
        {-1, 256, INT_MAX, 0x00FFFF00, 0x0000FFFF}, {INT_MIN, 0, 300, 0x00FF0000, 0x000000FF},
    };
    for (const auto& C : Cases) {
        EXPECT_EQ(RgbColor(C.R, C.G, C.B), C.Color) << C.R << " " << C.G << " " << C.B;
        EXPECT_EQ(RgbPixel(C.R, C.G, C.B), C.Pixel) << C.R << " " << C.G << " " << C.B;
        // Ties the two helpers together through the conversion that swaps red and blue, so an
        // error in one byte order can't hide behind a matching table entry.
        EXPECT_EQ(ColorToPixel(RgbColor(C.R, C.G, C.B)), RgbPixel(C.R, C.G, C.B));
    }
    TPendril S;
    S.SetPenColor(RgbColor(0x12, 0x34, 0x57));
    EXPECT_EQ(S.PenColor(), RgbPixel(0x12, 0x34, 0x56));
}

TEST(Names, LinePatternNamesSelectTheirPatterns)
{
    // A set bit is a drawn pixel, read from bit 7 down: lpDash3Gap5 is 11100000, or 0xE0.
    const struct { TLinePattern Name; uint8_t Byte; } Cases[] = {
        {lpSolid, 0xFF}, {lpDash1Gap1, 0xAA}, {lpDash1Gap3, 0x88}, {lpDash1Gap7, 0x80},
        {lpDash2Gap2, 0xCC}, {lpDash2Gap6, 0xC0}, {lpDash3Gap1, 0xEE}, {lpDash3Gap5, 0xE0},
        {lpDash4Gap4, 0xF0}, {lpDash5Gap3, 0xF8}, {lpDash6Gap2, 0xFC}, {lpDash7Gap1, 0xFE},
        {lpDash3Gap2Dash1Gap2, 0xE4}, {lpDash3Gap1Dash1Gap1Dash1Gap1, 0xEA},
        {lpDash4Gap1Dash2Gap1, 0xF6}, {lpDash5Gap1Dash1Gap1, 0xFA},
    };
    TPendril S;
    // One surface serves all rows, so each setting must fully replace the one before it.
    for (const auto& C : Cases) {
        S.SetLinePattern(C.Name);
        EXPECT_EQ(S.LinePattern(), C.Byte) << int(C.Name);
    }
}

TEST(Names, LineEndsAreBuiltFromTheirParts)
{
    // The end head is bit 7, the start head bit 6, Shape bits 2 and 3, Size bits 0 and 1. Both
    // numbers are clamped to 0 to 3, not masked: Size 7 with Shape -2 gives 3 and 0, so 0x80 +
    // 0x03 = 0x83, where masking -2 would have left 2 in the Shape bits.
    const struct { TLineEnds Ends; uint8_t Bits; } Cases[] = {
        {{}, 0x00},
        {{.StartHead = true, .EndHead = true, .Size = 1, .Shape = 1}, 0xC5},
        {{.EndHead = true, .Shape = 1}, 0x84},
        {{.StartHead = true, .Shape = 1}, 0x44},
        {{.StartHead = true, .EndHead = true}, 0xC0},
        {{.EndHead = true, .Size = 3, .Shape = 3}, 0x8F},
        {{.EndHead = true, .Size = 7, .Shape = -2}, 0x83},
        {{.StartHead = true, .Size = -1, .Shape = 99}, 0x4C},
    };
    for (const auto& C : Cases) EXPECT_EQ(C.Ends.Bits(), C.Bits) << int(C.Bits);
    // Checked while compiling, so Bits() must stay usable in constant expressions; the parts not
    // named default to no start head and shape 0.
    static_assert(TLineEnds{.EndHead = true, .Size = 2}.Bits() == 0x82);
}

// An int below 0 acts as 0 and above 255 as 255, then the setting's own rule
// applies; a byte argument behaves as it always did.
TEST(Names, ByteSettingsClampIntArgumentsBeforeTheirOwnRule)
{
    // Plain truncation to a byte would turn 256 into 0 and give width 1; clamping gives 255, hence
    // width 15. Likewise -1 must end as width 1, not 15. Pattern numbers above 15 fall back to
    // solid, 0xFF, while line ends, tag and hatch keep the clamped byte, so 16 stays 16.
    const struct { int Value; int Width; uint8_t Pattern; uint8_t Byte; } Cases[] = {
        {256, 15, 0xFF, 255}, {1000, 15, 0xFF, 255}, {INT_MAX, 15, 0xFF, 255}, {-1, 1, 0xFF, 0},
        {INT_MIN, 1, 0xFF, 0}, {13, 13, 0xEA, 13}, {0, 1, 0xFF, 0}, {15, 15, 0xFA, 15},
        {16, 15, 0xFF, 16}, {255, 15, 0xFF, 255},
    };
    for (const auto& C : Cases) {
        // A new surface for each row, since neighbouring rows expect equal values and a setter
        // that did nothing could otherwise pass.
        TPendril S;
        S.SetPenWidth(C.Value);
        S.SetLinePattern(C.Value);
        S.SetLineEnds(C.Value);
        S.SetColorTag(C.Value);
        S.SetHatch(C.Value);
        EXPECT_EQ(S.PenWidth(), C.Width) << C.Value;
        EXPECT_EQ(S.LinePattern(), C.Pattern) << C.Value;
        EXPECT_EQ(S.LineEnds(), C.Byte) << C.Value;
        EXPECT_EQ(S.ColorTag(), C.Byte) << C.Value;
        EXPECT_EQ(S.HatchKind(), C.Byte) << C.Value;
    }
    // The counter is an int because a uint8_t is never above 255 and the loop would not end.
    for (int B = 0; B <= 255; ++B) {
        const auto Byte = static_cast<uint8_t>(B);
        TPendril S;
        S.SetPenWidth(Byte);
        S.SetLinePattern(Byte);
        S.SetHatch(Byte);
        EXPECT_EQ(S.PenWidth(), std::clamp(B, 1, 15)) << B;
        EXPECT_EQ(S.LinePattern(), LinePatterns[size_t(B > 15 ? 0 : B)]) << B;
        EXPECT_EQ(S.HatchKind(), B);
    }
}

// A pattern name spells its byte: "dash3-gap2-dash1-gap2" is three set bits,
// two clear, one set, two clear, from bit 7 down; "dash1-gap1" repeats.
TEST(Names, EveryPatternNameSpellsItsPatternByte)
{
    for (size_t N = 0; N < LinePatternNames.size(); ++N) {
        const std::string_view Name = LinePatternNames[N];
        std::string Bits;
        // This name has no dash or gap parts to parse, so its bits are given directly.
        if (Name == "solid") Bits = "11111111";
        // Each turn consumes one part, and the body advances At. After the last part At is one
        // past the name's length, as no hyphen follows, so the condition must stop the loop before
        // substr is called again.
        for (size_t At = 0; Name != "solid" && At < Name.size();) {
            const bool Dash = Name.substr(At).starts_with("dash");
            At += Dash ? 4 : 3;  // "dash" or "gap"
            Bits.append(size_t(Name[At] - '0'), Dash ? '1' : '0');
            At += 2;             // the digit and the hyphen
        }
        // The spelled cycle repeats through the eight bits.
        ASSERT_EQ(8 % Bits.size(), 0u) << Name;
        while (Bits.size() < 8) Bits += Bits;
        // The first character becomes bit 7: "dash1-gap1" spells 10, repeated to 10101010, which
        // is 0xAA.
        EXPECT_EQ(std::stoi(Bits, nullptr, 2), LinePatterns[N]) << Name;
        EXPECT_EQ(NumberOfName(LinePatternNames, Name), int(N)) << Name;
    }
    // Lookup is case-sensitive and needs the whole name; a mere beginning of one finds nothing.
    EXPECT_EQ(NumberOfName(LinePatternNames, "Solid"), std::nullopt);
    EXPECT_EQ(NumberOfName(LinePatternNames, "dash2-gap"), std::nullopt);
}

TEST(Names, HatchKindNamesMatchTheEnumAndTheMasks)
{
    // Row0 and Row1 are the first two of the mask's rows. Some kinds share both, such as spokes
    // and cross (0x81, 0x42), so only the name and number checks tell those apart.
    const struct { THatchKind Kind; std::string_view Name; uint8_t Row0, Row1; } Cases[] = {
        {hkSpokes, "spokes", 0x81, 0x42}, {hkRising, "rising", 0x01, 0x02}, {hkFalling, "falling", 0x80, 0x40},
        {hkCross, "cross", 0x81, 0x42}, {hkHorizontal, "horizontal", 0xFF, 0x00},
        {hkVertical, "vertical", 0x80, 0x80}, {hkGrid, "grid", 0xFF, 0x80}, {hkChecker, "checker", 0x55, 0xAA},
        {hkRisingDense, "rising-dense", 0x11, 0x22}, {hkFallingDense, "falling-dense", 0x88, 0x44},
        {hkCrossDense, "cross-dense", 0x99, 0x66}, {hkHorizontalDense, "horizontal-dense", 0xFF, 0x00},
        {hkVerticalDense, "vertical-dense", 0x88, 0x88}, {hkGridDense, "grid-dense", 0xFF, 0x88},
        {hkDiamonds, "diamonds", 0x44, 0xAA}, {hkSolid, "solid", 0xFF, 0xFF},
    };
    for (const auto& C : Cases) {
        // The enum value is the index into the name table, so the two must keep the same order.
        EXPECT_EQ(HatchKindNames[C.Kind], C.Name);
        EXPECT_EQ(NumberOfName(HatchKindNames, C.Name), int(C.Kind)) << C.Name;
        TPendril S;
        S.SetHatch(C.Kind);
        EXPECT_EQ(S.Hatch8()[0], C.Row0) << C.Name;
        EXPECT_EQ(S.Hatch8()[1], C.Row1) << C.Name;
    }
}

}  // namespace
}  // namespace pendril
