// SPDX-License-Identifier: MIT
// Surface.encode and Surface.save: the display and file formats of
// pendril/image_formats.h by name.
#include <string>
#include <vector>

#include "arguments.h"
#include "pendril/image.h"
#include "pendril/image_formats.h"
#include "surface.h"

namespace pendril::python {

namespace {

// Used only in the text of Encode's error; a name added to or taken from Encode's comparisons has
// to be changed here by hand.
constexpr const char* FormatNames = "png, ppm, pgm, pbm, bmp, rgb565le, rgb565be, grey, mono";

std::vector<uint8_t> Encode(const TSurface& S, const std::string& Format, const py::handle& Threshold)
{
    // Checked before the format is looked at, so a bad threshold raises for every format, even one
    // that does not use it. Grey levels end at 255, so 256 is the value that puts every pixel
    // below the threshold and 0 the one that puts none there.
    const int Level = int(IntegerIn(Threshold, "threshold", 0, 256));
    if (Format == "png") return image::EncodePng(S.Unit);
    if (Format == "ppm") return image::EncodePpm(S.Unit);
    if (Format == "pgm") return image::EncodePgm(S.Unit);
    if (Format == "pbm") return image::EncodePbm(S.Unit, Level);
    if (Format == "bmp") return image::EncodeBmp(S.Unit);
    if (Format == "rgb565le") return image::ToRgb565(S.Unit, image::TByteOrder::LittleEndian);
    if (Format == "rgb565be") return image::ToRgb565(S.Unit, image::TByteOrder::BigEndian);
    if (Format == "grey") return image::ToGrey8(S.Unit);
    if (Format == "mono") return image::ToMono1(S.Unit, Level);
    RaiseValue("format: \"" + Format + "\" is not one of " + FormatNames);
}

// The format named by what follows the last dot, in lower case: "a.b.PNG" gives "png". With no dot
// the suffix is empty and raises; a dot in a directory name, as in "out.d/scene", gives "d/scene"
// and raises too.
std::string FormatOfPath(const std::string& Path)
{
    const size_t Dot = Path.rfind('.');
    std::string Suffix = Dot == std::string::npos ? "" : Path.substr(Dot + 1);
    // Only A..Z are changed, so the result does not depend on the locale and other bytes of the
    // name stay as they are.
    for (char& C : Suffix) C = char(C >= 'A' && C <= 'Z' ? C - 'A' + 'a' : C);
    // The display formats are left out: "x.grey" raises here although Encode knows "grey".
    if (Suffix == "png" || Suffix == "ppm" || Suffix == "pgm" || Suffix == "pbm" || Suffix == "bmp") return Suffix;
    RaiseValue("path: \"" + Path + "\" does not name a format (.png, .ppm, .pgm, .pbm, .bmp): give format=");
}

// Python gets its own copy, so the vector may be a temporary, as it is in encode.
py::bytes AsBytes(const std::vector<uint8_t>& Bytes)
{
    return py::bytes(reinterpret_cast<const char*>(Bytes.data()), Bytes.size());
}

}  // namespace

void BindImageFormats(py::class_<TSurface>& C)
{
    C.def(
        "encode",
        [](const TSurface& S, const std::string& Format, const TIntArg& Threshold) {
            return AsBytes(Encode(S, Format, Threshold.Value));
        },
        py::arg("format"), py::arg("threshold") = 128,
        R"doc(The surface as bytes in a file format ("png", "ppm", "pgm", "pbm", "bmp") or
a display format: "rgb565le" / "rgb565be" (2 bytes a pixel, (R >> 3) << 11 |
(G >> 2) << 5 | B >> 3, low or high byte first), "grey" (1 byte a pixel,
(77 R + 150 G + 29 B + 128) >> 8) or "mono" (rows of (width + 7) // 8
bytes, the leftmost pixel in the most significant bit, 1 where the grey
level is below threshold (0..256), 0 elsewhere and after the row's last
pixel). Rows top first. docs/formats.md defines every byte. Raises
ImageError for a surface without pixels.)doc");
    C.def(
        "save",
        [](const TSurface& S, const py::object& Path, const py::object& Format, const TIntArg& Threshold) {
            const std::string Name = py::str(py::module_::import("os").attr("fspath")(Path));
            // A given format wins over the path's suffix and is compared as written: ".PNG" in a
            // path is accepted, format="PNG" is not.
            const std::string Chosen = Format.is_none() ? FormatOfPath(Name) : Format.cast<std::string>();
            if (Chosen == "png") return image::WritePng(S.Unit, Name);
            if (Chosen == "ppm") return image::WritePpm(S.Unit, Name);
            if (Chosen == "pgm") return image::WritePgm(S.Unit, Name);
            // Of the file formats only pbm reads the threshold; it is checked before the file is
            // written.
            if (Chosen == "pbm") return image::WritePbm(S.Unit, Name, int(IntegerIn(Threshold.Value, "threshold", 0, 256)));
            if (Chosen == "bmp") return image::WriteBmp(S.Unit, Name);
            Encode(S, Chosen, Threshold.Value);  // raises for an unknown name
            // Reached only for rgb565le, rgb565be, grey and mono, which Encode accepts; the bytes
            // it made are dropped and no file is written.
            RaiseValue("format: \"" + Chosen + "\" is not a file format: write encode(\"" + Chosen + "\") yourself");
        },
        py::arg("path"), py::arg("format") = py::none(), py::arg("threshold") = 128,
        R"doc(Writes the surface as a PNG, PPM, PGM, PBM or BMP file, the format given or
taken from the path's suffix, as save_png writes (all or nothing). Raises
ImageError when the file cannot be written.)doc");
}

}  // namespace pendril::python
