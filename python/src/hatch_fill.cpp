// SPDX-License-Identifier: MIT
// Surface.fill_hatch and Surface.hatch_background: polygons filled through a
// hatch mask.
#include <optional>
#include <string>

#include "arguments.h"
#include "surface.h"

namespace pendril::python {

namespace {

using THatchFill = TPendril::THatchFill;

// Connects the unit's hatched fill to two Python properties. FillHatchValue and SetFillHatchValue
// map the unit's fill mode to None, 8 or 24 and back, and two lambdas carry the background colour
// as an optional pixel value. Both setters finish checking the Python value before they call the
// unit, so a refused value leaves the former setting in force.
py::object FillHatchValue(const TSurface& S)
{
    switch (S.Unit.FillHatch()) {
    case THatchFill::Mask8: return py::int_(8);
    case THatchFill::Mask24: return py::int_(24);
    case THatchFill::Solid: break;
    }
    return py::none();
}

void SetFillHatchValue(TSurface& S, const py::object& Value)
{
    if (Value.is_none()) return S.Unit.SetFillHatch(THatchFill::Solid);
    // The range check comes first: 300 is refused here, while 16 fits a byte and is refused by the
    // next test.
    const int64_t Size = IntegerIn(Value, "fill_hatch", 0, 255);
    if (Size != 8 && Size != 24)
        RaiseValue("fill_hatch: " + std::to_string(Size) + " is not None, 8 or 24");
    S.Unit.SetFillHatch(Size == 8 ? THatchFill::Mask8 : THatchFill::Mask24);
}

}  // namespace

void BindHatchFill(py::class_<TSurface>& C)
{
    C.def_property("fill_hatch", &FillHatchValue, &SetFillHatchValue,
                   R"doc(How polygons are filled: None (solid, the default), 8 or 24: through the
8 x 8 or 24 x 24 mask of the current hatch kind, anchored to the surface.
Pixel (x, y) of a fill takes fill_color where bit 7 - x % 8 of hatch8[y % 8]
(bit 23 - x % 24 of hatch24[y % 24]) is set, and hatch_background, or stays
as it is, where it is clear. Outlines, arrow heads and span() stay solid.)doc");
    C.def_property(
        "hatch_background",
        [](const TSurface& S) -> py::object {
            const auto Background = S.Unit.HatchBackground();
            return Background ? py::object(py::int_(*Background)) : py::object(py::none());
        },
        [](TSurface& S, const py::object& Value) {
            // None becomes an empty optional, which keeps it apart from 0x000000: black is a real
            // background and reads back as 0.
            S.Unit.SetHatchBackground(Value.is_none() ? std::nullopt
                                                      : std::optional<uint32_t>(Rgb(Value, "hatch_background")));
        },
        "The colour that hatched fills store under clear mask bits, 0xRRGGBB or (r, g, b); None (the "
        "default) leaves those pixels as they are.");
}

}  // namespace pendril::python
