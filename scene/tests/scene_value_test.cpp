// SPDX-License-Identifier: MIT
// A scene as a value: copies share the list until one of them changes, and
// the C++ calls record what the script's commands record.
#include <gtest/gtest.h>

#include <utility>

#include "pendril/scene.h"

namespace pendril {
namespace {

// One pair of scenes is taken through copy, append, move and assignment in turn, with operation
// counts showing which scene each append reached; every step builds on the state left by the one
// before.
TEST(SceneValue, CopiesAreIndependentOnceChanged)
{
    TScene A;
    A.Size(20, 10).Line(0, 0, 19, 9);
    TScene B = A;
    EXPECT_EQ(A, B);
    // Equality would also hold for a deep copy, so the addresses are compared, and before the
    // append below, after which the two lists differ.
    EXPECT_EQ(A.Ops().data(), B.Ops().data()) << "a copy shares the list";
    B.Dot(3, 3);
    EXPECT_EQ(A.OpCount(), 2u);
    EXPECT_EQ(B.OpCount(), 3u);
    EXPECT_NE(A, B);
    TScene C = std::move(B);
    EXPECT_EQ(C.OpCount(), 3u);
    // A drops its own two operations for C's three, so the append that follows starts from a list
    // obtained by assignment rather than by construction.
    A = C;
    EXPECT_EQ(A, C);
    A.Dot(4, 4);
    EXPECT_EQ(C.OpCount(), 3u) << "appending to a shared list leaves the other scene alone";
}

// Each C++ call against the script line that says the same.
TEST(SceneValue, CallsRecordWhatTheScriptSays)
{
    using render::TPrintItem;
    const TPoint Triangle[] = {{0, 0}, {9, 0}, {0, 9}};
    // One array serves two rows: all three points, and its first two through a span.
    const TPoint TooMany[41] = {};
    const struct {
        TScene Built;
        const char* Script;
    } Cases[] = {
        {TScene().Size(-3, 70000 - 69990), "size -3 10"},
        {TScene().Width(7).Height(0), "width 7\nheight 0"},
        {TScene().Clear(0xFF8000), "clear #ff8000"},
        {TScene().CanvasLine(0x0000FF, -1, 2, 30, -40), "canvas-line #0000FF -1 2 30 -40"},
        {TScene().PenColor(0x123456).FillColor(0xABCDEF), "pen-color #123456\nfill-color #ABCDEF"},
        {TScene().ColorTag(300).PenWidth(-5).Pattern(17).LineEnds(0xC5).Hatch(16),
         "color-tag 255\npen-width 0\npattern 17\nline-ends 0xC5\nhatch 16"},
        {TScene().FillPolygons(false).FillPolygons(true), "fill-polygons off\nfill-polygons on"},
        {TScene().FillHatch(TPendril::THatchFill::Mask8).FillHatch(TPendril::THatchFill::Mask24).FillHatch(
             TPendril::THatchFill::Solid),
         "fill-hatch 8\nfill-hatch 24\nfill-hatch off"},
        {TScene().FillHatchBackground(0x010203).FillHatchBackground(std::nullopt),
         "fill-hatch-background #010203\nfill-hatch-background off"},
        {TScene().Dot(INT32_MIN, INT32_MAX), "dot -2147483648 2147483647"},
        {TScene().Line(1, 2, 3, 4).PlainLine(5, 6, 7, 8), "line 1 2 3 4\nplain-line 5 6 7 8"},
        {TScene().Span(9, 3, -2, 0x00FF00), "span 9 3 -2 #00FF00"},
        {TScene().Polygon(Triangle), "polygon 0 0 9 0 0 9"},
        {TScene().Polygon(std::span(Triangle, 2)), "polygon 5 5 6 6   # two points keep none"},
        {TScene().Polygon(TooMany), nullptr},
        {TScene().Print(TPrintItem::DrawRect).Print(TPrintItem::Hatch), "print draw-rect\nprint hatch"},
    };
    for (const auto& Case : Cases) {
        // The 41-point row has no script to compare with; its recorded operation is checked after
        // the loop.
        if (!Case.Script) continue;
        const TSceneParse Parsed = TScene::FromScript(Case.Script);
        ASSERT_FALSE(Parsed.Error) << Case.Script;
        // Out-of-range arguments must be recorded already clamped: ColorTag(300) has to equal
        // color-tag 255, and PenWidth(-5) pen-width 0.
        EXPECT_EQ(Parsed.Scene, Case.Built) << Case.Script;
    }
    // 41 points: a count that draws nothing, kept as a count.
    const TSceneOp& Op = Cases[14].Built.Ops()[0];
    // Index 14 is the TooMany row counted from 0, so a row inserted above it must move this index
    // too.
    EXPECT_EQ(Op.PointCount, 41u);
    EXPECT_TRUE(Op.Points.empty());
}

}  // namespace
}  // namespace pendril
