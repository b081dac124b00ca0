// SPDX-License-Identifier: MIT
// PNG in: every format libpng reads becomes 8-bit RGB rows, then pixels.
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "image_files.h"
#include "pendril/image.h"
#include "pendril_files/shown_bytes.h"
#include "png_failure.h"
#include "surface_rows.h"

namespace pendril::image {

namespace {

// The largest picture read: each side at most 65536, at most 2^28 pixels.
constexpr png_uint_32 MaxSide = 65536;
// The side limit alone would admit 2^32 pixels. With this one the RGB buffer in DecodePng stays
// within 3 * 2^28 bytes.
constexpr uint64_t MaxPixels = uint64_t(1) << 28;

// Deflate turns one byte into at most 1032 (258-byte matches in two bits);
// compressed data shorter than its rows over this cannot hold them.
constexpr uint64_t MaxInflation = 1032;

constexpr size_t SignatureSize = 8;

// libpng allocates a chunk's whole length before it reads the chunk (and
// does not hold every chunk to png_set_chunk_malloc_max). A chunk that
// claims more bytes than follow it would fail once read anyway; refused
// first, it costs nothing. Chunks after IEND are never read.
bool ChunksFitTheData(std::span<const uint8_t> Bytes)
{
    size_t At = SignatureSize;
    while (Bytes.size() - At >= 8) {
        const uint32_t Length = uint32_t(Bytes[At]) << 24 | uint32_t(Bytes[At + 1]) << 16 |
                                uint32_t(Bytes[At + 2]) << 8 | Bytes[At + 3];
        if (std::equal(Bytes.begin() + At + 4, Bytes.begin() + At + 8, "IEND")) return true;
        if (Length > Bytes.size() - At - 8 || Bytes.size() - At - 8 - Length < 4) return false;
        At += size_t(12) + Length;
    }
    return true;
}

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
    if (setjmp(png_jmpbuf(R.Png))) return false;
    png_set_read_fn(R.Png, &R.Source, ReadFromSource);
    // No chunk may make libpng allocate more than the data could hold.
    png_set_chunk_malloc_max(R.Png, R.Source.Bytes.size());
    png_set_user_limits(R.Png, MaxSide, MaxSide);
    png_read_info(R.Png, R.Info);
    Width = png_get_image_width(R.Png, R.Info);
    Height = png_get_image_height(R.Png, R.Info);
    if (Width > MaxSide || Height > MaxSide || uint64_t(Width) * Height > MaxPixels)
        png_error(R.Png, "the picture is larger than 65536 x 65536 or 2^28 pixels");
    // The stored rows (a filter byte each), before any pixel memory: a short
    // file that claims a large picture is refused here.
    const uint64_t StoredBytes = uint64_t(Height) * (png_get_rowbytes(R.Png, R.Info) + 1);
    if (uint64_t(R.Source.Bytes.size()) * MaxInflation < StoredBytes)
        png_error(R.Png, "the data is too short for a picture of that size");
    const png_byte ColorType = png_get_color_type(R.Png, R.Info);
    if (ColorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(R.Png);
    if (ColorType == PNG_COLOR_TYPE_GRAY || ColorType == PNG_COLOR_TYPE_GRAY_ALPHA) {
        png_set_expand_gray_1_2_4_to_8(R.Png);
        png_set_gray_to_rgb(R.Png);
    }
    png_set_scale_16(R.Png);
    png_set_strip_alpha(R.Png);
    // A fourth byte after R, G, B: each pixel lands in its own 32-bit word.
    png_set_filler(R.Png, 0, PNG_FILLER_AFTER);
    png_set_interlace_handling(R.Png);
    png_read_update_info(R.Png, R.Info);
    if (png_get_channels(R.Png, R.Info) != 4 || png_get_bit_depth(R.Png, R.Info) != 8 ||
        png_get_rowbytes(R.Png, R.Info) != size_t(Width) * 4)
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
    if (Bytes.size() < SignatureSize || png_sig_cmp(Bytes.data(), 0, SignatureSize) != 0)
        throw TImageError("not a PNG: the data does not start with the PNG signature");
    if (!ChunksFitTheData(Bytes)) throw TImageError("not a readable PNG: a chunk is longer than the data");

    TReader R;
    R.Source.Bytes = Bytes;
    R.Png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &R.Failure, RecordPngError, IgnorePngWarning);
    if (R.Png) R.Info = png_create_info_struct(R.Png);
    if (!R.Info) throw TImageError("out of memory for the PNG reader");

    png_uint_32 Width = 0, Height = 0;
    if (!ReadHeader(R, Width, Height)) Refuse(R);
    // The picture itself is the only large allocation: libpng writes each
    // row's R, G, B, filler bytes straight into its words.
    TRows Rows{static_cast<int32_t>(Width), static_cast<int32_t>(Height), {}};
    std::vector<png_bytep> RowPointers;
    try {
        Rows.Pixels.resize(size_t(Width) * Height);
        RowPointers.resize(Height);
    } catch (const std::bad_alloc&) {
        throw TImageError("out of memory for a picture of " + std::to_string(Width) + " x " + std::to_string(Height) +
                          " pixels");
    }
    for (png_uint_32 Y = 0; Y < Height; ++Y)
        RowPointers[Y] = reinterpret_cast<png_bytep>(Rows.Pixels.data() + size_t(Y) * Width);
    if (!ReadImage(R, RowPointers.data())) Refuse(R);

    for (uint32_t& Word : Rows.Pixels) {
        uint8_t Rgbx[4];
        std::memcpy(Rgbx, &Word, 4);
        Word = uint32_t(Rgbx[0]) << 16 | uint32_t(Rgbx[1]) << 8 | Rgbx[2];
    }
    try {
        StoreInto(Rows, Into);
    } catch (const std::bad_alloc&) {
        throw TImageError("out of memory for a surface of " + std::to_string(Width) + " x " + std::to_string(Height) +
                          " pixels");
    }
}

void ReadPng(const std::filesystem::path& Path, TBitmap& Into)
{
    static constexpr uint8_t Signature[SignatureSize] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    const std::vector<uint8_t> Bytes = ReadFileBytes(Path, Signature, MaxPngFileBytes);
    try {
        DecodePng(Bytes, Into);
    } catch (const TImageError& Error) {
        throw TImageError(files::ShowBytes(Path.string(), true) + ": " + Error.what());
    }
}

}  // namespace pendril::image
