// SPDX-License-Identifier: MIT
// Running scripts on a surface: the print lines character for character, and
// the pixels that the surface-level commands store.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pendril_render/script.h"
#include "test_support.h"

namespace pendril::render {
namespace {

// Parses and runs Script on the caller's surface and returns the print lines; the caller can then
// read the pixels from Surface. RunScript returns an optional error, so no value means success.
// The checks are EXPECTs because ASSERT macros cannot be used in a function that returns a value.
std::vector<std::string> Prints(const std::string& Script, TPendril& Surface)
{
    const auto Parsed = ParseScript(Script);
    EXPECT_FALSE(Parsed.Error.has_value()) << Parsed.Error->Message;
    std::vector<std::string> Lines;
    EXPECT_FALSE(RunScript(Parsed.Commands, Surface, Lines).has_value());
    return Lines;
}

// For tests that look at print lines alone: each call starts from a new surface, so no setting
// carries over.
std::vector<std::string> Prints(const std::string& Script)
{
    TPendril Surface;
    return Prints(Script, Surface);
}

// Pins the starting state that other tests rely on: 10 x 10 pixels, fill 0x00FFFFFF, tag 0. The
// clip's right and bottom are exclusive, as 10 10 on a 10 x 10 surface shows, and draw-rect reads
// -1 four times before anything is drawn. h8 lists 8 rows of 8 bits, h24 24 rows of 24 bits.
TEST(PrintLines, NewSurface)
{
    EXPECT_EQ(Prints("print size\nprint clip\nprint draw-rect\nprint pen\nprint pattern\n"
                     "print colors\nprint line-ends\nprint hatch"),
              (std::vector<std::string>{
                  "size 10 10",
                  "clip 0 0 10 10",
                  "draw-rect -1 -1 -1 -1",
                  "pen width 1 offset 0 mask 0001",
                  "pattern 0xFF length 8 steps 11111111",
                  "colors pen 0x00000000 fill 0x00FFFFFF tag 0",
                  "line-ends 0x00",
                  "hatch 0 h8 81 42 3C 24 24 3C 42 81 h24 C00003 600006 30000C 180018 0C0030 060060 07FFE0 "
                  "07FFE0 060060 060060 060060 060060 060060 060060 060060 060060 07FFE0 07FFE0 060060 0C0030 "
                  "180018 30000C 600006 C00003",
              }));
}

// Tag 0 clears the lowest bit of white, giving 0x00FFFFFE; tag 254 on #FF0000 gives 0x00FF00FE.
// The fill colour takes no tag bits. The pattern's length is 8 times the pen width: 16 steps at
// width 2, 24 at width 3. Numbers given in decimal are printed in hex, so line-ends 197 reads
// 0xC5.
TEST(PrintLines, FollowTheSettings)
{
    EXPECT_EQ(Prints("pen-width 4\nprint pen\n"
                     "pen-width 2\npattern 4\nprint pattern\n"
                     "pattern 12\npen-width 3\nprint pattern\n"
                     "pen-color #FFFFFF\nfill-color #123456\nprint colors\n"
                     "color-tag 1\npen-color #0000FF\nprint colors\n"
                     "color-tag 0xFE\npen-color #FF0000\nprint colors\n"
                     "line-ends 197\nprint line-ends\n"
                     "hatch 200\nprint hatch\n"),
              (std::vector<std::string>{
                  "pen width 4 offset 1 mask 0006 000F 000F 0006",
                  "pattern 0xCC length 16 steps 1110000011100000",
                  "pattern 0xE4 length 24 steps 011111110000000010000000",
                  "colors pen 0x00FFFFFE fill 0x00123456 tag 0",
                  "colors pen 0x000000FF fill 0x00123456 tag 1",
                  "colors pen 0x00FF00FE fill 0x00123456 tag 254",
                  "line-ends 0xC5",
                  "hatch 200 h8 00 00 00 00 00 00 00 00 h24 000000 000000 000000 000000 000000 000000 000000 "
                  "000000 000000 000000 000000 000000 000000 000000 000000 000000 000000 000000 000000 000000 "
                  "000000 000000 000000 000000",
              }));
}

// Mode and background are separate settings: going from 24 to 8 keeps the background colour, and
// each needs its own "off".
TEST(PrintLines, FillHatchFollowsModeAndBackground)
{
    EXPECT_EQ(Prints("print fill-hatch\n"
                     "fill-hatch 24\nfill-hatch-background #A1b2C3 # note\nprint fill-hatch\n"
                     "fill-hatch 8\nprint fill-hatch\n"
                     "fill-hatch-background off\nfill-hatch off\nprint fill-hatch\n"),
              (std::vector<std::string>{"fill-hatch off background off", "fill-hatch 24 background 0x00A1B2C3",
                                        "fill-hatch 8 background 0x00A1B2C3", "fill-hatch off background off"}));
}

// The script accepts 255, but the pen stops at width 15. The mask then has 15 rows, the offset is
// (15 - 1) / 2 = 7, and the pattern has 15 * 8 = 120 steps.
TEST(PrintLines, WidestPenAndPattern)
{
    const auto Lines = Prints("pen-width 255\nprint pen\nprint pattern");
    ASSERT_EQ(Lines.size(), 2u);
    EXPECT_EQ(Lines[0], "pen width 15 offset 7 mask 03E0 0FF8 1FFC 3FFE 3FFE 7FFF 7FFF 7FFF 7FFF 7FFF 3FFE "
                        "3FFE 1FFC 0FF8 03E0");
    EXPECT_EQ(Lines[1], "pattern 0xFF length 120 steps " + std::string(120, '1'));
}

// The 24 x 24 mask is not the 8 x 8 one enlarged: the small one alternates two rows, while the
// large one repeats after six.
TEST(PrintLines, HatchKindSevenDiffersBetweenMasks)
{
    EXPECT_EQ(Prints("hatch 7\nprint hatch"),
              (std::vector<std::string>{
                  "hatch 7 h8 55 AA 55 AA 55 AA 55 AA h24 A28A28 410410 A28A28 145145 082082 145145 A28A28 "
                  "410410 A28A28 145145 082082 145145 A28A28 410410 A28A28 145145 082082 145145 A28A28 410410 "
                  "A28A28 145145 082082 145145"}));
}

// With pen width 3 the rectangle reaches 3 beyond the coordinates: 15 - 3 = 12 and 545 + 3 = 548.
// The second print covers the dot alone, not the earlier line. A surface with no width has an
// empty clip, 0 0 0 0, but its height is kept, so width 3 brings the clip back as 0 0 3 7.
TEST(PrintLines, SizesDrawRectAndClip)
{
    EXPECT_EQ(Prints("size 561 61\npen-width 3\npattern 1\nline 15 30 545 30\nprint draw-rect\n"
                     "dot 100 4\nprint draw-rect\n"
                     "size -5 7\nprint size\nprint clip\n"
                     "width 3\nprint clip\n"),
              (std::vector<std::string>{"draw-rect 12 27 548 33", "draw-rect 97 1 103 7", "size 0 7",
                                        "clip 0 0 0 0", "clip 0 0 3 7"}));
}

using pendril::testing::ImagePixels;

TEST(ScriptRun, SurfaceCommandsStoreTheirColours)
{
    TPendril S;
    Prints("size 5 3\n"
           "clear #102030\n"                   // the canvas stores the colour as a pixel value
           "span 4 1 1 #ABCDEF\n"              // either order
           "canvas-line #0000FF 0 2 3 2\n"     // end pixel not covered
           "pen-color #FF0000\ndot 0 0\ndot -1 -1\n",  // the pen value; a dot off the surface is skipped
           S);
    // The canvas line keeps 0x0000FF whole, where a pen of that colour would store 0x0000FE. The
    // pen's #FF0000 already has a zero lowest bit, so tag 0 leaves it unchanged.
    EXPECT_EQ(ImagePixels(S), (std::vector<uint32_t>{
                             0xFF0000, 0x102030, 0x102030, 0x102030, 0x102030,  //
                             0x102030, 0xABCDEF, 0xABCDEF, 0xABCDEF, 0xABCDEF,  //
                             0x0000FF, 0x0000FF, 0x0000FF, 0x102030, 0x102030,
                         }));
}

// Going from 2 x 2 to 3 x 1 keeps the two white pixels of row 0, drops row 1, and adds a third
// column that must read 0.
TEST(ScriptRun, ResizeKeepsTheSharedAreaAndClearsTheRest)
{
    TPendril S;
    Prints("size 2 2\nclear #FFFFFF\nsize 3 1\n", S);
    EXPECT_EQ(ImagePixels(S), (std::vector<uint32_t>{0xFFFFFF, 0xFFFFFF, 0}));
}

TEST(ScriptRun, PolygonsOutsideTheDrawableCountsDrawNothing)
{
    // Two points, none, and 41, one more than can be drawn. The long script goes round the same
    // square again and again; as the default fill is white, filling it would show on the zeroed 10
    // x 10 surface.
    for (const char* Script : {"polygon 0 0 9 0", "polygon", "polygon 0 0 9 0 9 9 0 9 0 0 9 0 9 9 0 9 0 0 9 0 9 9 0 9 "
                                                             "0 0 9 0 9 9 0 9 0 0 9 0 9 9 0 9 0 0 9 0 9 9 0 9 0 0 9 0 "
                                                             "9 9 0 9 0 0 9 0 9 9 0 9 0 0 9 0 9 9 0 9 0 0 9 0 9 9 0 9 "
                                                             "0 0"}) {
        TPendril S;
        Prints(Script, S);
        EXPECT_EQ(ImagePixels(S), std::vector<uint32_t>(100, 0)) << Script;
    }
}

// Row 4 of a square filled through kind 12 (8 x 8: lines at x mod 4 = 0;
// 24 x 24: bands at x mod 12 = 0, 1, so none inside): set bits in the fill
// colour, the others in the background or left alone; the outline and the
// span stay solid.
TEST(ScriptRun, HatchedPolygonUsesTheMaskAnchoredToTheSurface)
{
    // The pen is #0000FF with tag 0, so the outline is stored as 0x0000FE (P). The span is drawn
    // before the polygon, in row 8 where the lower edge runs.
    const std::string Scene = "size 10 10\nclear #000010\nhatch 12\nfill-color #FF0000\npen-color #0000FF\n"
                              "span 0 8 9 #00FF00\npolygon 1 1 8 1 8 8 1 8\n";
    constexpr uint32_t F = 0xFF0000, P = 0x0000FE, B = 0x000010, G = 0x123456;
    struct TCase {
        const char* Settings;
        std::vector<uint32_t> Row4;
    };
    // In the first case the mask line falls on x = 4. Anchored to the polygon's corner at x = 1 it
    // would fall on x = 5 instead. x = 8 is also a mask line, but the outline covers it. The last
    // case sets a background without a hatch mode, and the fill stays solid.
    for (const TCase& C : {TCase{"fill-hatch 8\n", {B, P, B, B, F, B, B, B, P, B}},
                           TCase{"fill-hatch 8\nfill-hatch-background #123456\n", {B, P, G, G, F, G, G, G, P, B}},
                           TCase{"fill-hatch 24\nfill-hatch-background #123456\n", {B, P, G, G, G, G, G, G, P, B}},
                           TCase{"fill-hatch-background #123456\n", {B, P, F, F, F, F, F, F, P, B}}}) {
        TPendril S;
        Prints(C.Settings + Scene, S);
        const auto Px = ImagePixels(S);
        // The surface is 10 wide, so row 4 is elements 40 to 49.
        EXPECT_EQ(std::vector<uint32_t>(Px.begin() + 40, Px.begin() + 50), C.Row4) << C.Settings;
        EXPECT_EQ(Px[8 * 10 + 0], 0x00FF00u) << C.Settings;  // the span below the outline
    }
}

// Filling is on by default, so it has to be turned off here; with the default white fill, the zero
// at (4, 4) shows that the inside was left alone.
TEST(ScriptRun, PolygonOutlineOnlyWhenFillIsOff)
{
    TPendril S;
    Prints("fill-polygons off\npen-color #0000FF\npolygon 1 1 8 1 8 8 1 8\n", S);
    const auto P = ImagePixels(S);
    EXPECT_EQ(P[1 * 10 + 1], 0x0000FEu);  // outline: the pen's value, lowest bit replaced by the tag
    EXPECT_EQ(P[4 * 10 + 4], 0u);         // inside: not filled
}

}  // namespace
}  // namespace pendril::render
