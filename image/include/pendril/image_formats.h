// SPDX-License-Identifier: MIT
// A surface in the formats of small displays and of simple image files, each
// defined to the byte. Rows are written top row first whatever the surface's
// row order, left to right; a pixel is 0x00RRGGBB and its top byte is never
// read. Part of pendril::image.
//
//   RGB565      2 bytes a pixel: (R >> 3) << 11 | (G >> 2) << 5 | (B >> 3),
//               in the byte order asked for (little-endian: low byte first).
//   grey        1 byte a pixel: GreyOf, (77 R + 150 G + 29 B + 128) >> 8.
//   1-bit       rows of (Width + 7) / 8 bytes, pixel x in bit 7 - x % 8 of
//               byte x / 8 (the most significant bit first); a bit is 1
//               (ink, black) where GreyOf(pixel) < Threshold and 0 (paper)
//               otherwise; the bits after the last pixel of a row are 0.
//   PPM (P6)    "P6\nW H\n255\n", then R G B for each pixel.
//   PGM (P5)    "P5\nW H\n255\n", then the grey bytes.
//   PBM (P4)    "P4\nW H\n", then the 1-bit rows (1 is black, as PBM says).
//   BMP         a 14-byte file header ("BM", file size, 0, offset 54) and a
//               40-byte BITMAPINFOHEADER (width, height positive: bottom row
//               first, 1 plane, 24 bits, no compression, the pixel bytes'
//               size, 2835 pixels per metre both ways, 0 colours), all
//               little-endian; then the rows bottom row first, B G R for
//               each pixel, each row padded with zero bytes to a multiple
//               of 4.
//
// A surface without pixels is refused (TImageError), as by EncodePng.
#pragma once

#include "pendril/detail/language_check.h"

#include <cstdint>
#include <filesystem>
#include <vector>

#include "pendril/bitmap.h"

namespace pendril::image {

enum class TByteOrder : uint8_t { LittleEndian, BigEndian };

// The grey level of a pixel: weights 77, 150 and 29 (they sum to 256), the
// sum rounded half up. Black gives 0, white 255.
constexpr uint8_t GreyOf(uint32_t Pixel)
{
    const uint32_t R = (Pixel >> 16) & 0xFF, G = (Pixel >> 8) & 0xFF, B = Pixel & 0xFF;
    return static_cast<uint8_t>((77 * R + 150 * G + 29 * B + 128) >> 8);
}

constexpr uint16_t Rgb565Of(uint32_t Pixel)
{
    const uint32_t R = (Pixel >> 16) & 0xFF, G = (Pixel >> 8) & 0xFF, B = Pixel & 0xFF;
    return static_cast<uint16_t>((R >> 3) << 11 | (G >> 2) << 5 | (B >> 3));
}

std::vector<uint8_t> ToRgb565(const TBitmap& Surface, TByteOrder Order);
std::vector<uint8_t> ToGrey8(const TBitmap& Surface);
std::vector<uint8_t> ToMono1(const TBitmap& Surface, int Threshold = 128);

std::vector<uint8_t> EncodePpm(const TBitmap& Surface);
std::vector<uint8_t> EncodePgm(const TBitmap& Surface);
std::vector<uint8_t> EncodePbm(const TBitmap& Surface, int Threshold = 128);
std::vector<uint8_t> EncodeBmp(const TBitmap& Surface);

// The encodings above, written to Path (created or replaced) as WritePng
// writes; TImageError names the path when the file cannot be written.
void WritePpm(const TBitmap& Surface, const std::filesystem::path& Path);
void WritePgm(const TBitmap& Surface, const std::filesystem::path& Path);
void WritePbm(const TBitmap& Surface, const std::filesystem::path& Path, int Threshold = 128);
void WriteBmp(const TBitmap& Surface, const std::filesystem::path& Path);

}  // namespace pendril::image
