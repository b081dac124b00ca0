// SPDX-License-Identifier: MIT
// Images in and out of a surface: PNG files and buffers through libpng, and
// the exact comparison of two surfaces that golden-image tests need. An
// optional component (target pendril::image); the drawing unit itself does
// not depend on it.
#pragma once

#include "pendril/detail/language_check.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "pendril/bitmap.h"
#include "pendril/types.h"

namespace pendril::image {

// Every failure of this component: the message names the cause (and the file,
// where there is one).
class TImageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Scale factors of EncodePng and WritePng: each pixel becomes a Scale x Scale
// block.
inline constexpr int MinScale = 1;
inline constexpr int MaxScale = 16;

// The surface as an 8-bit RGB PNG, row 0 at the top whatever the row order:
// pixel 0x00RRGGBB gives the bytes RR GG BB, its top byte is not written.
// No time or text chunks, so equal surfaces give equal bytes. Throws
// TImageError for a surface without pixels or a Scale outside
// MinScale..MaxScale, std::bad_alloc when memory runs out.
std::vector<uint8_t> EncodePng(const TBitmap& Surface, int Scale = 1);

// EncodePng, written to Path (created or replaced). Throws TImageError naming
// the path when the file cannot be written.
void WritePng(const TBitmap& Surface, const std::filesystem::path& Path, int Scale = 1);

// Reads a PNG into Into, resized to the picture's size; every pixel becomes
// 0x00RRGGBB. 8-bit RGB and RGBA are read as they are, alpha dropped; grey,
// palette, 16-bit and interlaced pictures are converted (16 bits scaled to 8,
// transparency dropped, no gamma applied). Throws TImageError for data that
// is not a PNG, ends early or fails a check of its header or pixel data (a
// damaged optional chunk is skipped, as libpng does), and for a picture wider
// or taller than 65536 pixels or larger than 2^28 pixels; Into is then
// unchanged. Memory is bounded by the data: no chunk may allocate more than
// the data's size, and pixel memory (one copy of the picture besides Into)
// is allocated only once the header shows that the data is long enough to
// hold the picture's compressed rows (at most 1032 bytes out of one, as
// deflate allows). Running out of memory is a TImageError too.
void DecodePng(std::span<const uint8_t> Bytes, TBitmap& Into);

// The largest PNG file ReadPng reads: the largest picture (2^28 pixels of
// 16-bit RGBA, 2 GiB) stored without compression, with room for the filter
// bytes and the chunk and block framing.
inline constexpr uint64_t MaxPngFileBytes = (uint64_t(1) << 31) + (uint64_t(1) << 26);

// DecodePng of the file at Path; TImageError names the path. The file's
// first eight bytes are checked before the rest is read, and no more than
// MaxPngFileBytes are read: a folder, /dev/zero or a huge file of anything
// else is refused at once.
void ReadPng(const std::filesystem::path& Path, TBitmap& Into);

// How an actual surface differs from the expected one, pixel words compared
// whole (top byte included), over the area of the larger of the two.
struct TImageDiff {
    bool SameSize = true;
    // Pixels that differ, counting those present in one surface only.
    int64_t DifferingPixels = 0;
    // The first differing pixel in image order (row 0 first, left to right)
    // within the area both surfaces share; when they agree there but differ
    // in size, the first pixel outside the smaller one.
    std::optional<TPoint> First;
    // The two pixels at First; empty where First lies outside that surface.
    std::optional<uint32_t> ExpectedPixel;
    std::optional<uint32_t> ActualPixel;

    bool Equal() const { return SameSize && DifferingPixels == 0; }
};

TImageDiff Compare(const TBitmap& Expected, const TBitmap& Actual);

// "first differing pixel (3, 4): expected 0x00FFFFFF, got 0x00000000"
// ("none" for a pixel outside its surface); empty when the surfaces are equal.
std::string DescribeFirstDifference(const TImageDiff& Diff);

// A picture of where two surfaces differ, as large as the larger of the two:
// pixels that agree show the expected surface faded toward white, differing
// pixels (those present in one surface only, too) are pure red, 0x00FF0000.
// Into may be one of the two inputs.
void DiffPicture(const TBitmap& Expected, const TBitmap& Actual, TBitmap& Into);

}  // namespace pendril::image
