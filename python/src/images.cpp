// SPDX-License-Identifier: MIT
// PNG files and buffers and the golden-image comparison, through
// pendril::image; its errors become pendril.ImageError.
#include <algorithm>
#include <memory>
#include <limits>
#include <string>

#include <pybind11/numpy.h>

#include "arguments.h"
#include "pendril/image.h"
#include "surface.h"

namespace pendril::python {

namespace {

// os.fsencode(Value): the file system's bytes of a str, bytes or path-like
// object (undecodable bytes kept, as os functions keep them); TypeError
// otherwise.
std::filesystem::path PathOf(const py::handle& Value)
{
    // The path holds its own copy of the bytes, so it does not depend on the temporary Python
    // object.
    return std::string(py::module_::import("os").attr("fsencode")(Value).cast<py::bytes>());
}

// The scale as an int within MinScale..MaxScale. IntegerIn refuses a wrong type with TypeError and
// an integer beyond 64 bits with OverflowError; 0 or 17 passes it and gets the ValueError below.
int ScaleOf(const py::handle& Value)
{
    // Any integer is a scale of the right type; one outside 1..16 is a
    // value the writer refuses.
    const int64_t Scale = IntegerIn(Value, "scale", std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max());
    if (Scale < image::MinScale || Scale > image::MaxScale)
        RaiseValue("scale: " + std::to_string(Scale) + " is not in " + std::to_string(image::MinScale) + ".." +
                   std::to_string(image::MaxScale));
    // Cannot lose digits: the value has just been held to the writer's range.
    return int(Scale);
}

// The outcome of compare(): counts and the first differing pixel, with the
// diff picture made on demand.
struct TComparison {
    // Worked out once in compare(); the properties, bool() and str() only read it, so later
    // drawing on either surface does not change them.
    image::TImageDiff Diff;
    // Both pictures stay in memory as long as the Comparison lives, even when they are equal.
    // Copies of this struct share them, which is sound because they are const.
    std::shared_ptr<const TPendril> Expected;
    std::shared_ptr<const TPendril> Actual;
};

// Both branches are made py::object because a tuple and None have no common type for the
// conditional.
py::object OptionalPoint(const std::optional<TPoint>& P)
{
    return P ? py::object(py::make_tuple(P->X, P->Y)) : py::object(py::none());
}

// The whole unsigned word becomes the int, so a pixel with its top byte set is a large positive
// number, not a negative one: 0xFFFFFFFF gives 4294967295.
py::object OptionalPixel(const std::optional<uint32_t>& P) { return P ? py::object(py::int_(*P)) : py::object(py::none()); }

std::unique_ptr<TSurface> Decoded(const py::bytes& Data)
{
    auto S = std::make_unique<TSurface>();
    // A view of the Python object's own buffer, not a copy; Data keeps it alive until the decoding
    // is done.
    const std::string_view Bytes = Data;
    image::DecodePng({reinterpret_cast<const uint8_t*>(Bytes.data()), Bytes.size()}, S->Unit);
    return S;
}

}  // namespace

void BindImages(py::module_& M, py::class_<TSurface>& C)
{
    // Static because the translator below and its uses outlive this call: the lambda has to be
    // without captures to be registered, so it can reach only static objects. With OSError as the
    // base, a caller's "except OSError" catches it too.
    static py::exception<image::TImageError> ImageError(M, "ImageError", PyExc_OSError);
    ImageError.attr("__module__") = "pendril";
    ImageError.doc() = "A PNG that cannot be read or written; the message names the file and the cause.";
    py::register_exception_translator([](std::exception_ptr Pending) {
        try {
            // An exception of another type leaves the lambda again, and pybind11 then offers it to
            // the next translator.
            if (Pending) std::rethrow_exception(Pending);
        } catch (const image::TImageError& Error) {
            PyErr_SetString(ImageError.ptr(), Error.what());
        }
    });

    C.def(
        "save_png",
        [](const TSurface& S, const py::object& Path, const TIntArg& Scale) {
            // Path and scale are both converted before WritePng is entered, so a bad argument
            // raises without a file being touched.
            image::WritePng(S.Unit, PathOf(Path), ScaleOf(Scale.Value));
        },
        py::arg("path"), py::arg("scale") = 1,
        R"doc(Writes the surface as an 8-bit RGB PNG (the pixels' top byte is not stored),
each pixel a scale x scale block (1..16). Equal surfaces give equal files.
Raises ImageError.)doc");
    C.def(
        "png",
        [](const TSurface& S, const TIntArg& Scale) {
            const auto Bytes = image::EncodePng(S.Unit, ScaleOf(Scale.Value));
            return py::bytes(reinterpret_cast<const char*>(Bytes.data()), Bytes.size());
        },
        py::arg("scale") = 1, "The PNG that save_png writes, as bytes.");
    C.def(
        "_repr_png_", [](const TSurface& S) -> py::object {
            // A surface without pixels has no PNG; None tells the notebook to show another
            // representation instead of an error.
            if (S.Unit.Width() == 0 || S.Unit.Height() == 0) return py::none();
            const auto Bytes = image::EncodePng(S.Unit);
            return py::bytes(reinterpret_cast<const char*>(Bytes.data()), Bytes.size());
        },
        "The surface as PNG bytes, for notebooks.");

    M.def(
        "load_png", [](const py::object& Path) {
            // The picture goes into a new surface that Python sees only on success; if reading
            // throws, the surface is freed with the exception.
            auto S = std::make_unique<TSurface>();
            image::ReadPng(PathOf(Path), S->Unit);
            return S;
        },
        py::arg("path"),
        R"doc(A new surface with the picture of a PNG file, each pixel 0x00RRGGBB (alpha
dropped; grey, palette and 16-bit pictures converted). Raises ImageError.)doc");
    M.def("decode_png", &Decoded, py::arg("data"), "load_png for PNG bytes in memory.");

    // No constructor is bound, so Python code gets a Comparison only from compare(), which fills
    // in both pictures; diff() relies on that when it dereferences them.
    py::class_<TComparison> Comparison(M, "Comparison",
                                       "How an actual surface differs from the expected one (see compare).");
    Comparison.attr("__module__") = "pendril";
    Comparison
        .def_property_readonly(
            "equal", [](const TComparison& R) { return R.Diff.Equal(); }, "Same size and every pixel equal.")
        .def("__bool__", [](const TComparison& R) { return R.Diff.Equal(); }, "True when equal.")
        .def_property_readonly(
            "same_size", [](const TComparison& R) { return R.Diff.SameSize; }, "Both surfaces have one size.")
        .def_property_readonly(
            "differing", [](const TComparison& R) { return R.Diff.DifferingPixels; },
            R"doc(Pixels that differ over the larger area, those present in one surface only
included.)doc")
        .def_property_readonly(
            "first", [](const TComparison& R) { return OptionalPoint(R.Diff.First); },
            "(x, y) of the first differing pixel in image order, or None.")
        .def_property_readonly(
            "expected_pixel", [](const TComparison& R) { return OptionalPixel(R.Diff.ExpectedPixel); },
            "The expected surface's pixel at first (None outside it).")
        .def_property_readonly(
            "actual_pixel", [](const TComparison& R) { return OptionalPixel(R.Diff.ActualPixel); },
            "The actual surface's pixel at first (None outside it).")
        .def(
            "diff",
            [](const TComparison& R) {
                // Nothing is cached: each call draws a new surface, which the caller may change
                // without affecting the Comparison.
                auto S = std::make_unique<TSurface>();
                image::DiffPicture(*R.Expected, *R.Actual, S->Unit);
                return S;
            },
            R"doc(A new surface as large as the larger of the two: agreeing pixels faded
toward white, differing ones pure red 0xFF0000.)doc")
        .def("__str__", [](const TComparison& R) {
            // The equal case returns first, as there is no first difference to describe then.
            if (R.Diff.Equal()) return std::string("equal");
            return std::to_string(R.Diff.DifferingPixels) + " differing pixel(s); " +
                   image::DescribeFirstDifference(R.Diff);
        });

    M.def(
        "compare",
        [](const TSurface& Expected, const TSurface& Actual) {
            TComparison R;
            // The lambda keeps the GIL from here through the two copies, so no other Python thread
            // under it can draw between the comparison and the copies.
            R.Diff = image::Compare(Expected.Unit, Actual.Unit);
            // Copies, so that diff() shows the surfaces as they were compared.
            R.Expected = std::make_shared<const TPendril>(Expected.Unit);
            R.Actual = std::make_shared<const TPendril>(Actual.Unit);
            return R;
        },
        py::arg("expected"), py::arg("actual"),
        R"doc(Compares two surfaces pixel word by pixel word (top byte included); returns
a Comparison with the differing-pixel count, the first differing pixel and a
diff picture.)doc");
}

}  // namespace pendril::python
