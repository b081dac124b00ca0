// SPDX-License-Identifier: MIT
#include "pendril/image_formats.h"

#include <algorithm>
#include <string>

#include "image_files.h"
#include "pendril/image.h"

namespace pendril::image {

namespace {

// Turns a surface into the bytes of several pixel and file formats, built completely in memory.
// Each encoder first calls RequirePixels, so the code after it can count on at least one row and
// column. EachPixel drives the formats that give whole bytes per pixel from the top row down;
// ToMono1 and EncodeBmp walk the rows themselves, because one packs bits and the other goes bottom
// up with padding. PGM and PBM are a text header followed by the output of ToGrey8 and ToMono1.
void RequirePixels(const TBitmap& Surface, const char* Format)
{
    if (Surface.Width() <= 0 || Surface.Height() <= 0)
        throw TImageError(std::string("a surface without pixels cannot be ") + Format);
}

// Appends Per(pixel, Out) for every pixel, top row first.
template <typename TPer>
void EachPixel(const TBitmap& Surface, std::vector<uint8_t>& Out, TPer Per)
{
    for (int32_t Y = 0; Y < Surface.Height(); ++Y)
        for (const uint32_t Pixel : Surface.Row(Y)) Per(Pixel, Out);
}

std::vector<uint8_t> Header(const char* Magic, const TBitmap& Surface, bool WithMaximum)
{
    // A 4 x 2 surface with "P6" gives "P6\n4 2\n255\n". The pixel bytes start right after the last
    // newline, so nothing may be added behind it.
    const std::string Text = std::string(Magic) + "\n" + std::to_string(Surface.Width()) + " " +
                             std::to_string(Surface.Height()) + "\n" + (WithMaximum ? "255\n" : "");
    return {Text.begin(), Text.end()};
}

void Append(std::vector<uint8_t>& Out, const std::vector<uint8_t>& More) { Out.insert(Out.end(), More.begin(), More.end()); }

void Little(std::vector<uint8_t>& Out, uint32_t Value, int Bytes)
{
    // Shifting gives the low byte first on any host: 2835 is 0x0B13 and becomes 13 0B 00 00 in 4
    // bytes. Bytes must be at most 4, as a 32-bit value cannot be shifted by 32.
    for (int I = 0; I < Bytes; ++I) Out.push_back(static_cast<uint8_t>(Value >> (8 * I)));
}

}  // namespace

std::vector<uint8_t> ToRgb565(const TBitmap& Surface, TByteOrder Order)
{
    RequirePixels(Surface, "RGB565");
    std::vector<uint8_t> Out;
    Out.reserve(size_t(Surface.Width()) * size_t(Surface.Height()) * 2);
    const bool LowFirst = Order == TByteOrder::LittleEndian;
    EachPixel(Surface, Out, [&](uint32_t P, std::vector<uint8_t>& O) {
        const uint16_t V = Rgb565Of(P);
        // The cast keeps the low 8 bits. Pure red is 0xF800, so it is written 00 F8 with the low
        // byte first and F8 00 otherwise.
        O.push_back(static_cast<uint8_t>(LowFirst ? V : V >> 8));
        O.push_back(static_cast<uint8_t>(LowFirst ? V >> 8 : V));
    });
    return Out;
}

std::vector<uint8_t> ToGrey8(const TBitmap& Surface)
{
    RequirePixels(Surface, "grey");
    std::vector<uint8_t> Out;
    Out.reserve(size_t(Surface.Width()) * size_t(Surface.Height()));
    EachPixel(Surface, Out, [](uint32_t P, std::vector<uint8_t>& O) { O.push_back(GreyOf(P)); });
    return Out;
}

std::vector<uint8_t> ToMono1(const TBitmap& Surface, int Threshold)
{
    RequirePixels(Surface, "1-bit");
    const size_t RowBytes = (size_t(Surface.Width()) + 7) / 8;
    // Starting from zeros, only ink bits need setting, and the unused bits at the end of a row
    // stay 0. A width of 10 takes 2 bytes a row, 6 bits of them unused.
    std::vector<uint8_t> Out(RowBytes * size_t(Surface.Height()), 0);
    for (int32_t Y = 0; Y < Surface.Height(); ++Y) {
        const auto Row = Surface.Row(Y);
        // Pixel 9 lands in byte 1 with mask 0x40. The comparison is strict: at threshold 128 grey
        // 127 is ink and 128 is paper. A threshold of 0 or less gives no ink, one above 255 all
        // ink.
        for (size_t X = 0; X < Row.size(); ++X)
            if (GreyOf(Row[X]) < Threshold) Out[size_t(Y) * RowBytes + X / 8] |= uint8_t(0x80u >> (X % 8));
    }
    return Out;
}

std::vector<uint8_t> EncodePpm(const TBitmap& Surface)
{
    RequirePixels(Surface, "PPM");
    std::vector<uint8_t> Out = Header("P6", Surface, true);
    EachPixel(Surface, Out, [](uint32_t P, std::vector<uint8_t>& O) {
        O.insert(O.end(), {uint8_t(P >> 16), uint8_t(P >> 8), uint8_t(P)});
    });
    return Out;
}

std::vector<uint8_t> EncodePgm(const TBitmap& Surface)
{
    // ToGrey8 makes the same test, but doing it here first lets the message name PGM.
    RequirePixels(Surface, "PGM");
    std::vector<uint8_t> Out = Header("P5", Surface, true);
    Append(Out, ToGrey8(Surface));
    return Out;
}

std::vector<uint8_t> EncodePbm(const TBitmap& Surface, int Threshold)
{
    RequirePixels(Surface, "PBM");
    std::vector<uint8_t> Out = Header("P4", Surface, false);
    Append(Out, ToMono1(Surface, Threshold));
    return Out;
}

std::vector<uint8_t> EncodeBmp(const TBitmap& Surface)
{
    RequirePixels(Surface, "BMP");
    // Rounds the row up to a multiple of 4: a width of 3 has 9 bytes and takes 12, a width of 4
    // has 12 and needs no padding.
    const uint32_t RowBytes = (uint32_t(Surface.Width()) * 3 + 3) / 4 * 4;
    // Computed in 64 bits so that the limit below sees the true size; the file size field has only
    // 32 bits.
    const uint64_t PixelBytes = uint64_t(RowBytes) * uint32_t(Surface.Height());
    if (PixelBytes + 54 > UINT32_MAX) throw TImageError("a BMP file is at most 4 GiB");
    std::vector<uint8_t> Out{'B', 'M'};
    Out.reserve(size_t(PixelBytes) + 54);
    // Together with "BM" the fields up to the pixel rows must add up to 54 bytes, 14 and 40,
    // because the file size and the pixel offset are both based on that number.
    Little(Out, uint32_t(PixelBytes + 54), 4);
    Little(Out, 0, 4);
    Little(Out, 54, 4);
    Little(Out, 40, 4);
    Little(Out, uint32_t(Surface.Width()), 4);
    Little(Out, uint32_t(Surface.Height()), 4);
    Little(Out, 1, 2);
    Little(Out, 24, 2);
    Little(Out, 0, 4);
    Little(Out, uint32_t(PixelBytes), 4);
    Little(Out, 2835, 4);
    Little(Out, 2835, 4);
    Little(Out, 0, 4);
    Little(Out, 0, 4);
    // Y is signed, so the loop can end by passing below 0.
    for (int32_t Y = Surface.Height() - 1; Y >= 0; --Y) {
        const size_t Start = Out.size();
        for (const uint32_t P : Surface.Row(Y)) Out.insert(Out.end(), {uint8_t(P), uint8_t(P >> 8), uint8_t(P >> 16)});
        // Fills the row with zeros up to RowBytes, counted from its own start.
        Out.resize(Start + RowBytes, 0);
    }
    return Out;
}

// The encoder finishes before WriteFileBytes is called, here and in the writers below, so a
// refused surface leaves the file at Path untouched.
void WritePpm(const TBitmap& Surface, const std::filesystem::path& Path) { WriteFileBytes(Path, EncodePpm(Surface)); }
void WritePgm(const TBitmap& Surface, const std::filesystem::path& Path) { WriteFileBytes(Path, EncodePgm(Surface)); }
void WritePbm(const TBitmap& Surface, const std::filesystem::path& Path, int Threshold)
{
    WriteFileBytes(Path, EncodePbm(Surface, Threshold));
}
void WriteBmp(const TBitmap& Surface, const std::filesystem::path& Path) { WriteFileBytes(Path, EncodeBmp(Surface)); }

}  // namespace pendril::image
