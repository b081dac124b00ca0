// SPDX-License-Identifier: MIT
// pendril.Surface: the unit's state as properties, its drawing operations as
// methods, its pixels as a numpy view.
#include "surface.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include <pybind11/numpy.h>
#include <pybind11/operators.h>

#include "arguments.h"
#include "pendril/setting_names.h"
#include "pendril_render/script.h"

namespace pendril::python {

namespace {

using render::MaxSurfacePixels;
using render::MaxSurfaceSide;

// The platform colour (0x00BBGGRR) of a pixel value 0x00RRGGBB.
constexpr TColor ColorOfPixel(uint32_t Rgb)
{
    // The shifts bring each byte down and the masks cut off what lies above it, so the unused top
    // byte is dropped. 0x112233 splits into 0x11, 0x22 and 0x33 and becomes the platform colour
    // 0x00332211.
    return RgbColor(int(Rgb >> 16 & 0xFF), int(Rgb >> 8 & 0xFF), int(Rgb & 0xFF));
}

// Checks one side on its own, with 0 allowed. The limit on the number of pixels needs both sides
// and is tested in Resize.
int32_t Side(const py::handle& Value, const char* Name)
{
    return int32_t(IntegerIn(Value, Name, 0, MaxSurfaceSide));
}

py::tuple RectTuple(const TRect& R) { return py::make_tuple(R.Left, R.Top, R.Right, R.Bottom); }

// N comes from the array's type, so the 8-row and the 24-row hatch masks share this code and the
// tuple length follows the mask.
template <typename T, size_t N>
py::tuple ArrayTuple(const std::array<T, N>& Values)
{
    // The tuple is made at its final length and its slots are filled afterwards. That is allowed
    // only while nothing else holds a reference to it, so it must not be handed out before the
    // loop ends.
    py::tuple Result(N);
    for (size_t I = 0; I < N; ++I) Result[I] = Values[I];
    return Result;
}

// The index of the current pattern byte; indexes above 15 selected the solid
// pattern, entry 0.
int PatternIndex(const TPendril& U)
{
    // The unit stores the pattern byte and not the number that selected it, so the number is found
    // again by search. If two entries held the same byte, the lower index would be reported.
    const auto Found = std::find(LinePatterns.begin(), LinePatterns.end(), U.LinePattern());
    return Found == LinePatterns.end() ? 0 : int(Found - LinePatterns.begin());
}

// The base object of a pixels view: holds the surface and gives its view back
// to the count when numpy frees the last array that shares the memory.
struct TViewBase {
    // A strong reference: the surface, and with it the pixel memory, lives at least as long as the
    // arrays that share the memory, even when the script has dropped its own reference.
    py::object Owner;
};

// The capsule's destructor. It runs once for each capsule and undoes the one count that PixelView
// added.
void ReleaseView(void* Pointer)
{
    // Takes ownership back from the capsule, so the base object is deleted when this function
    // returns.
    std::unique_ptr<TViewBase> Base(static_cast<TViewBase*>(Pointer));
    // The count must go down while Owner still holds the surface. Deleting Base afterwards may
    // drop the last reference and destroy the surface along with its counter.
    --Base->Owner.cast<TSurface&>().Views;
}

// Takes the Python object and not a TSurface&, because the view has to keep a reference to that
// object. Each call makes a new view with a count of its own.
py::array PixelView(py::object Self)
{
    TSurface& S = Self.cast<TSurface&>();
    const TPixelView Pixels = S.Unit.Pixels();
    // Without pixels there is no memory to share. The array returned, for instance of shape (0,
    // 10), has its own storage and is not counted, so it does not block a later resize.
    if (Pixels.Data() == nullptr) return py::array_t<uint32_t>({py::ssize_t(S.Unit.Height()), py::ssize_t(S.Unit.Width())});
    auto Base = std::make_unique<TViewBase>(TViewBase{Self});
    // Base stays owned by the unique_ptr until the capsule exists; if making the capsule throws,
    // it is still freed.
    py::capsule Capsule(Base.get(), ReleaseView);
    // From here on the capsule is the owner. Without the release, the base object would be deleted
    // twice.
    Base.release();
    // Counted before the array is built: if building it throws, the capsule is destroyed and
    // ReleaseView takes the count back, so the two stay balanced.
    ++S.Views;
    // Passing the capsule as base makes numpy use the memory in place; without a base it would
    // copy. The strides are in bytes: with a row stride of 40, pixel [2, 3] lies 2 * 40 + 3 * 4 =
    // 92 bytes after the first.
    return py::array_t<uint32_t>({py::ssize_t(Pixels.Height), py::ssize_t(Pixels.Width)},
                                 {py::ssize_t(Pixels.StrideBytes), py::ssize_t(sizeof(uint32_t))}, Pixels.Data(),
                                 Capsule);
}

// The result has storage of its own, so it does not touch Views and a surface can be resized while
// such copies exist.
py::array RgbCopy(const TSurface& S)
{
    const TConstPixelView Pixels = S.Unit.Pixels();
    py::array_t<uint8_t> Result({py::ssize_t(S.Unit.Height()), py::ssize_t(S.Unit.Width()), py::ssize_t{3}});
    // Access without bounds checks. The loops below rely on the view having the same height and
    // row length as the shape just allocated.
    auto Out = Result.mutable_unchecked<3>();
    for (int32_t Y = 0; Y < Pixels.Height; ++Y) {
        const auto Row = Pixels.Row(Y);
        for (size_t X = 0; X < Row.size(); ++X) {
            // The cast keeps the low 8 bits of each shifted word: 0x00123456 gives 0x12, 0x34 and
            // 0x56.
            Out(Y, X, 0) = uint8_t(Row[X] >> 16);
            Out(Y, X, 1) = uint8_t(Row[X] >> 8);
            Out(Y, X, 2) = uint8_t(Row[X]);
        }
    }
    return Result;
}

// Line and PlainLine with their arguments checked.
template <void (TPendril::*Draw)(int32_t, int32_t, int32_t, int32_t)>
void Segment(TSurface& S, const TIntArg& X1, const TIntArg& Y1, const TIntArg& X2, const TIntArg& Y2)
{
    (S.Unit.*Draw)(Coordinate(X1.Value, "x1"), Coordinate(Y1.Value, "y1"), Coordinate(X2.Value, "x2"),
                   Coordinate(Y2.Value, "y2"));
}

std::string Repr(const TSurface& S)
{
    return "<pendril.Surface " + std::to_string(S.Unit.Width()) + "x" + std::to_string(S.Unit.Height()) + ">";
}

const char* const SurfaceDoc = R"doc(A 32-bit pixel surface that draws straight into its own rows.

Surface(width=10, height=10) makes a surface of that size: pen width 1,
black pen, white fill, solid pattern, no arrow heads, polygons filled,
hatch kind 0, every pixel 0x00000000. Everything drawn is clipped to the
surface; no drawing call fails for coordinates anywhere in the signed
32-bit range.

Pixel values are 0x00RRGGBB integers (blue in the low byte), as stored.
Colours are given as 0xRRGGBB integers or (r, g, b) tuples of bytes, the
same for every colour argument.

Arguments are checked: a wrong type raises TypeError, a number that does
not fit the argument (coordinates are signed 32-bit, settings 0..255)
raises OverflowError, a refused size, colour or array raises ValueError.
Inside those ranges the unit's own rules apply (pen widths above 15 draw
15 wide, patterns above 15 are solid, hatch kinds above 15 are empty).

`pixels` is a numpy view of the memory; while any such view (or an array
derived from it) is alive, changing the size raises BufferError.
Surface.over(array) draws into a caller's uint32 array instead.)doc";

}  // namespace

// The one way to a new size for the constructor, the width and height setters and resize. Both
// checks come before the first change, so a refused size leaves the surface untouched.
void Resize(TSurface& S, int32_t Width, int32_t Height, const char* Name)
{
    // Widened to 64 bits before multiplying, because two sides of 65536 give 2**32, which does not
    // fit in 32 bits. A product equal to the limit is accepted.
    if (int64_t(Width) * Height > MaxSurfacePixels)
        RaiseValue(std::string(Name) + ": " + std::to_string(Width) + " x " + std::to_string(Height) +
                   " is more than " + std::to_string(MaxSurfacePixels) + " pixels");
    // Live views block a real change only: asking for the size the surface already has passes,
    // even while views exist.
    if ((Width != S.Unit.Width() || Height != S.Unit.Height()) && S.Views > 0)
        throw py::buffer_error(std::string(Name) + ": cannot resize while " + std::to_string(S.Views) +
                               " numpy view(s) of the pixels exist; delete them or take a copy first");
    // Height first when it shrinks, so that the intermediate size is never
    // larger than the two it lies between.
    if (Height < S.Unit.Height()) {
        // From 100 x 50 to 200 x 20 this passes through 100 x 20, which is 2000 pixels. Width
        // first would pass through 200 x 50, which is 10000 and more than either end.
        S.Unit.SetHeight(Height);
        S.Unit.SetWidth(Width);
    } else {
        // From 10 x 100 to 5 x 200 this passes through 5 x 100; height first would pass through 10
        // x 200, twice the pixels of either end.
        S.Unit.SetWidth(Width);
        S.Unit.SetHeight(Height);
    }
    // The reference to the caller's array may go only after the setters have run, since they carry
    // the shared pixels over from the old memory. If the unit still draws into that array, the
    // reference must stay.
    if (S.Unit.OwnsPixels()) S.Memory = py::none();  // a size change moved the unit to memory of its own
}

// Registers the class first and then everything that hangs on it. The Bind functions called at the
// end need the finished class object, so they cannot move above its definition.
void BindSurface(py::module_& M)
{
    py::class_<TSurface> C(M, "Surface", SurfaceDoc);
    // Makes the type name itself as part of pendril, whatever the extension module that defines it
    // is called.
    C.attr("__module__") = "pendril";
    // The unique_ptr frees the surface if Resize throws, so a refused size leaves no half-made
    // object. A new surface has no views, so BufferError cannot occur here.
    C.def(py::init([](const TIntArg& Width, const TIntArg& Height) {
              auto S = std::make_unique<TSurface>();
              Resize(*S, Side(Width.Value, "width"), Side(Height.Value, "height"), "Surface");
              return S;
          }),
          py::arg("width") = 10, py::arg("height") = 10,
          R"doc(A surface of width x height pixels (each 0..65536, at most 2**28 pixels),
all 0x00000000.)doc");

    // The setter passes the current height along, so the pixel limit applies to the resulting
    // pair: at height 4096 a width of 65536 is just accepted, at 4097 it is refused.
    C.def_property(
        "width", [](const TSurface& S) { return S.Unit.Width(); },
        [](TSurface& S, const TIntArg& V) { Resize(S, Side(V.Value, "width"), S.Unit.Height(), "width"); },
        R"doc(Width in pixels, 0..65536. Setting it keeps the pixels that the old and new
sizes share; new pixels are 0. Raises BufferError while a pixels view
exists.)doc");
    C.def_property(
        "height", [](const TSurface& S) { return S.Unit.Height(); },
        [](TSurface& S, const TIntArg& V) { Resize(S, S.Unit.Width(), Side(V.Value, "height"), "height"); },
        "Height in pixels, 0..65536; as width.");
    C.def_property_readonly(
        "size", [](const TSurface& S) { return py::make_tuple(S.Unit.Width(), S.Unit.Height()); },
        "(width, height).");
    C.def(
        "resize",
        [](TSurface& S, const TIntArg& W, const TIntArg& H) {
            // Both sides are judged together. From 65536 x 4096 to 4096 x 65536 is one accepted
            // step here, while setting height first would be refused for the size in between.
            Resize(S, Side(W.Value, "width"), Side(H.Value, "height"), "resize");
        },
        py::arg("width"), py::arg("height"),
        R"doc(Sets both dimensions (see width). A surface with a dimension of 0 has no
pixels and draws nothing.)doc");

    C.def_property(
        "pen_width", [](const TSurface& S) { return S.Unit.PenWidth(); },
        [](TSurface& S, const TIntArg& V) { S.Unit.SetPenWidth(Byte(V.Value, "pen_width")); },
        R"doc(Round pen width, read back as 1..15. Set 0..255: 0 becomes 1, above 15
becomes 15.)doc");
    // Setting and reading differ: the setter takes a number or name, while the getter derives the
    // number from the stored byte. After setting 200 the property reads 0.
    C.def_property(
        "pattern", [](const TSurface& S) { return PatternIndex(S.Unit); },
        [](TSurface& S, const TIntArg& V) { S.Unit.SetLinePattern(NamedByte(V.Value, "pattern", LinePatternNames)); },
        R"doc(Dash-dot pattern number 0..15 (0 is solid). Set 0..255, a pendril.Pattern
or its name ("dash2-gap2"); above 15 selects the solid pattern, which reads
back as 0.)doc");
    // With 0xF0 a line would start with the dash of the four set bits, followed by the gap of the
    // four clear ones.
    C.def_property_readonly(
        "pattern_bits", [](const TSurface& S) { return S.Unit.LinePattern(); },
        "The current pattern byte: bit 7 is the first a line meets, a set bit a dash.");
    C.def_property(
        "line_ends", [](const TSurface& S) { return S.Unit.LineEnds(); },
        [](TSurface& S, const TIntArg& V) { S.Unit.SetLineEnds(Byte(V.Value, "line_ends")); },
        R"doc(Arrow-head flags 0..255, best made by pendril.line_ends(start=True,
end=True, size=1, shape=1): 0x40 (LINE_END_START) a head at the start, 0x80
(LINE_END_END) at the end, bits 0-1 the size, bits 2-3 the shape.)doc");
    // The setter wants the platform order and the getter returns a pixel value, so only the way in
    // is converted. 0x112233 goes in as 0x00332211 and, with color_tag 0, reads back as 0x112232.
    C.def_property(
        "pen_color", [](const TSurface& S) { return S.Unit.PenColor(); },
        [](TSurface& S, const TColorArg& V) { S.Unit.SetPenColor(ColorOfPixel(Rgb(V.Value, "pen_color"))); },
        R"doc(Pen colour. Set 0xRRGGBB or (r, g, b); reads back as the pixel value the pen
stores, whose lowest blue bit is replaced by color_tag (so 0xFFFFFF reads
back as 0xFFFFFE).)doc");
    // The tag has to be set before pen_color to take effect; it does not change a colour already
    // stored. With tag 1, assigning 0xFFFFFE afterwards makes the blue byte 0xFE | 1 = 0xFF.
    C.def_property(
        "color_tag", [](const TSurface& S) { return S.Unit.ColorTag(); },
        [](TSurface& S, const TIntArg& V) { S.Unit.SetColorTag(Byte(V.Value, "color_tag")); },
        R"doc(Bits 0..255 OR-ed into the blue byte of the pen colour by the next pen_color
assignment, after its lowest bit has been cleared.)doc");
    // No ColorOfPixel here, unlike pen_color: the unit takes the fill colour in pixel order.
    C.def_property(
        "fill_color", [](const TSurface& S) { return S.Unit.FillColor(); },
        [](TSurface& S, const TColorArg& V) { S.Unit.SetFillColor(Rgb(V.Value, "fill_color")); },
        "Polygon fill colour, 0xRRGGBB or (r, g, b); stored and read back unchanged.");
    C.def_property(
        "fill_polygons", [](const TSurface& S) { return S.Unit.FillPolygons(); },
        [](TSurface& S, const py::object& V) {
            // An exact bool is required, because the cast below would by itself accept other
            // values by their truth, such as 1 or None. Passing 1 raises a TypeError that ends in
            // "got int".
            if (!PyBool_Check(V.ptr()))
                RaiseType("fill_polygons: expected True or False, got " +
                          std::string(py::str(py::type::handle_of(V).attr("__name__"))));
            S.Unit.SetFillPolygons(V.cast<bool>());
        },
        "True: polygons are filled and outlined; False: only outlined.");
    // The kind is read straight from the unit, with no search as in PatternIndex.
    C.def_property(
        "hatch", [](const TSurface& S) { return S.Unit.HatchKind(); },
        [](TSurface& S, const TIntArg& V) { S.Unit.SetHatch(NamedByte(V.Value, "hatch", HatchKindNames)); },
        R"doc(Hatch kind 0..255, a pendril.Hatch or its name ("diamonds"); kinds 0..15
have masks, the others empty masks (see hatch8, hatch24).)doc");
    // A new tuple on each read, so a script cannot change the mask through it. A row byte of 0x81
    // marks the first and the last of its eight pixels.
    C.def_property_readonly(
        "hatch8", [](const TSurface& S) { return ArrayTuple(S.Unit.Hatch8()); },
        R"doc(The 8 x 8 hatch mask of the current kind: 8 row bytes, bit 7 the leftmost
pixel.)doc");
    C.def_property_readonly(
        "hatch24", [](const TSurface& S) { return ArrayTuple(S.Unit.Hatch24()); },
        R"doc(The 24 x 24 hatch mask of the current kind: 24 row words, bit 23 the
leftmost pixel.)doc");
    C.def_property_readonly(
        "draw_rect", [](const TSurface& S) { return RectTuple(S.Unit.DrawRect()); },
        R"doc((left, top, right, bottom) around the last dot or line, widened by its
margin and clipped to the surface; right and bottom exclusive, not
normalised; (-1, -1, -1, -1) before the first.)doc");
    C.def_property_readonly(
        "changed_rect", [](const TSurface& S) { return RectTuple(S.Unit.ChangedRect()); },
        R"doc((left, top, right, bottom) covering every pixel that a drawing call may
have changed since the surface was made or resized (then the whole surface)
or since reset_changed_rect() ((0, 0, 0, 0)); clipped to the surface. Writes
through pixels are not counted.)doc");
    // Read changed_rect first: whatever is drawn between that read and this call drops out of the
    // record without having been reported.
    C.def("reset_changed_rect", [](TSurface& S) { S.Unit.ResetChangedRect(); },
          "Empties changed_rect, for instance after a display has shown the changes.");
    C.def_property_readonly(
        "clip", [](const TSurface& S) { return RectTuple(S.Unit.ClipRect()); },
        "(left, top, right, bottom): the clip rectangle, the whole surface unless set_clip_rect narrows it.");

    // PixelView runs at each access, so a script that keeps two results of s.pixels holds two
    // counts, and both must be gone before the size can change.
    C.def_property_readonly("pixels", &PixelView,
                            R"doc(The pixels as a numpy uint32 array of shape (height, width), top row first,
sharing the surface's memory: writes through it are drawn pixels, and
drawing shows in it at once. While the array, or any array made from it,
is alive the surface cannot change size (BufferError); take
pixels.copy() to keep pixels across a resize. A surface without pixels
gives an empty array of its own.)doc");
    C.def("rgb", &RgbCopy,
          R"doc(A copy of the pixels as a numpy uint8 array (height, width, 3), red, green,
blue: for Pillow (Image.fromarray) or matplotlib (imshow).)doc");

    C.def(
        "dot", [](TSurface& S, const TIntArg& X, const TIntArg& Y) {
            S.Unit.Dot(Coordinate(X.Value, "x"), Coordinate(Y.Value, "y"));
        },
        py::arg("x"), py::arg("y"), "One stamp of the pen centred on (x, y); sets draw_rect.");
    // The template argument selects the unit's method at compile time, so line and plain_line
    // share one set of argument checks and error names.
    C.def("line", &Segment<&TPendril::Line>, py::arg("x1"), py::arg("y1"), py::arg("x2"), py::arg("y2"),
          R"doc(A line from (x1, y1) to (x2, y2) with the pen, in the current pattern, with
the arrow heads that line_ends asks for; sets draw_rect. A zero-length line
is a dot.)doc");
    C.def("plain_line", &Segment<&TPendril::PlainLine>, py::arg("x1"), py::arg("y1"), py::arg("x2"),
          py::arg("y2"),
          R"doc(A solid line with the pen, no pattern and no arrow heads, both end points
stamped; leaves draw_rect unchanged.)doc");
    C.def(
        "span",
        [](TSurface& S, const TIntArg& X1, const TIntArg& Y, const TIntArg& X2, const TColorArg& Color) {
            // The colour goes in as a plain pixel value, since the span stores the word itself.
            // From x1 = 5 to x2 = 2 it covers the four pixels 2, 3, 4 and 5.
            S.Unit.HorzSpan(Coordinate(X1.Value, "x1"), Coordinate(Y.Value, "y"), Coordinate(X2.Value, "x2"),
                            Rgb(Color.Value, "color"));
        },
        py::arg("x1"), py::arg("y"), py::arg("x2"), py::arg("color"),
        R"doc(Stores color into row y from x1 to x2 inclusive (either order), clipped; no
pen, no tag.)doc");
    // The third argument of arg_v is the text shown for the default in the signature; without it
    // help() would print the decimal number.
    C.def(
        "clear",
        [](TSurface& S, const TColorArg& Color) {
            auto& Canvas = S.Unit.Canvas();
            // The canvas takes platform colours, hence the conversion. The brush settings are not
            // put back, so later canvas fills start from this colour and the solid style.
            Canvas.Brush.Color = ColorOfPixel(Rgb(Color.Value, "color"));
            Canvas.Brush.Style = TBrushStyle::bsSolid;
            // Right and bottom are exclusive, so the bare size reaches the last pixel: a 10 x 10
            // surface is filled from 0 to 9 both ways.
            Canvas.FillRect({0, 0, S.Unit.Width(), S.Unit.Height()});
        },
        py::arg_v("color", 0xFFFFFF, "0xFFFFFF"), "Fills the whole surface with color, through the canvas.");
    C.def(
        "canvas_line",
        [](TSurface& S, const TIntArg& X1, const TIntArg& Y1, const TIntArg& X2, const TIntArg& Y2,
           const TColorArg& Color) {
            auto& Canvas = S.Unit.Canvas();
            // The coordinates are checked before the canvas is touched, so a bad one changes
            // neither the pen colour nor the current position.
            const int32_t A = Coordinate(X1.Value, "x1"), B = Coordinate(Y1.Value, "y1");
            const int32_t C2 = Coordinate(X2.Value, "x2"), D = Coordinate(Y2.Value, "y2");
            Canvas.Pen.Color = ColorOfPixel(Rgb(Color.Value, "color"));
            // MoveTo sets the start without drawing. From (0, 0) to (3, 0) the line covers x = 0,
            // 1 and 2.
            Canvas.MoveTo(A, B);
            Canvas.LineTo(C2, D);
        },
        py::arg("x1"), py::arg("y1"), py::arg("x2"), py::arg("y2"), py::arg("color"),
        R"doc(A solid one-pixel line through the canvas, as the tester draws its grid: the
start pixel is covered, the end pixel is not; pen settings do not apply.)doc");
    C.def("__repr__", &Repr);
    C.def(
        "copy",
        [](const TSurface& S) {
            // Only the unit is copied. Views must start at 0 and Memory must stay unset, because
            // existing arrays share the original's pixels and not those of the copy.
            auto Copy = std::make_unique<TSurface>();
            Copy->Unit = S.Unit;
            return Copy;
        },
        R"doc(An independent surface with a copy of every pixel and setting, in memory of
its own.)doc");
    // There is no constructor, so scripts get these values from settings(). It is registered
    // before the methods that use it, so that their signatures can show the Python name of the
    // type.
    py::class_<TPendril::TSettings>(M, "Settings",
                                    "The drawing settings of a surface as a value (Surface.settings()).")
        .def(py::self == py::self)
        .def_readonly("pen_width", &TPendril::TSettings::PenWidth)
        .def_readonly("pattern_bits", &TPendril::TSettings::LinePattern)
        .def_readonly("line_ends", &TPendril::TSettings::LineEnds)
        .def_readonly("pen_color", &TPendril::TSettings::PenColor)
        .def_readonly("color_tag", &TPendril::TSettings::ColorTag)
        .def_readonly("fill_color", &TPendril::TSettings::FillColor)
        .def_readonly("fill_polygons", &TPendril::TSettings::FillPolygons)
        .def_readonly("hatch", &TPendril::TSettings::HatchKind);
    // Returned by value: later changes to the surface do not show in a value saved earlier.
    C.def("settings", [](const TSurface& S) { return S.Unit.Settings(); },
          R"doc(Every drawing setting (pen, pattern, line ends, colours, tag, fill, hatch and
hatch fill) as one value, for restore_settings; not the pixels, the size,
draw_rect or changed_rect.)doc");
    C.def("restore_settings", [](TSurface& S, const TPendril::TSettings& Saved) { S.Unit.RestoreSettings(Saved); },
          py::arg("saved"), "Sets every drawing setting back to what settings() returned.");
    C.def(
        "paste",
        [](TSurface& S, const TSurface& Source, const TIntArg& X, const TIntArg& Y) {
            // Negative positions are valid: at x = -3 the three leftmost columns of the source
            // fall outside and are clipped.
            S.Unit.Paste(Source.Unit, Coordinate(X.Value, "x"), Coordinate(Y.Value, "y"));
        },
        py::arg("source"), py::arg("x"), py::arg("y"),
        R"doc(Copies source's pixel words onto this surface with source's top-left pixel at
(x, y), clipped; a surface may be pasted onto itself.)doc");
    // Looks up copy on the Python object, so a subclass that overrides copy is respected by
    // copy.copy as well.
    C.def("__copy__", [](const py::object& Self) { return Self.attr("copy")(); });
    // The memo can be ignored because copy.deepcopy records the result in it by itself.
    C.def("__deepcopy__", [](const py::object& Self, const py::object&) { return Self.attr("copy")(); },
          py::arg("memo"));
    C.def_property_readonly(
        "owns_pixels", [](const TSurface& S) { return S.Unit.OwnsPixels(); },
        "False while the surface draws into a caller's array (Surface.over).");

    // The remaining methods are added in groups. Those that also define module-level names, such
    // as Font and direction, get the module too.
    BindBatch(C);
    BindShapes(C);
    BindShapeFunctions(M);
    BindHatchFill(C);
    BindText(M, C);
    BindCallerPixels(C);
    BindImages(M, C);
    BindImageFormats(C);
}

}  // namespace pendril::python
