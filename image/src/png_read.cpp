// SPDX-License-Identifier: MIT
// PNG in: every format libpng reads becomes 8-bit RGB rows, then pixels.
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "image_files.h"
#include "pendril/image.h"
#include "png_failure.h"
#include "surface_rows.h"

namespace pendril::image {

namespace {

// The largest picture read: each side at most 65536, at most 2^28 pixels.
constexpr png_uint_32 MaxSide = 65536;
// The side limit alone would admit 2^32 pixels. With this one the RGB buffer in DecodePng stays
// within 3 * 2^28 bytes.
constexpr uint64_t MaxPixels = uint64_t(1) << 28;

// The caller's bytes and the read position; At never passes the end, so the subtraction in
// ReadFromSource cannot wrap.
struct TSource {
    std::span<const uint8_t> Bytes;
    size_t At = 0;
};

void ReadFromSource(png_structp Png, png_bytep Data, png_size_t Length)
{
    auto& Source = *static_cast<TSource*>(png_get_io_ptr(Png));
    // Compared with what is left, because At + Length could overflow. png_error does not return,
    // so the copy runs only when all of Length is there.
    if (Length > Source.Bytes.size() - Source.At) png_error(Png, "the data ends early");
    std::copy_n(Source.Bytes.begin() + static_cast<std::ptrdiff_t>(Source.At), Length, Data);
    Source.At += Length;
}

// Owns libpng's read structures; the setjmp functions below only use them.
struct TReader {
    // libpng holds pointers to Failure and Source, so a reader must not move while Png exists.
    TPngFailure Failure;
    TSource Source;
    png_structp Png = nullptr;
    png_infop Info = nullptr;

    ~TReader() { png_destroy_read_struct(&Png, Info ? &Info : nullptr, nullptr); }
};

// Reads the header and sets the transforms to 8-bit RGB; false on a libpng
// error or a picture too large. See png_failure.h for the jump.
bool ReadHeader(TReader& R, png_uint_32& Width, png_uint_32& Height)
{
    // An error in any libpng call below comes back here as a nonzero result. Width and Height are
    // to be used only after true.
    if (setjmp(png_jmpbuf(R.Png))) return false;
    png_set_read_fn(R.Png, &R.Source, ReadFromSource);
    png_read_info(R.Png, R.Info);
    Width = png_get_image_width(R.Png, R.Info);
    Height = png_get_image_height(R.Png, R.Info);
    // The product is taken in 64 bits, since 65536 * 65536 would wrap to 0 in 32. 65536 x 4096 is
    // just accepted. The check comes before any pixel buffer is allocated.
    if (Width > MaxSide || Height > MaxSide || uint64_t(Width) * Height > MaxPixels)
        png_error(R.Png, "the picture is larger than 65536 x 65536 or 2^28 pixels");
    const png_byte ColorType = png_get_color_type(R.Png, R.Info);
    if (ColorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(R.Png);
    if (ColorType == PNG_COLOR_TYPE_GRAY || ColorType == PNG_COLOR_TYPE_GRAY_ALPHA) {
        png_set_expand_gray_1_2_4_to_8(R.Png);
        png_set_gray_to_rgb(R.Png);
    }
    // Scaling rounds: 0x00FF becomes 1, where dropping the low byte would give 0.
    png_set_scale_16(R.Png);
    png_set_strip_alpha(R.Png);
    png_set_interlace_handling(R.Png);
    // Must follow all the transforms: from here on the getters describe the converted rows, which
    // is what the next check needs.
    png_read_update_info(R.Png, R.Info);
    if (png_get_channels(R.Png, R.Info) != 3 || png_get_bit_depth(R.Png, R.Info) != 8 ||
        png_get_rowbytes(R.Png, R.Info) != size_t(Width) * 3)
        png_error(R.Png, "the picture cannot be converted to 8-bit RGB");
    return true;
}

bool ReadImage(TReader& R, png_bytepp Rows)
{
    if (setjmp(png_jmpbuf(R.Png))) return false;
    png_read_image(R.Png, Rows);
    // Reads on to the end of the PNG, so data cut off after the last pixel row is refused too.
    png_read_end(R.Png, nullptr);
    return true;
}

[[noreturn]] void Refuse(const TReader& R)
{
    throw TImageError(DescribePngFailure("not a readable PNG", R.Failure));
}

}  // namespace

void DecodePng(std::span<const uint8_t> Bytes, TBitmap& Into)
{
    static constexpr size_t SignatureSize = 8;
    // The size is tested first because png_sig_cmp reads all eight bytes. The read position stays
    // at 0, as libpng reads the signature again itself.
    if (Bytes.size() < SignatureSize || png_sig_cmp(Bytes.data(), 0, SignatureSize) != 0)
        throw TImageError("not a PNG: the data does not start with the PNG signature");

    TReader R;
    R.Source.Bytes = Bytes;
    R.Png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &R.Failure, RecordPngError, IgnorePngWarning);
    if (R.Png) R.Info = png_create_info_struct(R.Png);
    // Info stays null when Png could not be created, so one test covers both.
    if (!R.Info) throw std::bad_alloc();

    png_uint_32 Width = 0, Height = 0;
    if (!ReadHeader(R, Width, Height)) Refuse(R);
    const size_t RowBytes = size_t(Width) * 3;
    // Both vectors live in this frame and not in ReadImage, where the jump would cross their
    // destructors.
    std::vector<png_byte> Rgb(RowBytes * Height);
    std::vector<png_bytep> RowPointers(Height);
    for (png_uint_32 Y = 0; Y < Height; ++Y) RowPointers[Y] = Rgb.data() + Y * RowBytes;
    if (!ReadImage(R, RowPointers.data())) Refuse(R);

    TRows Rows{static_cast<int32_t>(Width), static_cast<int32_t>(Height), std::vector<uint32_t>(size_t(Width) * Height)};
    // Bytes 12 34 56 (hex) become 0x00123456.
    for (size_t I = 0; I < Rows.Pixels.size(); ++I)
        Rows.Pixels[I] = uint32_t(Rgb[3 * I]) << 16 | uint32_t(Rgb[3 * I + 1]) << 8 | Rgb[3 * I + 2];
    // Every refusal lies before this first change to Into.
    StoreInto(Rows, Into);
}

void ReadPng(const std::filesystem::path& Path, TBitmap& Into)
{
    // Outside the try block, since these errors already name the path.
    const std::vector<uint8_t> Bytes = ReadFileBytes(Path);
    try {
        DecodePng(Bytes, Into);
    } catch (const TImageError& Error) {
        throw TImageError("\"" + Path.string() + "\": " + Error.what());
    }
}

}  // namespace pendril::image
