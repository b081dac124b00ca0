// SPDX-License-Identifier: MIT
// The C interface over TPendril and pendril::image: every call catches what
// the C++ side may throw and turns it into a status and a message.
#include "pendril/pendril.h"

#include <exception>
#include <new>
#include <string>
#include <vector>

#include "pendril/image.h"
#include "pendril/pendril_unit.h"
#include "pendril/version.h"

// Puts a flat C interface over a TPendril unit held inside a heap-allocated handle. Calls that
// return a status check their arguments first, then run the C++ work inside Guarded, which turns
// exceptions into a status and stores the message through Fail. Setters and drawing calls mostly
// go through PENDRIL_ON, which skips a null handle. A handle comes from one of the two create
// calls and belongs to the caller until pendril_surface_destroy.
struct pendril_surface {
    pendril::TPendril Unit;
};

namespace {

// Successful calls don't clear this, so the text means something only straight after a call that
// returned an error on the same thread.
thread_local std::string LastError;

// Hands Status back so that a caller can record the message and leave in one return statement.
pendril_status Fail(pendril_status Status, std::string Message)
{
    LastError = std::move(Message);
    return Status;
}

constexpr int32_t MaxSide = 65536;

// Zero is a valid side, so an empty surface passes.
bool SideOk(int32_t Side) { return Side >= 0 && Side <= MaxSide; }

// Runs Body, mapping what it throws to a status.
template <typename TBody>
pendril_status Guarded(TBody Body)
{
    // The order of the handlers matters: std::bad_alloc is itself a std::exception, so placed
    // after the general handler it would be reported as an argument error.
    try {
        Body();
        return PENDRIL_OK;
    } catch (const std::bad_alloc&) {
        return Fail(PENDRIL_ERROR_MEMORY, "out of memory");
    } catch (const pendril::image::TImageError& Error) {
        return Fail(PENDRIL_ERROR_IMAGE, Error.what());
    } catch (const std::exception& Error) {
        return Fail(PENDRIL_ERROR_ARGUMENT, Error.what());
    }
}

// Splits the word into its channels and drops the top byte: 0xFF102030 gives red 0x10, green 0x20,
// blue 0x30.
constexpr pendril::TColor ColorOf(uint32_t Rgb) { return pendril::RgbColor(int(Rgb >> 16 & 0xFF), int(Rgb >> 8 & 0xFF), int(Rgb & 0xFF)); }

}  // namespace

extern "C" {

// The pointer is into this thread's LastError, so a caller that needs the text beyond the next
// failure must copy it.
const char* pendril_last_error(void) { return LastError.c_str(); }

const char* pendril_version(void) { return pendril::Version(); }

pendril_status pendril_surface_create(int32_t width, int32_t height, pendril_surface** out)
{
    if (!out) return Fail(PENDRIL_ERROR_ARGUMENT, "out is null");
    *out = nullptr;
    if (!SideOk(width) || !SideOk(height)) return Fail(PENDRIL_ERROR_ARGUMENT, "a side is not in 0..65536");
    return Guarded([&] {
        auto* S = new pendril_surface;
        try {
            S->Unit.SetWidth(width);
            S->Unit.SetHeight(height);
            // Runs once both sides are set, as the rows have their final extent only then; it
            // provides the zeroed pixels the header promises.
            for (int32_t Y = 0; Y < height; ++Y)
                for (uint32_t& P : S->Unit.Row(Y)) P = 0;
        } catch (...) {
            // The handle has not reached the caller yet, so it is freed here before Guarded maps
            // the exception; *out stays null.
            delete S;
            throw;
        }
        *out = S;
    });
}

pendril_status pendril_surface_create_over(uint32_t* row0, int32_t width, int32_t height, ptrdiff_t stride_bytes,
                                           pendril_surface** out)
{
    if (!out) return Fail(PENDRIL_ERROR_ARGUMENT, "out is null");
    *out = nullptr;
    return Guarded([&] {
        auto* S = new pendril_surface{pendril::TPendril(row0, width, height, stride_bytes)};
        // The constructor's refusal is read from a width of 0. The throw below becomes
        // PENDRIL_ERROR_ARGUMENT in Guarded, with its text as the message.
        if (S->Unit.Width() == 0) {
            delete S;
            throw std::invalid_argument("the rows cannot be drawn into (null, misaligned or bad sizes)");
        }
        *out = S;
    });
}

void pendril_surface_destroy(pendril_surface* surface) { delete surface; }

pendril_status pendril_surface_resize(pendril_surface* surface, int32_t width, int32_t height)
{
    if (!surface) return Fail(PENDRIL_ERROR_ARGUMENT, "surface is null");
    if (!SideOk(width) || !SideOk(height)) return Fail(PENDRIL_ERROR_ARGUMENT, "a side is not in 0..65536");
    return Guarded([&] {
        surface->Unit.SetWidth(width);
        surface->Unit.SetHeight(height);
    });
}

int32_t pendril_surface_width(const pendril_surface* surface) { return surface ? surface->Unit.Width() : 0; }
int32_t pendril_surface_height(const pendril_surface* surface) { return surface ? surface->Unit.Height() : 0; }

uint32_t* pendril_surface_row(pendril_surface* surface, int32_t y)
{
    if (!surface) return nullptr;
    const auto Row = surface->Unit.Row(y);
    // A row outside the surface comes back as an empty span, which becomes null for C.
    return Row.empty() ? nullptr : Row.data();
}

// The do-while makes the macro a single statement. Commas in a call's arguments are harmless
// because they sit inside that call's own parentheses.
#define PENDRIL_ON(surface, call) \
    do {                          \
        if (surface) surface->Unit.call; \
    } while (0)

void pendril_set_pen_color(pendril_surface* s, uint32_t rgb) { PENDRIL_ON(s, SetPenColor(ColorOf(rgb))); }
void pendril_set_pen_width(pendril_surface* s, int width) { PENDRIL_ON(s, SetPenWidth(width)); }
void pendril_set_line_pattern(pendril_surface* s, int pattern) { PENDRIL_ON(s, SetLinePattern(pattern)); }
void pendril_set_line_ends(pendril_surface* s, int bits) { PENDRIL_ON(s, SetLineEnds(bits)); }
void pendril_set_color_tag(pendril_surface* s, int tag) { PENDRIL_ON(s, SetColorTag(tag)); }
// Unlike the pen colour, this is passed as a plain 0x00RRGGBB word, masked but not converted by
// ColorOf.
void pendril_set_fill_color(pendril_surface* s, uint32_t rgb) { PENDRIL_ON(s, SetFillColor(rgb & 0xFFFFFF)); }
void pendril_set_fill_polygons(pendril_surface* s, int fill) { PENDRIL_ON(s, SetFillPolygons(fill != 0)); }
void pendril_set_hatch(pendril_surface* s, int kind) { PENDRIL_ON(s, SetHatch(kind)); }
void pendril_set_fill_hatch(pendril_surface* s, int mode)
{
    using THatchFill = pendril::TPendril::THatchFill;
    PENDRIL_ON(s, SetFillHatch(mode == 8 ? THatchFill::Mask8 : mode == 24 ? THatchFill::Mask24 : THatchFill::Solid));
}
void pendril_set_hatch_background(pendril_surface* s, int enabled, uint32_t rgb)
{
    // The optional keeps "no background" apart from black, which is the valid value 0; with
    // enabled 0, rgb is ignored.
    PENDRIL_ON(s, SetHatchBackground(enabled ? std::optional<uint32_t>(rgb & 0xFFFFFF) : std::nullopt));
}

void pendril_dot(pendril_surface* s, int32_t x, int32_t y) { PENDRIL_ON(s, Dot(x, y)); }
void pendril_stamp_pen(pendril_surface* s, int32_t x, int32_t y) { PENDRIL_ON(s, StampPen(x, y)); }
void pendril_line(pendril_surface* s, int32_t x1, int32_t y1, int32_t x2, int32_t y2) { PENDRIL_ON(s, Line(x1, y1, x2, y2)); }
void pendril_plain_line(pendril_surface* s, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    PENDRIL_ON(s, PlainLine(x1, y1, x2, y2));
}
void pendril_horz_span(pendril_surface* s, int32_t x1, int32_t y, int32_t x2, uint32_t rgb)
{
    PENDRIL_ON(s, HorzSpan(x1, y, x2, rgb & 0xFFFFFF));
}

void pendril_fill_polygon(pendril_surface* s, const int32_t* xy, size_t count)
{
    // The upper bound protects the fixed array below; it and the array size must change together.
    if (!s || !xy || count < 3 || count > 40) return;
    pendril::TPoint Points[40];
    // Reads 2 * count integers from xy; point 2, for example, comes from xy[4] and xy[5].
    for (size_t I = 0; I < count; ++I) Points[I] = {xy[2 * I], xy[2 * I + 1]};
    s->Unit.FillPolygon(std::span<const pendril::TPoint>(Points, count));
}

void pendril_clear(pendril_surface* s, uint32_t rgb)
{
    if (!s) return;
    auto& Canvas = s->Unit.Canvas();
    // The brush colour and style stay set on the canvas after the call.
    Canvas.Brush.Color = ColorOf(rgb);
    Canvas.Brush.Style = pendril::TBrushStyle::bsSolid;
    Canvas.FillRect({0, 0, s->Unit.Width(), s->Unit.Height()});
}

void pendril_canvas_line(pendril_surface* s, uint32_t rgb, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    if (!s) return;
    auto& Canvas = s->Unit.Canvas();
    // Only the colour is set, so the line takes the canvas pen's other settings as they are.
    Canvas.Pen.Color = ColorOf(rgb);
    Canvas.MoveTo(x1, y1);
    Canvas.LineTo(x2, y2);
}

static void PutRect(const pendril::TRect& R, int32_t out[4])
{
    out[0] = R.Left;
    out[1] = R.Top;
    out[2] = R.Right;
    out[3] = R.Bottom;
}

void pendril_draw_rect(const pendril_surface* s, int32_t out[4])
{
    // With a null argument, out keeps its old contents.
    if (s && out) PutRect(s->Unit.DrawRect(), out);
}
void pendril_changed_rect(const pendril_surface* s, int32_t out[4])
{
    if (s && out) PutRect(s->Unit.ChangedRect(), out);
}
void pendril_reset_changed_rect(pendril_surface* s) { PENDRIL_ON(s, ResetChangedRect()); }

pendril_status pendril_write_png(const pendril_surface* s, const char* path, int scale)
{
    if (!s || !path) return Fail(PENDRIL_ERROR_ARGUMENT, "surface or path is null");
    // The range in the message is written out by hand and must follow MinScale and MaxScale.
    if (scale < pendril::image::MinScale || scale > pendril::image::MaxScale)
        return Fail(PENDRIL_ERROR_ARGUMENT, "scale " + std::to_string(scale) + " is not in 1..16");
    return Guarded([&] { pendril::image::WritePng(s->Unit, path, scale); });
}

pendril_status pendril_read_png(pendril_surface* s, const char* path)
{
    if (!s || !path) return Fail(PENDRIL_ERROR_ARGUMENT, "surface or path is null");
    return Guarded([&] { pendril::image::ReadPng(path, s->Unit); });
}

pendril_status pendril_compare(const pendril_surface* expected, const pendril_surface* actual, uint64_t* differing)
{
    if (!expected || !actual || !differing) return Fail(PENDRIL_ERROR_ARGUMENT, "a surface or differing is null");
    // The count is stored only after Compare returns, so a failure leaves *differing untouched.
    return Guarded([&] { *differing = uint64_t(pendril::image::Compare(expected->Unit, actual->Unit).DifferingPixels); });
}

}  // extern "C"
