// SPDX-License-Identifier: MIT
// The PNG writer of the project. The settings are libpng's defaults
// (compression level, filter choice, no time or text chunk): committed
// pictures and tests compare these bytes, so a change of setting changes them.
#include <png.h>

#include <csetjmp>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <new>
#include <string>
#include <vector>

#include "image_files.h"
#include "pendril/image.h"
#include "png_failure.h"

namespace pendril::image {

namespace {

struct TSink {
    std::vector<uint8_t>& Bytes;
    bool OutOfMemory = false;
};

void AppendToSink(png_structp Png, png_bytep Data, png_size_t Length)
{
    auto& Sink = *static_cast<TSink*>(png_get_io_ptr(Png));
    try {
        Sink.Bytes.insert(Sink.Bytes.end(), Data, Data + Length);
    } catch (const std::bad_alloc&) {
        Sink.OutOfMemory = true;
    }
    // Outside the handler: the jump must not leave an exception alive.
    if (Sink.OutOfMemory) png_error(Png, "out of memory");
}

void FlushNothing(png_structp) {}

// One scaled row: each pixel's RR GG BB repeated Scale times.
void FillRow(const uint32_t* Pixels, int32_t Width, int Scale, png_byte* Out)
{
    for (int32_t X = 0; X < Width; ++X) {
        const uint32_t P = Pixels[X];
        for (int I = 0; I < Scale; ++I) {
            *Out++ = static_cast<png_byte>(P >> 16);
            *Out++ = static_cast<png_byte>(P >> 8);
            *Out++ = static_cast<png_byte>(P);
        }
    }
}

// See png_failure.h for what lies between setjmp and the jump.
bool WriteRows(const TBitmap& Surface, int Scale, TSink& Sink, std::vector<png_byte>& Row, TPngFailure& Failure)
{
    png_structp Png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, &Failure, RecordPngError, IgnorePngWarning);
    if (!Png) return false;
    png_infop Info = png_create_info_struct(Png);
    if (!Info) {
        png_destroy_write_struct(&Png, nullptr);
        return false;
    }
    // setjmp alone as the condition: the forms the language allows it in.
    if (setjmp(png_jmpbuf(Png))) {
        png_destroy_write_struct(&Png, &Info);
        return false;
    }
    png_set_write_fn(Png, &Sink, AppendToSink, FlushNothing);
    // libpng's own limit of a million pixels a side would refuse large
    // surfaces scaled up; PNG itself allows 2^31 - 1.
    png_set_user_limits(Png, PNG_UINT_31_MAX, PNG_UINT_31_MAX);
    const auto ScaledWidth = static_cast<png_uint_32>(Surface.Width()) * static_cast<png_uint_32>(Scale);
    const auto ScaledHeight = static_cast<png_uint_32>(Surface.Height()) * static_cast<png_uint_32>(Scale);
    png_set_IHDR(Png, Info, ScaledWidth, ScaledHeight, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(Png, Info);
    for (int32_t Y = 0; Y < Surface.Height(); ++Y) {
        FillRow(Surface.ScanLine(Y), Surface.Width(), Scale, Row.data());
        for (int I = 0; I < Scale; ++I) png_write_row(Png, Row.data());
    }
    png_write_end(Png, nullptr);
    png_destroy_write_struct(&Png, &Info);
    return true;
}

}  // namespace

std::vector<uint8_t> EncodePng(const TBitmap& Surface, int Scale)
{
    if (Scale < MinScale || Scale > MaxScale)
        throw TImageError("PNG scale " + std::to_string(Scale) + " is outside " + std::to_string(MinScale) +
                          ".." + std::to_string(MaxScale));
    if (Surface.Width() <= 0 || Surface.Height() <= 0)
        throw TImageError("a PNG needs pixels, the surface is " + std::to_string(Surface.Width()) + " x " +
                          std::to_string(Surface.Height()));
    const uint64_t ScaledWidth = uint64_t(Surface.Width()) * uint64_t(Scale);
    const uint64_t ScaledHeight = uint64_t(Surface.Height()) * uint64_t(Scale);
    if (ScaledWidth > PNG_UINT_31_MAX || ScaledHeight > PNG_UINT_31_MAX)
        throw TImageError("a PNG side is at most 2^31 - 1 pixels, the picture is " + std::to_string(ScaledWidth) +
                          " x " + std::to_string(ScaledHeight));
    if (ScaledWidth * 3 > std::numeric_limits<size_t>::max()) throw std::bad_alloc();

    std::vector<png_byte> Row(static_cast<size_t>(ScaledWidth * 3));
    std::vector<uint8_t> Bytes;
    TSink Sink{Bytes};
    TPngFailure Failure;
    if (!WriteRows(Surface, Scale, Sink, Row, Failure)) {
        if (Sink.OutOfMemory) throw std::bad_alloc();
        throw TImageError(DescribePngFailure("cannot encode the PNG", Failure));
    }
    return Bytes;
}

void WritePng(const TBitmap& Surface, const std::filesystem::path& Path, int Scale)
{
    WriteFileBytes(Path, EncodePng(Surface, Scale));
}

}  // namespace pendril::image
