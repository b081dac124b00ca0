// SPDX-License-Identifier: MIT
// The scene as a value: a shared, immutable list of operations, copied on
// the first append to a shared list; the C++ calls that append them.
#include "pendril/scene.h"

#include <algorithm>
#include <utility>

namespace pendril {

namespace {

using render::TOp;

// Builds drawing operations and appends them to a scene, and compares scenes for equality. Each
// fluent call brings its arguments into the range the operation holds, packs them with Make, and
// passes the result to Append, which takes a writable list from Mutable. Copies of a scene share
// one list until one of them appends, so Mutable must run before a write. Numbers go into Args in
// the order in which Script reads them back, so the two must change together. Byte-sized arguments
// are clamped rather than wrapped: a pen width of 300 is recorded as 255, and -5 as 0.
int32_t ByteArg(int Value) { return std::clamp(Value, 0, 255); }

// Args must not be longer than the operation's own array, since the copy has no bounds check.
// Slots beyond the list keep their initial values, and SameOp compares those too.
TSceneOp Make(TOp Op, std::initializer_list<int32_t> Args = {}, uint32_t Rgb = 0)
{
    TSceneOp C;
    C.Op = Op;
    std::copy(Args.begin(), Args.end(), C.Args.begin());
    C.Rgb = Rgb & 0x00FFFFFFu;  // a script colour has six hex digits
    return C;
}

// Line is left out, so a scene read from a script can equal one built by calls, where Append sets
// it to 0.
bool SameOp(const TSceneOp& A, const TSceneOp& B)
{
    return A.Op == B.Op && A.Args == B.Args && A.Rgb == B.Rgb && A.PointCount == B.PointCount &&
           A.Points == B.Points && A.Text == B.Text;
}

}  // namespace

// The span borrows the list: an append to this scene may reallocate or replace it, so take the
// span again afterwards.
std::span<const TSceneOp> TScene::Ops() const
{
    if (!FOps) return {};
    return *FOps;
}

std::vector<TSceneOp>& TScene::Mutable()
{
    // No list yet means an empty scene. After B = A, the first append to B finds two owners and
    // copies the list, so A keeps its old operations.
    if (!FOps) {
        FOps = std::make_shared<std::vector<TSceneOp>>();
    } else if (FOps.use_count() > 1) {
        FOps = std::make_shared<std::vector<TSceneOp>>(*FOps);
    }
    // The list is this scene's alone here: no other scene can see the change.
    return const_cast<std::vector<TSceneOp>&>(*FOps);
}

TScene& TScene::Append(TSceneOp Op)
{
    Op.Line = 0;
    Mutable().push_back(std::move(Op));
    return *this;
}

TScene& TScene::Size(int32_t W, int32_t H) { return Append(Make(TOp::Size, {W, H})); }
TScene& TScene::Width(int32_t W) { return Append(Make(TOp::Width, {W})); }
TScene& TScene::Height(int32_t H) { return Append(Make(TOp::Height, {H})); }
TScene& TScene::Clear(uint32_t Rgb) { return Append(Make(TOp::Clear, {}, Rgb)); }
TScene& TScene::CanvasLine(uint32_t Rgb, int32_t X1, int32_t Y1, int32_t X2, int32_t Y2)
{
    return Append(Make(TOp::CanvasLine, {X1, Y1, X2, Y2}, Rgb));
}
TScene& TScene::PenColor(uint32_t Rgb) { return Append(Make(TOp::PenColor, {}, Rgb)); }
TScene& TScene::ColorTag(int Tag) { return Append(Make(TOp::ColorTag, {ByteArg(Tag)})); }
TScene& TScene::FillColor(uint32_t Rgb) { return Append(Make(TOp::FillColor, {}, Rgb)); }
TScene& TScene::FillPolygons(bool On) { return Append(Make(TOp::FillPolygons, {On ? 1 : 0})); }
TScene& TScene::PenWidth(int Width) { return Append(Make(TOp::PenWidth, {ByteArg(Width)})); }
TScene& TScene::Pattern(int Index) { return Append(Make(TOp::Pattern, {ByteArg(Index)})); }
TScene& TScene::LineEnds(int Bits) { return Append(Make(TOp::LineEnds, {ByteArg(Bits)})); }
TScene& TScene::Hatch(int Kind) { return Append(Make(TOp::Hatch, {ByteArg(Kind)})); }
TScene& TScene::FillHatch(TPendril::THatchFill Mode)
{
    using enum TPendril::THatchFill;
    // The mode is stored as the number that Script tests for: 8, 24, or 0 for off.
    return Append(Make(TOp::FillHatch, {Mode == Mask8 ? 8 : Mode == Mask24 ? 24 : 0}));
}
TScene& TScene::FillHatchBackground(std::optional<uint32_t> Rgb)
{
    // The flag in Args tells black from no background, as both have the colour 0.
    return Append(Make(TOp::FillHatchBackground, {Rgb ? 1 : 0}, Rgb.value_or(0)));
}
TScene& TScene::Dot(int32_t X, int32_t Y) { return Append(Make(TOp::Dot, {X, Y})); }
TScene& TScene::Line(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2)
{
    return Append(Make(TOp::Line, {X1, Y1, X2, Y2}));
}
TScene& TScene::PlainLine(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2)
{
    return Append(Make(TOp::PlainLine, {X1, Y1, X2, Y2}));
}
TScene& TScene::Span(int32_t X1, int32_t Y, int32_t X2, uint32_t Rgb)
{
    return Append(Make(TOp::Span, {X1, Y, X2}, Rgb));
}

// As the parser keeps them: the points only for the counts FillPolygon draws.
TScene& TScene::Polygon(std::span<const TPoint> Points)
{
    TSceneOp C = Make(TOp::Polygon);
    // The count is kept even when the points are dropped, because Script writes that many pairs.
    C.PointCount = Points.size();
    if (Points.size() >= render::MinPolygonPoints && Points.size() <= render::MaxPolygonPoints)
        C.Points.assign(Points.begin(), Points.end());
    return Append(std::move(C));
}

TScene& TScene::Print(render::TPrintItem Item) { return Append(Make(TOp::Print, {static_cast<int32_t>(Item)})); }
TScene& TScene::ResetChangedRect() { return Append(Make(TOp::ResetChangedRect)); }

TScene& TScene::Font(const text::TFont& Builtin)
{
    const auto Fonts = text::BuiltinFonts();
    // Matched by address, so a copy of a built-in font is not found. The index K is what Script
    // uses to look up the name.
    for (size_t K = 0; K < Fonts.size(); ++K)
        if (&Fonts[K] == &Builtin) return Append(Make(TOp::Font, {int32_t(K)}));
    return *this;  // a font loaded at run time has no name a script could give
}

TScene& TScene::TextSize(int Size) { return Append(Make(TOp::TextSize, {std::clamp(Size, text::MinSize, text::MaxSize)})); }

TScene& TScene::TextAnchor(text::THorizontalAnchor H, text::TVerticalAnchor V)
{
    // Script indexes its word tables with these values, so the enumerators' order must match those
    // tables.
    return Append(Make(TOp::TextAnchor, {int32_t(H), int32_t(V)}));
}

TScene& TScene::TextDirection(int32_t DX, int32_t DY)
{
    // Recorded as (1, 0), and so equal to a scene that asked for that direction.
    if (DX == 0 && DY == 0) DX = 1;  // as the text reads (0, 0)
    return Append(Make(TOp::TextDirection, {DX, DY}));
}

TScene& TScene::TextSpacing(int Letter, int Line)
{
    const auto Clamp = [](int V) { return std::clamp(V, -text::MaxSpacing, text::MaxSpacing); };
    return Append(Make(TOp::TextSpacing, {Clamp(Letter), Clamp(Line)}));
}

TScene& TScene::Text(int32_t X, int32_t Y, std::string_view Utf8)
{
    TSceneOp C = Make(TOp::Text, {X, Y});
    C.Text = Utf8;
    return Append(std::move(C));
}

TScene& TScene::PrintTextBox(std::string_view Utf8)
{
    // The one print item that Script writes with a quoted text after it.
    TSceneOp C = Make(TOp::Print, {static_cast<int32_t>(render::TPrintItem::TextBox)});
    C.Text = Utf8;
    return Append(std::move(C));
}

bool operator==(const TScene& A, const TScene& B)
{
    const auto X = A.Ops(), Y = B.Ops();
    // With both ends given, lists of different lengths compare unequal instead of being read past
    // the end.
    return std::equal(X.begin(), X.end(), Y.begin(), Y.end(), SameOp);
}

}  // namespace pendril
