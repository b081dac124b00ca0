// SPDX-License-Identifier: MIT
#include "png_encoding.h"

#ifndef PENDRIL_RENDER_WITHOUT_PNG
#include <png.h>
#endif

#include <csetjmp>
#include <new>
#include <stdexcept>
#include <string>

namespace pendril::render {

#ifdef PENDRIL_RENDER_WITHOUT_PNG
// Keeps the signature of the real encoder, so callers build unchanged and a PNG request fails at
// run time; EncodeRaw below works in both builds.
std::vector<uint8_t> EncodePng(const TBitmap&, int)
{
    throw std::runtime_error("this pendril-render was built without PNG output (PENDRIL_RENDER_PNG=OFF)");
}
#else
namespace {

// Where libpng's bytes go; a failed append is reported back through Failed,
// since no C++ exception may cross libpng's C frames.
struct TSink {
    std::vector<uint8_t>* Bytes;
    // Set before png_error jumps away, so that EncodePng can tell lack of memory from other
    // encoder failures.
    bool OutOfMemory = false;
};

void AppendBytes(png_structp Png, png_bytep Data, size_t Size)
{
    auto* Sink = static_cast<TSink*>(png_get_io_ptr(Png));
    try {
        Sink->Bytes->insert(Sink->Bytes->end(), Data, Data + Size);
    } catch (const std::bad_alloc&) {
        Sink->OutOfMemory = true;
    }
    // Raised after the catch block has ended, because a longjmp out of a handler would skip the
    // end of the caught exception's life.
    if (Sink->OutOfMemory) png_error(Png, "out of memory");
}

// The bytes are already in memory, so there is nothing to flush; given a null pointer instead,
// libpng would fall back to its stdio flush, which takes the io pointer for a FILE.
void NoFlush(png_structp) {}

// libpng reports errors by longjmp to the setjmp below. Only this function's
// frame and libpng's lie between the two, and every object with a destructor
// belongs to the caller, so the jump skips none.
bool WritePngRows(const TBitmap& Surface, int Scale, TSink& Sink, std::vector<png_byte>& Row)
{
    png_structp Png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!Png) return false;
    png_infop Info = png_create_info_struct(Png);
    // Info is tested before setjmp, so a null one goes straight to the cleanup. The jump target
    // must be set before the calls below, as any of them may report an error.
    if (!Info || setjmp(png_jmpbuf(Png))) {
        png_destroy_write_struct(&Png, Info ? &Info : nullptr);
        return false;
    }
    png_set_write_fn(Png, &Sink, AppendBytes, NoFlush);
    const auto Side = [Scale](int32_t N) { return static_cast<png_uint_32>(N) * static_cast<png_uint_32>(Scale); };
    png_set_IHDR(Png, Info, Side(Surface.Width()), Side(Surface.Height()), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(Png, Info);
    for (int32_t Y = 0; Y < Surface.Height(); ++Y) {
        const uint32_t* Pixels = Surface.ScanLine(Y);
        png_byte* Out = Row.data();
        for (int32_t X = 0; X < Surface.Width(); ++X) {
            const uint32_t P = Pixels[X];
            // At Scale 2 the pixel 0x00123456 becomes 12 34 56 12 34 56 in Row, and the finished
            // row is then written twice, which makes the 2 x 2 block.
            for (int Copy = 0; Copy < Scale; ++Copy, Out += 3) {
                Out[0] = static_cast<png_byte>(P >> 16);
                Out[1] = static_cast<png_byte>(P >> 8);
                Out[2] = static_cast<png_byte>(P);
            }
        }
        for (int Copy = 0; Copy < Scale; ++Copy) png_write_row(Png, Row.data());
    }
    png_write_end(Png, nullptr);
    png_destroy_write_struct(&Png, &Info);
    return true;
}

}  // namespace

std::vector<uint8_t> EncodePng(const TBitmap& Surface, int Scale)
{
    if (Scale < MinScale || Scale > MaxScale) throw std::runtime_error("scale " + std::to_string(Scale) + " is not in 1..16");
    if (Surface.Width() <= 0 || Surface.Height() <= 0) throw std::runtime_error("a PNG needs pixels");
    std::vector<uint8_t> Bytes;
    // One output row at 3 bytes a pixel: a width of 10 at Scale 2 needs 60. WritePngRows fills it
    // without a bounds check, so this size must match its loops.
    std::vector<png_byte> Row(static_cast<size_t>(Surface.Width()) * static_cast<size_t>(Scale) * 3);
    TSink Sink{&Bytes};
    if (!WritePngRows(Surface, Scale, Sink, Row)) {
        if (Sink.OutOfMemory) throw std::bad_alloc();
        throw std::runtime_error("the PNG encoder failed");
    }
    return Bytes;
}
#endif

std::vector<uint8_t> EncodeRaw(const TBitmap& Surface)
{
    if (Surface.Width() <= 0 || Surface.Height() <= 0) return {};
    const size_t RowBytes = static_cast<size_t>(Surface.Width()) * 4;
    std::vector<uint8_t> Bytes(RowBytes * static_cast<size_t>(Surface.Height()));
    uint8_t* Out = Bytes.data();
    for (int32_t Y = 0; Y < Surface.Height(); ++Y) {
        const uint32_t* Pixels = Surface.ScanLine(Y);
        // Shifts give the low byte first on any host: 0x00123456 is stored as 56 34 12 00.
        for (int32_t X = 0; X < Surface.Width(); ++X)
            for (int B = 0; B < 4; ++B) *Out++ = static_cast<uint8_t>(Pixels[X] >> (8 * B));
    }
    return Bytes;
}

}  // namespace pendril::render
