// SPDX-License-Identifier: MIT
// Turning Python arguments into the unit's argument types. Every check names
// the argument: a value of the wrong type raises TypeError, a number that does
// not fit the unit's argument raises OverflowError, a value the argument type
// holds but the binding refuses (a size, a colour, an array's shape or dtype)
// raises ValueError. Inside the accepted range the unit's own clamping applies.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

namespace pendril::python {

namespace py = pybind11;

// Argument wrappers that accept any object, so that the conversion below,
// which knows the argument's name, decides and words the error. Their names
// are what help() shows as the argument's type.
struct TIntArg {
    py::object Value;
    static constexpr auto TypeName = py::detail::const_name("int");
};
struct TColorArg {
    py::object Value;
    static constexpr auto TypeName = py::detail::const_name("int | tuple[int, int, int]");
};
struct TArrayArg {
    py::object Value;
    static constexpr auto TypeName = py::detail::const_name("numpy.ndarray");
};

// Raise Python's exception of that kind, with Message.
[[noreturn]] void RaiseType(const std::string& Message);
[[noreturn]] void RaiseOverflow(const std::string& Message);
[[noreturn]] void RaiseValue(const std::string& Message);

// A str argument as UTF-8: TypeError for another type, ValueError naming the
// argument for text UTF-8 cannot hold (a lone surrogate).
std::string Utf8Text(const py::handle& Value, const char* Name);

// An integer (int, numpy integer, anything with __index__; not float or
// bool) within Lo..Hi, else OverflowError.
int64_t IntegerIn(const py::handle& Value, const char* Name, int64_t Lo, int64_t Hi);

int32_t Coordinate(const py::handle& Value, const char* Name);
uint8_t Byte(const py::handle& Value, const char* Name);

// A byte, or a str naming entry N of Names (a pattern or hatch kind name),
// as N; an unknown name raises ValueError listing the names.
uint8_t NamedByte(const py::handle& Value, const char* Name, const std::array<std::string_view, 16>& Names);

// 0xRRGGBB or (r, g, b) with bytes r, g, b: the pixel value 0x00RRGGBB.
uint32_t Rgb(const py::handle& Value, const char* Name);

// An integer numpy array (or anything numpy.asarray takes) of shape
// (N, Columns), as C-contiguous int32 (a copy unless it already is one).
// An empty sequence gives an (0, Columns) array.
py::array_t<int32_t, py::array::c_style> CoordinateRows(const py::handle& Value, const char* Name,
                                                        py::ssize_t Columns);

// A one-dimensional integer array of N bytes, as C-contiguous uint8.
py::array_t<uint8_t, py::array::c_style> ByteColumn(const py::handle& Value, const char* Name,
                                                     py::ssize_t N);

}  // namespace pendril::python

namespace pybind11::detail {

template <typename Arg>
struct TAnyObjectCaster {
    PYBIND11_TYPE_CASTER(Arg, Arg::TypeName);
    bool load(handle Source, bool)
    {
        value.Value = reinterpret_borrow<object>(Source);
        return true;
    }
};

template <>
struct type_caster<pendril::python::TIntArg> : TAnyObjectCaster<pendril::python::TIntArg> {};
template <>
struct type_caster<pendril::python::TColorArg> : TAnyObjectCaster<pendril::python::TColorArg> {};
template <>
struct type_caster<pendril::python::TArrayArg> : TAnyObjectCaster<pendril::python::TArrayArg> {};

}  // namespace pybind11::detail
