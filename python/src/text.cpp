// SPDX-License-Identifier: MIT
// Surface.text and Surface.measure_text: stroke-font text through the pen.
#include <string>

#include <pybind11/stl.h>

#include "arguments.h"
#include "pendril/text.h"
#include "surface.h"

namespace pendril::python {

namespace {

text::TTextStyle Style(const std::string& Font, const py::handle& Size, const std::string& Anchor,
                       const py::handle& Direction, const py::handle& LetterSpacing, const py::handle& LineSpacing)
{
    text::TTextStyle S;
    S.Font = text::FindBuiltinFont(Font);
    if (S.Font == nullptr) {
        std::string Names;
        for (const auto& F : text::BuiltinFonts()) Names += (Names.empty() ? "" : ", ") + F.Name();
        RaiseValue("font: unknown font \"" + Font + "\" (built in: " + (Names.empty() ? "none" : Names) + ")");
    }
    S.Size = int(IntegerIn(Size, "size", text::MinSize, text::MaxSize));
    S.LetterSpacing = int(IntegerIn(LetterSpacing, "letter_spacing", -text::MaxSpacing, text::MaxSpacing));
    S.LineSpacing = int(IntegerIn(LineSpacing, "line_spacing", -text::MaxSpacing, text::MaxSpacing));
    const auto Space = Anchor.find(' ');
    const std::string H = Anchor.substr(0, Space);
    const std::string V = Space == std::string::npos ? "baseline" : Anchor.substr(Space + 1);
    if (H == "left") S.Horizontal = text::THorizontalAnchor::Left;
    else if (H == "centre" || H == "center") S.Horizontal = text::THorizontalAnchor::Centre;
    else if (H == "right") S.Horizontal = text::THorizontalAnchor::Right;
    else RaiseValue("anchor: \"" + Anchor + "\" is not \"left|centre|right top|middle|baseline|bottom\"");
    if (V == "top") S.Vertical = text::TVerticalAnchor::Top;
    else if (V == "middle") S.Vertical = text::TVerticalAnchor::Middle;
    else if (V == "baseline") S.Vertical = text::TVerticalAnchor::Baseline;
    else if (V == "bottom") S.Vertical = text::TVerticalAnchor::Bottom;
    else RaiseValue("anchor: \"" + Anchor + "\" is not \"left|centre|right top|middle|baseline|bottom\"");
    if (py::isinstance<py::tuple>(Direction) || py::isinstance<py::list>(Direction)) {
        const auto Pair = py::reinterpret_borrow<py::sequence>(Direction);
        if (Pair.size() != 2) RaiseValue("direction: a vector is two integers (dx, dy)");
        S.DirX = Coordinate(Pair[0], "direction");
        S.DirY = Coordinate(Pair[1], "direction");
        if (S.DirX == 0 && S.DirY == 0) RaiseValue("direction: (0, 0) has no length");
    } else {
        const int Degrees = int(IntegerIn(Direction, "direction", -360, 360));
        if (!text::DirectionOfDegrees(Degrees, S.DirX, S.DirY))
            RaiseValue("direction: " + std::to_string(Degrees) + " is not 0, 90, 180 or 270 (give (dx, dy))");
    }
    return S;
}

py::dict BoxDict(const text::TTextBox& B)
{
    py::dict D;
    D["advance"] = py::make_tuple(B.Advance.Left, B.Advance.Top, B.Advance.Right, B.Advance.Bottom);
    D["ink"] = B.HasInk ? py::object(py::make_tuple(B.Ink.Left, B.Ink.Top, B.Ink.Right, B.Ink.Bottom)) : py::none();
    D["missing"] = B.Missing;
    D["lines"] = B.Lines;
    return D;
}

constexpr const char* TextDoc = R"doc(Strokes text (str, UTF-8) at (x, y) with the pen's width, pattern and
colour, every stroke one line of the pen. font: a built-in font name (sans,
sans-duplex, serif, script, greek, cyrillic, markers); size: cap height in
pixels, 4..1000; anchor: "left|centre|right top|middle|baseline|bottom";
direction: 0, 90, 180 or 270 degrees counterclockwise, or a vector (dx, dy)
with y down; letter_spacing, line_spacing: pixels added. Returns what
measure_text returns. The rule is in docs/text.md.)doc";

constexpr const char* MeasureDoc = R"doc(What text() would draw, before drawing: a dict with "advance" (the box's
corner bounds (left, top, right, bottom)), "ink" (the rectangle around every
pixel drawn, or None), "missing" (characters drawn as a box) and "lines".)doc";

}  // namespace

void BindText(py::class_<TSurface>& C)
{
    C.def(
        "text",
        [](TSurface& S, const py::handle& X, const py::handle& Y, const std::string& Text, const std::string& Font,
           const py::handle& Size, const std::string& Anchor, const py::handle& Direction,
           const py::handle& LetterSpacing, const py::handle& LineSpacing) {
            const auto St = Style(Font, Size, Anchor, Direction, LetterSpacing, LineSpacing);
            return BoxDict(text::DrawText(S.Unit, Coordinate(X, "x"), Coordinate(Y, "y"), Text, St));
        },
        py::arg("x"), py::arg("y"), py::arg("text"), py::kw_only(), py::arg("font") = "sans", py::arg("size") = 21,
        py::arg("anchor") = "left baseline", py::arg("direction") = 0, py::arg("letter_spacing") = 0,
        py::arg("line_spacing") = 0, TextDoc);
    C.def(
        "measure_text",
        [](const TSurface& S, const py::handle& X, const py::handle& Y, const std::string& Text,
           const std::string& Font, const py::handle& Size, const std::string& Anchor, const py::handle& Direction,
           const py::handle& LetterSpacing, const py::handle& LineSpacing) {
            const auto St = Style(Font, Size, Anchor, Direction, LetterSpacing, LineSpacing);
            return BoxDict(text::MeasureText(S.Unit, Coordinate(X, "x"), Coordinate(Y, "y"), Text, St));
        },
        py::arg("x"), py::arg("y"), py::arg("text"), py::kw_only(), py::arg("font") = "sans", py::arg("size") = 21,
        py::arg("anchor") = "left baseline", py::arg("direction") = 0, py::arg("letter_spacing") = 0,
        py::arg("line_spacing") = 0, MeasureDoc);
}

}  // namespace pendril::python
