// SPDX-License-Identifier: MIT
#include "arguments.h"

#include "pendril/setting_names.h"

#include <limits>
#include <vector>

namespace pendril::python {

// Turns Python arguments into checked C++ values, raising a Python TypeError, ValueError or
// OverflowError whose message starts with the argument's name when one does not fit. Scalars pass
// through IntegerOf, which settles the type, and then a range check, in IntegerIn or in Rgb
// itself. Arrays go through IntegerArray for the dtype, then a shape check, then Narrowed, which
// sends the extremes back through IntegerIn. All of it calls the Python C API, so the caller must
// hold the GIL.
void RaiseType(const std::string& Message)
{
    PyErr_SetString(PyExc_TypeError, Message.c_str());
    // error_already_set takes over the pending Python error when constructed, so the error has to
    // be set first.
    throw py::error_already_set();
}

void RaiseOverflow(const std::string& Message)
{
    PyErr_SetString(PyExc_OverflowError, Message.c_str());
    throw py::error_already_set();
}

void RaiseValue(const std::string& Message)
{
    PyErr_SetString(PyExc_ValueError, Message.c_str());
    throw py::error_already_set();
}

std::string Utf8Text(const py::handle& Value, const char* Name)
{
    if (!py::isinstance<py::str>(Value))
        RaiseType(std::string(Name) + ": expected str, got " +
                  std::string(py::str(py::type::handle_of(Value).attr("__name__"))));
    Py_ssize_t Size = 0;
    // The buffer belongs to the str object, hence the copy on return. Taking Size as well keeps
    // text with embedded NULs whole.
    const char* Bytes = PyUnicode_AsUTF8AndSize(Value.ptr(), &Size);
    if (!Bytes) {
        PyErr_Clear();
        RaiseValue(std::string(Name) + ": the text cannot be encoded as UTF-8 (it holds a lone surrogate)");
    }
    return {Bytes, size_t(Size)};
}

namespace {

std::string TypeName(const py::handle& Value) { return py::str(py::type::handle_of(Value).attr("__name__")); }

std::string Range(int64_t Lo, int64_t Hi) { return std::to_string(Lo) + ".." + std::to_string(Hi); }

}  // namespace

namespace {

// The integer Value stands for, as Python sees it (int, numpy integer,
// anything with __index__; never bool or float), and whether it fits 64 bits.
struct TInteger {
    // Kept beside Value so that a message can still show a number too large for 64 bits.
    py::int_ Number;
    // Meaningful only when Fits is true; on overflow it holds -1.
    long long Value = 0;
    bool Fits = false;
};

TInteger IntegerOf(const py::handle& Value, const char* Name, const char* Expected)
{
    // bool is an int to Python, but True as a coordinate or colour is a mistake.
    if (PyBool_Check(Value.ptr()) || !PyIndex_Check(Value.ptr()))
        RaiseType(std::string(Name) + ": expected " + Expected + ", got " + TypeName(Value));
    TInteger Result;
    // PyNumber_Index returns a new reference, or null with an error set when __index__ fails;
    // stealing it avoids a leak.
    Result.Number = py::reinterpret_steal<py::int_>(PyNumber_Index(Value.ptr()));
    if (!Result.Number) throw py::error_already_set();
    int Overflow = 0;
    Result.Value = PyLong_AsLongLongAndOverflow(Result.Number.ptr(), &Overflow);
    // -1 is also a valid result, so only a pending error marks a failure. Overflow sets the flag
    // and no error.
    if (Result.Value == -1 && PyErr_Occurred()) throw py::error_already_set();
    Result.Fits = Overflow == 0;
    return Result;
}

}  // namespace

int64_t IntegerIn(const py::handle& Value, const char* Name, int64_t Lo, int64_t Hi)
{
    const TInteger I = IntegerOf(Value, Name, "an integer");
    // Fits comes first because Value says nothing about a number beyond 64 bits. Both cases give
    // the same OverflowError: 256 for a byte reads "256 is not in 0..255".
    if (!I.Fits || I.Value < Lo || I.Value > Hi)
        RaiseOverflow(std::string(Name) + ": " + std::string(py::repr(I.Number)) + " is not in " + Range(Lo, Hi));
    return I.Value;
}

int32_t Coordinate(const py::handle& Value, const char* Name)
{
    return int32_t(IntegerIn(Value, Name, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

uint8_t Byte(const py::handle& Value, const char* Name) { return uint8_t(IntegerIn(Value, Name, 0, 255)); }

// Takes a packed integer or three parts: (18, 52, 86) gives 0x123456. A part outside 0..255 raises
// OverflowError through Byte, while a packed value out of range raises ValueError.
uint32_t Rgb(const py::handle& Value, const char* Name)
{
    if (py::isinstance<py::tuple>(Value) || py::isinstance<py::list>(Value)) {
        const py::sequence Parts = py::reinterpret_borrow<py::sequence>(Value);
        if (Parts.size() != 3)
            RaiseValue(std::string(Name) + ": a colour tuple has 3 parts (r, g, b), got " +
                       std::to_string(Parts.size()));
        const std::string Base(Name);
        return uint32_t(Byte(Parts[0], (Base + " red").c_str())) << 16 |
               uint32_t(Byte(Parts[1], (Base + " green").c_str())) << 8 | Byte(Parts[2], (Base + " blue").c_str());
    }
    const TInteger I = IntegerOf(Value, Name, "a colour 0xRRGGBB or (r, g, b)");
    if (!I.Fits || I.Value < 0 || I.Value > 0xFFFFFF)
        RaiseValue(std::string(Name) + ": " + std::string(py::str(py::module_::import("builtins").attr("hex")(I.Number))) +
                   " is not a colour 0x000000..0xFFFFFF");
    return uint32_t(I.Value);
}

uint8_t NamedByte(const py::handle& Value, const char* Name, const std::array<std::string_view, 16>& Names)
{
    // A number is held only to 0..255, not to the values that have names.
    if (!py::isinstance<py::str>(Value)) return Byte(Value, Name);
    const std::string Word = Value.cast<std::string>();
    if (const auto Number = NumberOfName(Names, Word)) return static_cast<uint8_t>(*Number);
    std::string Known;
    for (const auto Each : Names) Known += (Known.empty() ? "" : ", ") + std::string(Each);
    RaiseValue(std::string(Name) + ": " + std::string(py::repr(Value)) + " is not a name: " + Known);
}

namespace {

// numpy.asarray(Value), which must hold integers (bool and floats refused).
py::array IntegerArray(const py::handle& Value, const char* Name)
{
    py::array Array;
    try {
        Array = py::module_::import("numpy").attr("asarray")(Value);
    } catch (py::error_already_set& Error) {
        // Only conversion failures, such as a ragged list, are reworded; others, such as a failed
        // numpy import, pass unchanged.
        if (!Error.matches(PyExc_ValueError) && !Error.matches(PyExc_TypeError)) throw;
        RaiseValue(std::string(Name) + ": not an integer array: " + std::string(py::str(Error.value())));
    }
    const char Kind = Array.dtype().kind();
    if (Array.size() == 0) return Array;  // [] is float64 to numpy; nothing to draw either way
    // Object arrays are refused here too, which is what numpy makes of integers beyond 64 bits.
    if (Kind != 'i' && Kind != 'u')
        RaiseValue(std::string(Name) + ": expected an integer array, got dtype " + std::string(py::str(Array.dtype())));
    return Array;
}

// Array as C-contiguous Target, after checking that every element fits Lo..Hi.
template <typename Target>
py::array_t<Target, py::array::c_style> Narrowed(const py::array& Array, const char* Name, int64_t Lo, int64_t Hi)
{
    // An array already of Target's dtype skips the check, so Lo..Hi must be Target's full range,
    // as both callers pass. Empty arrays skip it because numpy's min raises on them.
    if (Array.size() > 0 && !py::dtype::of<Target>().is(Array.dtype())) {
        // The two extremes vouch for every element: int64 [0, 300] narrowed to uint8 passes on 0
        // and raises OverflowError on 300.
        const py::int_ Min = Array.attr("min")().attr("item")();
        const py::int_ Max = Array.attr("max")().attr("item")();
        IntegerIn(Min, Name, Lo, Hi);
        IntegerIn(Max, Name, Lo, Hi);
    }
    // Every value fits Target now, so the forced cast is exact.
    auto Result = py::array_t<Target, py::array::c_style | py::array::forcecast>::ensure(Array);
    if (!Result) throw py::error_already_set();
    return Result;
}

std::string Shape(const py::array& Array) { return std::string(py::str(Array.attr("shape"))); }

}  // namespace

py::array_t<int32_t, py::array::c_style> CoordinateRows(const py::handle& Value, const char* Name, py::ssize_t Columns)
{
    py::array Array = IntegerArray(Value, Name);
    // Tested before the shape, since [] has shape (0,) and would be refused below; any empty input
    // becomes (0, Columns).
    if (Array.size() == 0) return py::array_t<int32_t, py::array::c_style>(std::vector<py::ssize_t>{0, Columns});
    if (Array.ndim() != 2 || Array.shape(1) != Columns)
        RaiseValue(std::string(Name) + ": expected shape (N, " + std::to_string(Columns) + "), got " + Shape(Array));
    return Narrowed<int32_t>(Array, Name, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
}

py::array_t<uint8_t, py::array::c_style> ByteColumn(const py::handle& Value, const char* Name, py::ssize_t N)
{
    py::array Array = IntegerArray(Value, Name);
    // Here the shape comes first, so an empty input passes only when N is 0.
    if (Array.ndim() != 1 || Array.shape(0) != N)
        RaiseValue(std::string(Name) + ": expected shape (" + std::to_string(N) + ",), got " + Shape(Array));
    if (Array.size() == 0) return py::array_t<uint8_t, py::array::c_style>(std::vector<py::ssize_t>{0});
    return Narrowed<uint8_t>(Array, Name, 0, 255);
}

}  // namespace pendril::python
