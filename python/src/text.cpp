// SPDX-License-Identifier: MIT
// Surface.text and Surface.measure_text: stroke-font text through the pen;
// pendril.Font, load_font and font_names for fonts beyond the built-in ones.
#include <string>

#include <exception>

#include <pybind11/stl.h>

#include "arguments.h"
#include "pendril/text.h"
#include "surface.h"

namespace pendril::python {

namespace {

// Font: a built-in font's name or a pendril.Font; the Font object outlives
// the call that uses the style.
text::TTextStyle Style(const py::handle& Font, const py::handle& Size, const py::handle& AnchorValue,
                       const py::handle& Direction, const py::handle& LetterSpacing, const py::handle& LineSpacing)
{
    text::TTextStyle S;
    // Two kinds of font are accepted: a Font object is used directly, a str is looked up among the
    // built-in fonts, and anything else is a TypeError.
    if (py::isinstance<text::TFont>(Font)) {
        // The style stores a bare pointer to the C++ font inside the Python object and holds no
        // reference, so it must not be kept beyond the call.
        S.Font = &Font.cast<const text::TFont&>();
    } else if (py::isinstance<py::str>(Font)) {
        const std::string Name = Font.cast<std::string>();
        S.Font = text::FindBuiltinFont(Name);
        // An unknown name lists the ones that would work. The separator is added only once Names
        // is no longer empty, so the list has no leading comma.
        if (S.Font == nullptr) {
            std::string Names;
            for (const auto& F : text::BuiltinFonts()) Names += (Names.empty() ? "" : ", ") + F.Name();
            RaiseValue("font: unknown font \"" + Name + "\" (built in: " + (Names.empty() ? "none" : Names) + ")");
        }
    } else {
        RaiseType("font: a built-in font's name (str) or a pendril.Font");
    }
    // The range checks come before the casts, so no value is cut off by them. Both spacings may be
    // negative, which draws letters or lines closer together.
    S.Size = int(IntegerIn(Size, "size", text::MinSize, text::MaxSize));
    S.LetterSpacing = int(IntegerIn(LetterSpacing, "letter_spacing", -text::MaxSpacing, text::MaxSpacing));
    S.LineSpacing = int(IntegerIn(LineSpacing, "line_spacing", -text::MaxSpacing, text::MaxSpacing));
    const std::string Anchor = Utf8Text(AnchorValue, "anchor");
    // The anchor is split at its first space. "right top" gives H = "right" and V = "top"; with
    // two spaces V would be " top", which is refused below.
    const auto Space = Anchor.find(' ');
    const std::string H = Anchor.substr(0, Space);
    // With no space, find returns npos, the substr above takes the whole string as H, and V falls
    // back to the baseline. So "left" means "left baseline", while "top" alone fails as a
    // horizontal word.
    const std::string V = Space == std::string::npos ? "baseline" : Anchor.substr(Space + 1);
    // Both spellings of centre are accepted, though the error message lists just one. An unmatched
    // word raises with the complete anchor, so the caller sees what was passed.
    if (H == "left") S.Horizontal = text::THorizontalAnchor::Left;
    else if (H == "centre" || H == "center") S.Horizontal = text::THorizontalAnchor::Centre;
    else if (H == "right") S.Horizontal = text::THorizontalAnchor::Right;
    else RaiseValue("anchor: \"" + Anchor + "\" is not \"left|centre|right top|middle|baseline|bottom\"");
    if (V == "top") S.Vertical = text::TVerticalAnchor::Top;
    else if (V == "middle") S.Vertical = text::TVerticalAnchor::Middle;
    else if (V == "baseline") S.Vertical = text::TVerticalAnchor::Baseline;
    else if (V == "bottom") S.Vertical = text::TVerticalAnchor::Bottom;
    else RaiseValue("anchor: \"" + Anchor + "\" is not \"left|centre|right top|middle|baseline|bottom\"");
    // The type decides how a direction is read: a tuple or list is a vector, anything else must be
    // an integer angle.
    if (py::isinstance<py::tuple>(Direction) || py::isinstance<py::list>(Direction)) {
        // Borrowing without a further check is fine here, because the test above has established
        // that it is a tuple or a list.
        const auto Pair = py::reinterpret_borrow<py::sequence>(Direction);
        if (Pair.size() != 2) RaiseValue("direction: a vector is two integers (dx, dy)");
        // Any slope is allowed this way. As y points down, (1, 1) runs towards the lower right.
        S.DirX = Coordinate(Pair[0], "direction");
        S.DirY = Coordinate(Pair[1], "direction");
        // A zero vector points nowhere, so it is refused before it reaches the text code.
        if (S.DirX == 0 && S.DirY == 0) RaiseValue("direction: (0, 0) has no length");
    } else {
        const int Degrees = int(IntegerIn(Direction, "direction", -360, 360));
        // The range above is wider than what is accepted: DirectionOfDegrees fills DirX and DirY
        // only for the quarter turns it knows and otherwise returns false. 45 passes the range
        // check and is refused here, with the hint to give a vector.
        if (!text::DirectionOfDegrees(Degrees, S.DirX, S.DirY))
            RaiseValue("direction: " + std::to_string(Degrees) + " is not 0, 90, 180 or 270 (give (dx, dy))");
    }
    return S;
}

// Shared by text and measure_text, so both return the same four keys and a script can compare the
// two results directly.
py::dict BoxDict(const text::TTextBox& B)
{
    py::dict D;
    D["advance"] = py::make_tuple(B.Advance.Left, B.Advance.Top, B.Advance.Right, B.Advance.Bottom);
    // Without ink the rectangle is not read, and the entry is None. The conversion to py::object
    // gives both branches of the conditional a common type.
    D["ink"] = B.HasInk ? py::object(py::make_tuple(B.Ink.Left, B.Ink.Top, B.Ink.Right, B.Ink.Bottom)) : py::none();
    D["missing"] = B.Missing;
    D["lines"] = B.Lines;
    return D;
}

constexpr const char* TextDoc = R"doc(Strokes text (str, UTF-8) at (x, y) with the pen's width, pattern and
colour, every stroke one line of the pen. font: a built-in font name (sans,
sans-duplex, serif, script, greek, cyrillic, markers) or a pendril.Font from
load_font; size: cap height in
pixels, 4..1000; anchor: "left|centre|right top|middle|baseline|bottom";
direction: 0, 90, 180 or 270 degrees counterclockwise, or a vector (dx, dy)
with y down; letter_spacing, line_spacing: pixels added. Returns what
measure_text returns. The rule is in docs/text.md.)doc";

constexpr const char* MeasureDoc = R"doc(What text() would draw, before drawing: a dict with "advance" (the box's
corner bounds (left, top, right, bottom)), "ink" (the rectangle around every
pixel drawn, or None), "missing" (characters drawn as a box) and "lines".)doc";

}  // namespace

void BindText(py::module_& M, py::class_<TSurface>& C)
{
    // Static, because the translator registered below runs long after this function has returned
    // and, having no capture, reaches the exception type only this way. Its base is ValueError, so
    // a script's "except ValueError" catches font errors too.
    static py::exception<text::TFontError> FontError(M, "FontError", PyExc_ValueError);
    FontError.attr("__module__") = "pendril";
    FontError.doc() = "A font that cannot be read; the message names the source and the line of the fault.";
    // pybind11 calls this when a C++ exception leaves a bound function. Other exception types are
    // not caught here: they pass out of the lambda, and pybind11 goes on to the next translator.
    py::register_exception_translator([](std::exception_ptr Pending) {
        try {
            if (Pending) std::rethrow_exception(Pending);
        } catch (const text::TFontError& Error) {
            PyErr_SetString(FontError.ptr(), Error.what());
        }
    });
    // No constructor is defined, so scripts get Font objects from load_font. With 96 glyphs a font
    // reaches from code point 32 to 127; "A", code point 65, is glyph 33.
    py::class_<text::TFont>(M, "Font", "A stroke font: a built-in one (by name) or one read by load_font.")
        .def_property_readonly("name", &text::TFont::Name, "The font's name, or the path or name it was read from.")
        .def_property_readonly("glyph_count", [](const text::TFont& F) { return F.Glyphs().size(); },
                               "Glyph k draws code point 32 + k.")
        .def("__repr__", [](const text::TFont& F) { return "<pendril.Font " + F.Name() + ">"; });
    M.def(
        "load_font",
        [](const py::object& Source, const std::string& Name) {
            // Bytes are the font data itself; everything else, a str included, is treated as a
            // path. The name argument matters for bytes only, and an empty one becomes "<bytes>"
            // so that error messages still have a source to mention.
            if (py::isinstance<py::bytes>(Source))
                return text::LoadFontFromMemory(Source.cast<std::string>(), Name.empty() ? "<bytes>" : Name);
            // The file system's bytes of a str or path-like, as every path of the module.
            const py::bytes Path = py::module_::import("os").attr("fsencode")(Source);
            // The conversion copies the raw bytes without decoding them, so file names that are
            // not valid UTF-8 survive.
            return text::LoadFont(std::string(Path));
        },
        py::arg("source"), py::arg("name") = "",
        R"doc(Reads a .jhf stroke font from a path (str or os.PathLike) or from bytes
(named name in messages). Raises pendril.FontError, naming the line of the
first damaged record; a file that cannot be read raises FontError too.)doc");
    M.def(
        "font_names",
        [] {
            py::list Names;
            // A new list on each call, taken from the same collection that the unknown-font
            // message in Style lists; changing it does not affect the fonts.
            for (const auto& F : text::BuiltinFonts()) Names.append(F.Name());
            return Names;
        },
        "The built-in fonts' names, as text(font=...) takes them.");
    // The arguments arrive as plain handles, so that the checking helpers can raise errors that
    // name the argument. Typed parameters would produce pybind11's general message about
    // incompatible arguments.
    C.def(
        "text",
        [](TSurface& S, const py::handle& X, const py::handle& Y, const py::handle& Text, const py::object& Font,
           const py::handle& Size, const py::handle& Anchor, const py::handle& Direction,
           const py::handle& LetterSpacing, const py::handle& LineSpacing) {
            // Built before x, y and the text are converted, so style errors are reported first and
            // nothing has been drawn yet. The Font parameter stays alive to the end of the call,
            // which keeps the pointer in St valid.
            const auto St = Style(Font, Size, Anchor, Direction, LetterSpacing, LineSpacing);
            return BoxDict(
                text::DrawText(S.Unit, Coordinate(X, "x"), Coordinate(Y, "y"), Utf8Text(Text, "text"), St));
        },
        py::arg("x"), py::arg("y"), py::arg("text"), py::kw_only(), py::arg("font") = "sans", py::arg("size") = 21,
        py::arg("anchor") = "left baseline", py::arg("direction") = 0, py::arg("letter_spacing") = 0,
        py::arg("line_spacing") = 0, TextDoc);
    // Parameters, defaults and style handling repeat those of text. They have to be changed
    // together, or a measurement would no longer describe what text draws.
    C.def(
        "measure_text",
        [](const TSurface& S, const py::handle& X, const py::handle& Y, const py::handle& Text,
           const py::object& Font, const py::handle& Size, const py::handle& Anchor, const py::handle& Direction,
           const py::handle& LetterSpacing, const py::handle& LineSpacing) {
            const auto St = Style(Font, Size, Anchor, Direction, LetterSpacing, LineSpacing);
            // Takes the surface as const and so cannot draw through it, but still passes the unit,
            // as the result depends on more than the style.
            return BoxDict(
                text::MeasureText(S.Unit, Coordinate(X, "x"), Coordinate(Y, "y"), Utf8Text(Text, "text"), St));
        },
        py::arg("x"), py::arg("y"), py::arg("text"), py::kw_only(), py::arg("font") = "sans", py::arg("size") = 21,
        py::arg("anchor") = "left baseline", py::arg("direction") = 0, py::arg("letter_spacing") = 0,
        py::arg("line_spacing") = 0, MeasureDoc);
}

}  // namespace pendril::python
