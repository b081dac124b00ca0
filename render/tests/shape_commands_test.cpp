// SPDX-License-Identifier: MIT
// The shape commands: what each reads and refuses, path blocks, and that a
// script draws exactly what the same calls of pendril::shapes draw.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pendril/shapes.h"
#include "pendril_render/script.h"
#include "test_support.h"

namespace pendril::render {
namespace {

// Tests the shape commands from both sides: scripts that must be refused are only parsed and their
// error text compared, while a valid script is parsed, run on one surface and matched against
// direct calls on a second. No state passes between the tests. Within a drawing the settings carry
// over from one command to the next, so the script and the calls must be kept in the same order.
TEST(ShapeCommands, MalformedLinesAreRefusedWithTheirReason)
{
    const struct {
        const char* Script;
        const char* Message;
    } Cases[] = {
        {"rect 1 2 3", "rect: 3 numbers, not 4 (rect L T R B)"},
        {"ellipse 1 2 3 x", "ellipse: \"x\" is not a number"},
        {"curve 0 0 1 1 2 2 3", "curve: 7 numbers, not 6 or 8 (curve X0 Y0 X1 Y1 X2 Y2 [X3 Y3])"},
        {"polyline closed 1", "polyline: 1 numbers, not an even count of 2 or more (polyline [closed] X1 Y1 X2 Y2 ...)"},
        {"clip off 3", "clip: unexpected argument \"3\" (clip L T R B|off)"},
        {"fill-rule odd", "fill-rule: \"odd\" is not nonzero or evenodd"},
        {"line-to 1 2", "line-to: outside a path (path ... end)"},
        {"end", "end: outside a path (path ... end)"},
        {"path\nmove-to 1 2\nline 0 0 1 1\nend", "line: inside a path, which takes move-to, line-to, quad-to, cubic-to, close and end"},
        {"path\nmove-to 1 2", "path: no end line"},
        {"arc 0 0 5 5 10 4294967296", "arc: 4294967296 is not in -2147483648..2147483647"},
    };
    for (const auto& C : Cases) {
        const TParsedScript Parsed = ParseScript(C.Script);
        // ASSERT, because the next line reads the optional and needs an error in it. The script is
        // printed since the failure would not otherwise tell which case it was.
        ASSERT_TRUE(Parsed.Error.has_value()) << C.Script;
        EXPECT_EQ(Parsed.Error->Message, C.Message);
    }
}

// Curves flattened to more than 2^24 points in one path are refused at the
// line that passes the limit, before anything is stored.
TEST(ShapeCommands, APathOfTooManyFlattenedPointsIsRefused)
{
    std::string Script = "path\nmove-to 0 0\n";
    // Each curve starts and ends at 0 0 with control points near the ends of the 32-bit range,
    // which makes it flatten to very many points. With 300 curves the limit of 16777216 is passed
    // once they average about 55925 points each.
    for (int K = 0; K < 300; ++K)
        Script += K % 2 ? "cubic-to 2000000000 0 -2000000000 0 0 0\n" : "cubic-to -2000000000 0 2000000000 0 0 0\n";
    Script += "end\n";
    const TParsedScript Parsed = ParseScript(Script);
    ASSERT_TRUE(Parsed.Error.has_value());
    EXPECT_EQ(Parsed.Error->Message, "cubic-to: the path has more than 16777216 points with its curves flattened");
}

TEST(ShapeCommands, AScriptDrawsWhatTheCallsDraw)
{
    // The fill rule is given once and holds to the end, and the fill and outline switches hold
    // until changed. The calls take all three anew in each TShapeStyle.
    const std::string Script =
        "size 90 70\nclear #FFFFFF\npen-width 3\npattern 4\nfill-color #80C0FF\nfill-hatch 8\nhatch 2\n"
        "clip 5 4 80 66\nfill-rule evenodd\nround-rect 2 2 60 40 9 6\nfill-hatch off\noutline off\n"
        "ellipse 45 35 30 20\noutline on\nfill-polygons off\npie 45 35 20 20 300 60\nfill-polygons on\n"
        "line-ends 133\narc 45 35 25 15 90 270\ncurve 0 69 30 0 60 69 89 0\npolyline 1 1 40 60 80 5\n"
        "clip off\nchord 70 50 15 10 0 180\nrect 85 60 95 75\n"
        "path\nmove-to 10 10\nline-to 80 10\nline-to 80 60\nclose\nmove-to 30 20\nquad-to 60 20 60 50\nend\n";
    const TParsedScript Parsed = ParseScript(Script);
    ASSERT_FALSE(Parsed.Error.has_value()) << Parsed.Error->Message;
    TPendril FromScript;
    std::vector<std::string> Prints;
    ASSERT_FALSE(RunScript(Parsed.Commands, FromScript, Prints).has_value());

    using namespace shapes;
    TPendril S;
    S.SetWidth(90);
    S.SetHeight(70);
    testing::FillAll(S, 0x00FFFFFF);
    S.SetPenWidth(3);
    S.SetLinePattern(4);
    S.SetFillColor(0x0080C0FF);
    S.SetFillHatch(TPendril::THatchFill::Mask8);
    S.SetHatch(2);
    S.SetClipRect({5, 4, 80, 66});
    RoundRect(S, {2, 2, 60, 40}, 9, 6, {true, true, TFillRule::EvenOdd});
    S.SetFillHatch(TPendril::THatchFill::Solid);
    // The first flag is the fill and the second the outline: outline off in the script becomes
    // {true, false} here, and fill-polygons off before the pie becomes {false, true}.
    Ellipse(S, {45, 35}, 30, 20, {true, false, TFillRule::EvenOdd});
    Pie(S, {45, 35}, 20, 20, DirectionFromDegrees(300), DirectionFromDegrees(60), {false, true, TFillRule::EvenOdd});
    S.SetLineEnds(133);
    Arc(S, {45, 35}, 25, 15, DirectionFromDegrees(90), DirectionFromDegrees(270));
    CubicCurve(S, {0, 69}, {30, 0}, {60, 69}, {89, 0});
    const TPoint Line[] = {{1, 1}, {40, 60}, {80, 5}};
    Polyline(S, Line);
    S.ResetClipRect();
    const TShapeStyle Both{true, true, TFillRule::EvenOdd};
    Chord(S, {70, 50}, 15, 10, DirectionFromDegrees(0), DirectionFromDegrees(180), Both);
    // Runs past the 90 x 70 surface on the right and at the bottom, so a shape cut off by the
    // surface is compared too.
    Rectangle(S, {85, 60, 95, 75}, Both);
    TPath Path;
    Path.MoveTo({10, 10});
    Path.LineTo({80, 10});
    Path.LineTo({80, 60});
    Path.Close();
    // Starts a second figure in the same path; unlike the first it is left open.
    Path.MoveTo({30, 20});
    Path.QuadTo({60, 20}, {60, 50});
    DrawPath(S, Path, Both);
    EXPECT_TRUE(testing::SamePixels(FromScript, S));
}

}  // namespace
}  // namespace pendril::render
