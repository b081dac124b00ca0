// SPDX-License-Identifier: MIT
// The WebAssembly module's interface: plain C functions over surface and
// blob handles, which web/pendril.js wraps in the JavaScript API. Every
// argument a caller can pass is safe here: handles are only those this module
// returned (the wrapper keeps them), numbers are checked by the wrapper and
// clamped again by the unit, and allocation failures come back as a null
// handle or a false result, never as an abort.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdint>
#include <exception>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "pendril/image.h"
#include "pendril/pendril_unit.h"
#include "pendril/version.h"
#include "pendril_render/script.h"
#include "usage_text.h"

using pendril::TPendril;

namespace {

// Bytes handed to JavaScript: a PNG, a message, the print lines.
struct TBlob {
    std::string Bytes;
};

// A surface whose rows lie top row first, one after another, so that its
// pixels are one Uint32Array.
TPendril* NewSurface() { return new (std::nothrow) TPendril(pendril::TRowOrder::TopDown); }

constexpr pendril::TColor ColorOfRgb(uint32_t Rgb)
{
    return ((Rgb & 0xFFu) << 16) | (Rgb & 0xFF00u) | ((Rgb >> 16) & 0xFFu);
}

TBlob* BlobOf(std::string Text) noexcept
{
    try {
        return new TBlob{std::move(Text)};
    } catch (...) {
        return nullptr;
    }
}

// The properties that pd_get and pd_set reach by number; the wrapper's table
// uses the same numbers.
enum TProperty : int32_t {
    PenWidth = 0,
    Pattern,
    PatternBits,
    LineEnds,
    PenColor,
    ColorTag,
    FillColor,
    FillPolygons,
    Hatch,
    FillHatch,           // 0 solid, 8 or 24
    HatchBackgroundSet,  // 0 or 1
    HatchBackground,
    PenOffset,
    PatternLength,
};

int32_t PatternIndex(const TPendril& U)
{
    const auto& All = pendril::LinePatterns;
    const auto Found = std::find(All.begin(), All.end(), U.LinePattern());
    return Found == All.end() ? 0 : int32_t(Found - All.begin());
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE TPendril* pd_surface_new(int32_t Width, int32_t Height)
{
    TPendril* S = NewSurface();
    if (!S) return nullptr;
    try {
        S->SetWidth(Width);
        S->SetHeight(Height);
    } catch (const std::bad_alloc&) {
        delete S;
        return nullptr;
    }
    return S;
}

EMSCRIPTEN_KEEPALIVE TPendril* pd_surface_copy(const TPendril* S)
{
    TPendril* Copy = NewSurface();
    if (!Copy) return nullptr;
    try {
        *Copy = *S;
    } catch (const std::bad_alloc&) {
        delete Copy;
        return nullptr;
    }
    return Copy;
}

EMSCRIPTEN_KEEPALIVE void pd_surface_free(TPendril* S) { delete S; }

// Sets both sides, the height first when it shrinks so that the size in
// between is never larger than the two. False when memory runs out; the
// surface then keeps the size that the failed step found.
EMSCRIPTEN_KEEPALIVE bool pd_resize(TPendril* S, int32_t Width, int32_t Height)
{
    try {
        if (Height < S->Height()) {
            S->SetHeight(Height);
            S->SetWidth(Width);
        } else {
            S->SetWidth(Width);
            S->SetHeight(Height);
        }
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

EMSCRIPTEN_KEEPALIVE int32_t pd_width(const TPendril* S) { return S->Width(); }
EMSCRIPTEN_KEEPALIVE int32_t pd_height(const TPendril* S) { return S->Height(); }
EMSCRIPTEN_KEEPALIVE uint32_t* pd_pixels(TPendril* S) { return S->Pixels().Data(); }

EMSCRIPTEN_KEEPALIVE uint32_t pd_get(const TPendril* S, int32_t Property)
{
    switch (Property) {
    case PenWidth: return S->PenWidth();
    case Pattern: return uint32_t(PatternIndex(*S));
    case PatternBits: return S->LinePattern();
    case LineEnds: return S->LineEnds();
    case PenColor: return S->PenColor();
    case ColorTag: return S->ColorTag();
    case FillColor: return S->FillColor();
    case FillPolygons: return S->FillPolygons();
    case Hatch: return S->HatchKind();
    case FillHatch:
        return S->FillHatch() == TPendril::THatchFill::Mask8    ? 8
               : S->FillHatch() == TPendril::THatchFill::Mask24 ? 24
                                                                : 0;
    case HatchBackgroundSet: return S->HatchBackground().has_value();
    case HatchBackground: return S->HatchBackground().value_or(0);
    case PenOffset: return S->PenOffset();
    case PatternLength: return S->PatternLength();
    default: return 0;
    }
}

// Value is checked by the wrapper (bytes 0..255, colours 0..0xFFFFFF).
EMSCRIPTEN_KEEPALIVE void pd_set(TPendril* S, int32_t Property, uint32_t Value)
{
    const int Byte = int(Value & 0xFF);
    switch (Property) {
    case PenWidth: S->SetPenWidth(Byte); break;
    case Pattern: S->SetLinePattern(Byte); break;
    case LineEnds: S->SetLineEnds(Byte); break;
    case PenColor: S->SetPenColor(ColorOfRgb(Value & 0xFFFFFF)); break;
    case ColorTag: S->SetColorTag(Byte); break;
    case FillColor: S->SetFillColor(Value & 0xFFFFFF); break;
    case FillPolygons: S->SetFillPolygons(Value != 0); break;
    case Hatch: S->SetHatch(Byte); break;
    case FillHatch:
        S->SetFillHatch(Value == 8    ? TPendril::THatchFill::Mask8
                        : Value == 24 ? TPendril::THatchFill::Mask24
                                      : TPendril::THatchFill::Solid);
        break;
    case HatchBackgroundSet:
        if (Value == 0) S->SetHatchBackground(std::nullopt);
        break;
    case HatchBackground: S->SetHatchBackground(Value & 0xFFFFFF); break;
    default: break;
    }
}

// Out receives left, top, right, bottom.
EMSCRIPTEN_KEEPALIVE void pd_draw_rect(const TPendril* S, int32_t* Out)
{
    const auto& R = S->DrawRect();
    Out[0] = R.Left, Out[1] = R.Top, Out[2] = R.Right, Out[3] = R.Bottom;
}

EMSCRIPTEN_KEEPALIVE void pd_clip_rect(const TPendril* S, int32_t* Out)
{
    const auto& R = S->ClipRect();
    Out[0] = R.Left, Out[1] = R.Top, Out[2] = R.Right, Out[3] = R.Bottom;
}

// Narrows every later drawing call to the rectangle (left, top, right,
// bottom), kept through resizes; Reset goes back to the whole surface.
EMSCRIPTEN_KEEPALIVE void pd_set_clip_rect(TPendril* S, int32_t Left, int32_t Top, int32_t Right, int32_t Bottom)
{
    S->SetClipRect({Left, Top, Right, Bottom});
}
EMSCRIPTEN_KEEPALIVE void pd_reset_clip_rect(TPendril* S) { S->ResetClipRect(); }

// Out receives the 8 row bytes of the 8 x 8 mask, then the 24 row words of
// the 24 x 24 one.
EMSCRIPTEN_KEEPALIVE void pd_hatch_masks(const TPendril* S, uint32_t* Out)
{
    for (size_t I = 0; I < 8; ++I) Out[I] = S->Hatch8()[I];
    for (size_t I = 0; I < 24; ++I) Out[8 + I] = S->Hatch24()[I];
}

EMSCRIPTEN_KEEPALIVE void pd_dot(TPendril* S, int32_t X, int32_t Y) { S->Dot(X, Y); }
EMSCRIPTEN_KEEPALIVE void pd_line(TPendril* S, int32_t X1, int32_t Y1, int32_t X2, int32_t Y2)
{
    S->Line(X1, Y1, X2, Y2);
}
EMSCRIPTEN_KEEPALIVE void pd_plain_line(TPendril* S, int32_t X1, int32_t Y1, int32_t X2, int32_t Y2)
{
    S->PlainLine(X1, Y1, X2, Y2);
}
EMSCRIPTEN_KEEPALIVE void pd_span(TPendril* S, int32_t X1, int32_t Y, int32_t X2, uint32_t Rgb)
{
    S->HorzSpan(X1, Y, X2, Rgb & 0xFFFFFF);
}

EMSCRIPTEN_KEEPALIVE void pd_clear(TPendril* S, uint32_t Rgb)
{
    auto& Canvas = S->Canvas();
    Canvas.Brush.Color = ColorOfRgb(Rgb & 0xFFFFFF);
    Canvas.Brush.Style = pendril::TBrushStyle::bsSolid;
    Canvas.FillRect({0, 0, S->Width(), S->Height()});
}

EMSCRIPTEN_KEEPALIVE void pd_canvas_line(TPendril* S, int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, uint32_t Rgb)
{
    auto& Canvas = S->Canvas();
    Canvas.Pen.Color = ColorOfRgb(Rgb & 0xFFFFFF);
    Canvas.MoveTo(X1, Y1);
    Canvas.LineTo(X2, Y2);
}

// Count points as x, y pairs; counts outside 3..40 draw nothing.
EMSCRIPTEN_KEEPALIVE void pd_polygon(TPendril* S, const int32_t* XY, int32_t Count)
{
    if (Count < int32_t(pendril::render::MinPolygonPoints) || Count > int32_t(pendril::render::MaxPolygonPoints))
        return;
    std::array<pendril::TPoint, pendril::render::MaxPolygonPoints> Corners;
    for (int32_t I = 0; I < Count; ++I) Corners[size_t(I)] = {XY[2 * I], XY[2 * I + 1]};
    S->FillPolygon(std::span<const pendril::TPoint>(Corners.data(), size_t(Count)));
}

// Count lines as x1, y1, x2, y2 rows; Widths, when given, one byte per line
// set as the pen width before it.
EMSCRIPTEN_KEEPALIVE void pd_lines(TPendril* S, const int32_t* Rows, int32_t Count, const uint8_t* Widths)
{
    for (int32_t I = 0; I < Count; ++I, Rows += 4) {
        if (Widths) S->SetPenWidth(Widths[I]);
        S->Line(Rows[0], Rows[1], Rows[2], Rows[3]);
    }
}

EMSCRIPTEN_KEEPALIVE void pd_dots(TPendril* S, const int32_t* XY, int32_t Count)
{
    for (int32_t I = 0; I < Count; ++I, XY += 2) S->Dot(XY[0], XY[1]);
}

// The surface as PNG bytes, or a message (Failed set) when it cannot be
// encoded; null when even that cannot be allocated.
EMSCRIPTEN_KEEPALIVE TBlob* pd_png(const TPendril* S, int32_t Scale, bool* Failed)
{
    try {
        const std::vector<uint8_t> Bytes = pendril::image::EncodePng(*S, Scale);
        *Failed = false;
        return new TBlob{std::string(Bytes.begin(), Bytes.end())};
    } catch (const std::bad_alloc&) {
        *Failed = true;
        return BlobOf("out of memory");
    } catch (const std::exception& E) {
        *Failed = true;
        return BlobOf(E.what());
    }
}

// A new surface from PNG bytes; null with *Message set when they are refused.
EMSCRIPTEN_KEEPALIVE TPendril* pd_decode_png(const uint8_t* Bytes, int32_t Size, TBlob** Message)
{
    TPendril* S = NewSurface();
    if (!S) return (*Message = BlobOf("out of memory")), nullptr;
    try {
        pendril::image::DecodePng(std::span<const uint8_t>(Bytes, size_t(Size)), *S);
        *Message = nullptr;
        return S;
    } catch (const std::bad_alloc&) {
        *Message = BlobOf("out of memory");
    } catch (const std::exception& E) {
        *Message = BlobOf(E.what());
    }
    delete S;
    return nullptr;
}

// Out receives: equal, same size, differing pixels (low, high 32 bits),
// whether there is a first difference, its x and y, whether each surface has
// a pixel there, and the two pixels.
EMSCRIPTEN_KEEPALIVE void pd_compare(const TPendril* Expected, const TPendril* Actual, uint32_t* Out)
{
    const auto Diff = pendril::image::Compare(*Expected, *Actual);
    const auto Differing = uint64_t(Diff.DifferingPixels);
    Out[0] = Diff.Equal();
    Out[1] = Diff.SameSize;
    Out[2] = uint32_t(Differing);
    Out[3] = uint32_t(Differing >> 32);
    Out[4] = Diff.First.has_value();
    Out[5] = Diff.First ? uint32_t(Diff.First->X) : 0;
    Out[6] = Diff.First ? uint32_t(Diff.First->Y) : 0;
    Out[7] = Diff.ExpectedPixel.has_value();
    Out[8] = Diff.ActualPixel.has_value();
    Out[9] = Diff.ExpectedPixel.value_or(0);
    Out[10] = Diff.ActualPixel.value_or(0);
}

// The picture of where two surfaces differ, as a new surface; null when out of
// memory.
EMSCRIPTEN_KEEPALIVE TPendril* pd_diff_picture(const TPendril* Expected, const TPendril* Actual)
{
    TPendril* S = NewSurface();
    if (!S) return nullptr;
    try {
        pendril::image::DiffPicture(*Expected, *Actual, *S);
        return S;
    } catch (const std::bad_alloc&) {
        delete S;
        return nullptr;
    }
}

// A script run: the surface it drew (the caller takes it), or the error; the
// print lines, each followed by a newline.
struct TRun {
    TPendril* Surface = nullptr;
    TBlob Prints;
    TBlob Error;
    int32_t ErrorLine = -1;  // -1: no error; 0: an error of no line
};

EMSCRIPTEN_KEEPALIVE TRun* pd_render(const char* Text, int32_t Size, const char* Name, int32_t NameSize)
{
    auto* Run = new (std::nothrow) TRun;
    if (!Run) return nullptr;
    try {
        const std::string_view ScriptName(Name, size_t(NameSize));
        const auto Parsed = pendril::render::ParseScript(std::string_view(Text, size_t(Size)));
        if (Parsed.Error) {
            Run->ErrorLine = int32_t(Parsed.Error->Line);
            Run->Error.Bytes = pendril::render::DescribeError(*Parsed.Error, ScriptName);
            return Run;
        }
        Run->Surface = NewSurface();
        if (!Run->Surface) throw std::bad_alloc();
        std::vector<std::string> Prints;
        if (const auto Error = pendril::render::RunScript(Parsed.Commands, *Run->Surface, Prints)) {
            delete Run->Surface;
            Run->Surface = nullptr;
            Run->ErrorLine = int32_t(Error->Line);
            Run->Error.Bytes = pendril::render::DescribeError(*Error, ScriptName);
            return Run;
        }
        for (const auto& Line : Prints) Run->Prints.Bytes.append(Line).append("\n");
    } catch (const std::bad_alloc&) {
        delete Run->Surface;
        Run->Surface = nullptr;
        Run->ErrorLine = 0;
        Run->Prints.Bytes.clear();
        Run->Error.Bytes = std::string(Name, size_t(NameSize)) + ": out of memory";
    }
    return Run;
}

EMSCRIPTEN_KEEPALIVE TPendril* pd_run_surface(TRun* R) { return R->Surface; }
EMSCRIPTEN_KEEPALIVE int32_t pd_run_error_line(const TRun* R) { return R->ErrorLine; }
EMSCRIPTEN_KEEPALIVE TBlob* pd_run_error(TRun* R) { return &R->Error; }
EMSCRIPTEN_KEEPALIVE TBlob* pd_run_prints(TRun* R) { return &R->Prints; }
// Frees the run but not its surface, which the caller owns.
EMSCRIPTEN_KEEPALIVE void pd_run_free(TRun* R) { delete R; }

EMSCRIPTEN_KEEPALIVE TBlob* pd_usage() { return BlobOf(pendril::render::UsageText()); }
EMSCRIPTEN_KEEPALIVE TBlob* pd_version() { return BlobOf(pendril::Version()); }

EMSCRIPTEN_KEEPALIVE const char* pd_blob_data(const TBlob* B) { return B->Bytes.data(); }
EMSCRIPTEN_KEEPALIVE int32_t pd_blob_size(const TBlob* B) { return int32_t(B->Bytes.size()); }
EMSCRIPTEN_KEEPALIVE void pd_blob_free(TBlob* B) { delete B; }

// Scratch for the wrapper's arguments and results.
EMSCRIPTEN_KEEPALIVE void* pd_alloc(int32_t Size) { return Size > 0 ? ::operator new(size_t(Size), std::nothrow) : nullptr; }
EMSCRIPTEN_KEEPALIVE void pd_free(void* P) { ::operator delete(P); }

}  // extern "C"
