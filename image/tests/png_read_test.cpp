// SPDX-License-Identifier: MIT
// The PNG reader: every format PNG allows, converted to 8-bit RGB, and the
// damaged or oversized files it refuses without touching the surface.
#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "image_test_support.h"
#include "pendril/image.h"

namespace pendril::image {
namespace {

using testing::FillRandom;
using testing::PixelsOf;
using testing::Resize;

// A PNG of any format, written by libpng from rows of raw samples.
struct TFormat {
    int ColorType;
    int BitDepth;
    int Interlace = PNG_INTERLACE_NONE;
};

// libpng calls this for each piece of output it has ready. The io pointer is the one given to
// png_set_write_fn, so MakePng's vector has to outlive the writing.
void AppendBytes(png_structp Png, png_bytep Data, png_size_t Length)
{
    auto* Out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(Png));
    Out->insert(Out->end(), Data, Data + Length);
}

// The image height is the number of rows, and libpng reads as many bytes from a row as Width and
// the format call for without knowing its length, so the rows must be packed to match. Palette and
// Alphas are written only when not empty.
std::vector<uint8_t> MakePng(const TFormat& Format, png_uint_32 Width, std::vector<std::vector<png_byte>>& Rows,
                             const std::vector<png_color>& Palette = {}, const std::vector<png_byte>& Alphas = {})
{
    std::vector<uint8_t> Out;
    png_structp Png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop Info = png_create_info_struct(Png);
    // With no error handler given, libpng reports an error by jumping back to here. Aborting ends
    // the test program instead of returning a half-written PNG.
    if (setjmp(png_jmpbuf(Png))) std::abort();
    png_set_write_fn(Png, &Out, AppendBytes, nullptr);
    png_set_IHDR(Png, Info, Width, static_cast<png_uint_32>(Rows.size()), Format.BitDepth, Format.ColorType,
                 Format.Interlace, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // The palette and its alphas must be set before png_write_info, which writes the chunks that
    // precede the pixels.
    if (!Palette.empty()) png_set_PLTE(Png, Info, Palette.data(), static_cast<int>(Palette.size()));
    if (!Alphas.empty()) png_set_tRNS(Png, Info, Alphas.data(), static_cast<int>(Alphas.size()), nullptr);
    std::vector<png_bytep> Pointers;
    for (auto& Row : Rows) Pointers.push_back(Row.data());
    png_write_info(Png, Info);
    // Takes whole rows even for Adam7 and makes the seven passes itself, so interlaced formats
    // need no other row layout.
    png_write_image(Png, Pointers.data());
    png_write_end(Png, nullptr);
    png_destroy_write_struct(&Png, &Info);
    return Out;
}

// Packs samples of BitDepth bits (1 to 16) into a row, most significant first.
std::vector<png_byte> PackRow(const std::vector<unsigned>& Samples, int BitDepth)
{
    // Rounded up to whole bytes: 13 samples of 2 bits are 26 bits, so 4 bytes. The row starts as
    // zeros, which the OR below relies on, and unused low bits of the last byte stay 0.
    std::vector<png_byte> Row((Samples.size() * size_t(BitDepth) + 7) / 8);
    size_t Bit = 0;
    for (unsigned S : Samples) {
        if (BitDepth == 16) {
            Row[Bit / 8] = png_byte(S >> 8);
            Row[Bit / 8 + 1] = png_byte(S);
        } else {
            // Depths 1, 2, 4 and 8 divide 8, so no sample straddles two bytes. At depth 2 the
            // third sample has Bit 4 and is shifted by 8 - 2 - 4 = 2, into bits 3 and 2.
            Row[Bit / 8] = png_byte(Row[Bit / 8] | S << (8 - BitDepth - Bit % 8));
        }
        Bit += size_t(BitDepth);
    }
    return Row;
}

// One pixel's samples at a bit depth, and the 8-bit value each should read as.
struct TSample {
    unsigned Raw;
    uint8_t Eight;
};

// Takes one step of State per sample, so a fixed seed gives the same picture on every run.
TSample RandomSample(uint32_t& State, int BitDepth)
{
    const uint32_t R = testing::NextRandom(State);
    if (BitDepth == 16) {
        // Within 100 of a multiple of 257, so that scaling to 8 bits has one answer.
        const unsigned Eight = R % 256;
        // Eight 200 gives 51400 and at most 100 either way, which rounds back to 200 when divided
        // by 257. Merely dropping the low byte would turn 51500 into 201.
        const int Offset = int((R >> 8) % 201) - 100;
        // Near the ends the offset could leave 16 bits: Eight 0 with -100 becomes 0 and Eight 255
        // with +100 becomes 65535, which still read as 0 and 255.
        const int Raw = std::clamp(int(Eight) * 257 + Offset, 0, 65535);
        return {unsigned(Raw), uint8_t(Eight)};
    }
    const unsigned Max = (1u << BitDepth) - 1;
    const unsigned Raw = R % (Max + 1);
    // Max is 1, 3, 15 or 255, each a divisor of 255, so the division is exact: 2 of 3 reads as
    // 170.
    return {Raw, uint8_t(Raw * 255 / Max)};
}

TEST(PngRead, EveryFormatBecomesRgbWithAlphaDropped)
{
    const TFormat Formats[] = {
        {PNG_COLOR_TYPE_RGB, 8},        {PNG_COLOR_TYPE_RGB, 16},
        {PNG_COLOR_TYPE_RGB_ALPHA, 8},  {PNG_COLOR_TYPE_RGB_ALPHA, 16},
        {PNG_COLOR_TYPE_GRAY, 1},       {PNG_COLOR_TYPE_GRAY, 2},
        {PNG_COLOR_TYPE_GRAY, 4},       {PNG_COLOR_TYPE_GRAY, 8},
        {PNG_COLOR_TYPE_GRAY, 16},      {PNG_COLOR_TYPE_GRAY_ALPHA, 8},
        {PNG_COLOR_TYPE_GRAY_ALPHA, 16}, {PNG_COLOR_TYPE_RGB, 8, PNG_INTERLACE_ADAM7},
        {PNG_COLOR_TYPE_GRAY, 2, PNG_INTERLACE_ADAM7},
    };
    const png_uint_32 Width = 13, Height = 11;  // not a multiple of the interlace's 8
    uint32_t State = 5;
    for (const auto& F : Formats) {
        SCOPED_TRACE("colour type " + std::to_string(F.ColorType) + ", " + std::to_string(F.BitDepth) +
                     " bits, interlace " + std::to_string(F.Interlace));
        const bool Gray = !(F.ColorType & PNG_COLOR_MASK_COLOR);
        const bool Alpha = F.ColorType & PNG_COLOR_MASK_ALPHA;
        std::vector<std::vector<png_byte>> Rows;
        std::vector<uint32_t> Want;
        for (png_uint_32 Y = 0; Y < Height; ++Y) {
            std::vector<unsigned> Samples;
            for (png_uint_32 X = 0; X < Width; ++X) {
                uint32_t Pixel = 0;
                for (int C = 0; C < (Gray ? 1 : 3); ++C) {
                    const TSample S = RandomSample(State, F.BitDepth);
                    Samples.push_back(S.Raw);
                    // Grey repeats its one sample in the three colour bytes, 0xAA becoming
                    // 0xAAAAAA. Otherwise red comes first and is shifted up to the top of the
                    // three.
                    Pixel = Gray ? uint32_t(S.Eight) * 0x010101 : Pixel << 8 | S.Eight;
                }
                // Random alpha goes into the file but not into Want, so a reader that blended or
                // premultiplied by it would fail.
                if (Alpha) Samples.push_back(RandomSample(State, F.BitDepth).Raw);
                Want.push_back(Pixel);
            }
            Rows.push_back(PackRow(Samples, F.BitDepth));
        }
        TBitmap Surface;
        DecodePng(MakePng(F, Width, Rows), Surface);
        EXPECT_EQ(Surface.Width(), int32_t(Width));
        EXPECT_EQ(Surface.Height(), int32_t(Height));
        EXPECT_EQ(PixelsOf(Surface), Want);
    }
}

TEST(PngRead, PaletteColoursAreLookedUpAndTransparencyDropped)
{
    const std::vector<png_color> Palette = {{0x10, 0x20, 0x30}, {0xFF, 0x00, 0x80}, {0x00, 0xFF, 0x01}, {1, 2, 3}};
    // Four palette entries need at least 2 bits for an index, so depth 1 is left out.
    for (int BitDepth : {2, 4, 8}) {
        SCOPED_TRACE(BitDepth);
        std::vector<std::vector<png_byte>> Rows;
        std::vector<uint32_t> Want;
        for (unsigned Y = 0; Y < 3; ++Y) {
            std::vector<unsigned> Indices;
            for (unsigned X = 0; X < 5; ++X) {
                // Row 0 uses the indices 0 1 2 3 0 and row 1 uses 2 3 0 1 2, so each entry is
                // looked up in more than one column.
                const unsigned I = (X + 2 * Y) % 4;
                Indices.push_back(I);
                Want.push_back(uint32_t(Palette[I].red) << 16 | uint32_t(Palette[I].green) << 8 | Palette[I].blue);
            }
            Rows.push_back(PackRow(Indices, BitDepth));
        }
        TBitmap Surface;
        // The two alphas belong to the first two entries, one fully transparent and one about
        // half; entries without an alpha are opaque. Want holds the plain palette colours all the
        // same.
        DecodePng(MakePng({PNG_COLOR_TYPE_PALETTE, BitDepth}, 5, Rows, Palette, {0x00, 0x80}), Surface);
        EXPECT_EQ(PixelsOf(Surface), Want);
    }
}

// Big-endian word at At.
void PutWord(std::vector<uint8_t>& Png, size_t At, uint32_t V)
{
    for (int I = 0; I < 4; ++I) Png[At + size_t(I)] = uint8_t(V >> (24 - 8 * I));
}

// A valid PNG whose header claims another size, its CRC made right again.
std::vector<uint8_t> WithClaimedSize(std::vector<uint8_t> Png, uint32_t Width, uint32_t Height)
{
    PutWord(Png, 16, Width);
    PutWord(Png, 20, Height);
    // After the 8-byte signature and a 4-byte length, the chunk type starts at 12, width at 16,
    // height at 20 and the CRC at 29. The CRC covers the type and 13 data bytes, 17 in all, so it
    // must be computed after both words are changed. With it right, the claimed size is what the
    // reader has to refuse.
    PutWord(Png, 29, uint32_t(crc32(0, &Png[12], 17)));
    return Png;
}

TEST(PngRead, RefusesDamagedAndOversizedDataAndLeavesTheSurfaceAlone)
{
    TBitmap Source;
    Resize(Source, 40, 30);
    FillRandom(Source, 11);
    const std::vector<uint8_t> Good = EncodePng(Source);
    const auto Cut = [&](size_t Size) { return std::vector<uint8_t>(Good.begin(), Good.begin() + long(Size)); };
    const auto Flip = [&](size_t At) {
        auto Bad = Good;
        Bad[At] ^= 0x20;
        return Bad;
    };
    // The end chunk is 12 bytes long, so cutting 12 loses just that chunk, and byte 30 lies within
    // the header CRC at 29 to 32. The oversized cases break one limit each: a side of 65537 with
    // few pixels, then two allowed sides whose product is past 2^28.
    const struct {
        const char* What;
        std::vector<uint8_t> Bytes;
    } Cases[] = {
        {"nothing", {}},
        {"half a signature", Cut(4)},
        {"not a PNG", std::vector<uint8_t>(100, 'x')},
        {"the signature alone", Cut(8)},
        {"cut inside the header", Cut(20)},
        {"cut inside the pixel data", Cut(Good.size() / 2)},
        {"cut before the end chunk", Cut(Good.size() - 12)},
        {"a damaged header CRC", Flip(30)},
        {"damaged pixel data", Flip(Good.size() / 2)},
        {"a side of 65537", WithClaimedSize(Good, 65537, 1)},
        {"2^28 + 1 pixels", WithClaimedSize(Good, 16385, 16384)},
        {"width 0", WithClaimedSize(Good, 0, 30)},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.What);
        // A small surface with known pixels and the other row order stands in for whatever the
        // caller had, so a decoder that resized or wrote before failing would show.
        TBitmap Into(TRowOrder::TopDown);
        Resize(Into, 3, 2);
        FillRandom(Into, 3);
        const auto Before = PixelsOf(Into);
        EXPECT_THROW(DecodePng(C.Bytes, Into), TImageError);
        // PixelsOf returns a flat list that does not tell 3 x 2 from 2 x 3, so the width is
        // compared as well.
        EXPECT_EQ(Into.Width(), 3);
        EXPECT_EQ(PixelsOf(Into), Before);
    }
    // Decoding the intact bytes shows that the refusals above come from the damage and not from
    // the source picture; 40 x 30 gives the 1200.
    TBitmap Into;
    DecodePng(Good, Into);
    EXPECT_EQ(PixelsOf(Into).size(), 1200u) << "the undamaged data is read";
}

TEST(PngRead, FileErrorsNameThePath)
{
    testing::TScratchDir Dir;
    const auto Missing = Dir / "missing.png";
    const auto NotPng = Dir / "text.png";
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // ReadPng opens it.
    std::ofstream(NotPng) << "hello";
    for (const auto& Path : {Missing, NotPng}) {
        TBitmap Into;
        try {
            ReadPng(Path, Into);
            // Records the failure without throwing, so the loop still tries the other path.
            ADD_FAILURE() << "no error for " << Path;
        } catch (const TImageError& Error) {
            EXPECT_NE(std::string(Error.what()).find(Path), std::string::npos) << Error.what();
        }
    }
}

}  // namespace
}  // namespace pendril::image
