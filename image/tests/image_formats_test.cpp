// SPDX-License-Identifier: MIT
// The display and file formats, byte for byte on a fixture whose every pixel
// tells (primaries, white, black, a mid grey with a top byte set), the 1-bit
// threshold at its edge, row padding, and the files as the encoders' bytes.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

#include "pendril/image.h"
#include "pendril/image_formats.h"
#include "scratch_dir.h"

namespace pendril::image {
namespace {

using TBytes = std::vector<uint8_t>;

// Row 0: red, green, blue; row 1: white, black, grey 0x80 with top byte 0xAB.
TBitmap Fixture(TRowOrder Order)
{
    TBitmap S(Order);
    S.SetWidth(3);
    S.SetHeight(2);
    const uint32_t Pixels[2][3] = {{0x00FF0000, 0x0000FF00, 0x000000FF}, {0x00FFFFFF, 0x00000000, 0xAB808080}};
    for (int32_t Y = 0; Y < 2; ++Y)
        for (int32_t X = 0; X < 3; ++X) S.Row(Y)[size_t(X)] = Pixels[Y][X];
    return S;
}

TBytes Text(const char* T) { return TBytes(T, T + std::char_traits<char>::length(T)); }

TBytes Join(TBytes A, const TBytes& B)
{
    A.insert(A.end(), B.begin(), B.end());
    return A;
}

TEST(ImageFormats, EveryFormatByteForByteInBothRowOrders)
{
    const TBytes Bmp = {
        'B', 'M', 78, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,                   // file header
        40, 0, 0, 0, 3, 0, 0, 0, 2, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0, 0,     // info header
        24, 0, 0, 0, 0x13, 0x0B, 0, 0, 0x13, 0x0B, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        0xFF, 0xFF, 0xFF, 0, 0, 0, 0x80, 0x80, 0x80, 0, 0, 0,             // bottom row, padded to 12
        0, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0, 0, 0, 0, 0,                      // top row, B G R
    };
    for (const TRowOrder Order : {TRowOrder::BottomUp, TRowOrder::TopDown}) {
        const TBitmap S = Fixture(Order);
        EXPECT_EQ(ToRgb565(S, TByteOrder::LittleEndian),
                  (TBytes{0x00, 0xF8, 0xE0, 0x07, 0x1F, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0x10, 0x84}));
        EXPECT_EQ(ToRgb565(S, TByteOrder::BigEndian),
                  (TBytes{0xF8, 0x00, 0x07, 0xE0, 0x00, 0x1F, 0xFF, 0xFF, 0x00, 0x00, 0x84, 0x10}));
        EXPECT_EQ(ToGrey8(S), (TBytes{77, 149, 29, 255, 0, 128}));
        EXPECT_EQ(ToMono1(S), (TBytes{0xA0, 0x40}));  // ink where grey < 128: red, blue; black
        EXPECT_EQ(EncodePpm(S), Join(Text("P6\n3 2\n255\n"), {0xFF, 0, 0, 0, 0xFF, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF,
                                                              0, 0, 0, 0x80, 0x80, 0x80}));
        EXPECT_EQ(EncodePgm(S), Join(Text("P5\n3 2\n255\n"), {77, 149, 29, 255, 0, 128}));
        EXPECT_EQ(EncodePbm(S), Join(Text("P4\n3 2\n"), {0xA0, 0x40}));
        EXPECT_EQ(EncodeBmp(S), Bmp);
    }
}

TEST(ImageFormats, OneBitThresholdAndRowPadding)
{
    TBitmap S;
    S.SetWidth(9);
    S.SetHeight(2);
    for (int32_t X = 0; X < 9; ++X) {
        S.Row(0)[size_t(X)] = 0x00010101 * uint32_t(X * 16);  // grey 0, 16, ..., 128
        S.Row(1)[size_t(X)] = X == 8 ? 0 : 0x00FFFFFF;
    }
    const struct { int Threshold; TBytes Bits; } Cases[] = {
        {0, {0x00, 0x00, 0x00, 0x00}},      // nothing is darker than 0
        {1, {0x80, 0x00, 0x00, 0x80}},      // only grey 0: the first pixel, and the black ninth below
        {128, {0xFF, 0x00, 0x00, 0x80}},    // 0 .. 112; grey 128 is paper
        {129, {0xFF, 0x80, 0x00, 0x80}},
        {256, {0xFF, 0x80, 0xFF, 0x80}},    // everything, white included
    };
    for (const auto& C : Cases) EXPECT_EQ(ToMono1(S, C.Threshold), C.Bits) << C.Threshold;
}

TEST(ImageFormats, GreyAndRgb565Rules)
{
    const struct { uint32_t Pixel; uint8_t Grey; uint16_t Rgb565; } Cases[] = {
        {0x00000000, 0, 0x0000}, {0x00FFFFFF, 255, 0xFFFF}, {0xFFFFFFFF, 255, 0xFFFF},
        {0x00070307, 5, 0x0000}, {0x00080408, 6, 0x0821}, {0x00123456, 46, 0x11AA},
    };
    for (const auto& C : Cases) {
        EXPECT_EQ(GreyOf(C.Pixel), C.Grey) << std::hex << C.Pixel;
        EXPECT_EQ(Rgb565Of(C.Pixel), C.Rgb565) << std::hex << C.Pixel;
    }
}

TEST(ImageFormats, FilesHoldTheEncodingsAndSurfacesWithoutPixelsAreRefused)
{
    pendril::testing::TScratchDir Dir;
    const TBitmap S = Fixture(TRowOrder::BottomUp);
    const auto Read = [](const std::string& Path) {
        std::ifstream In(Path, std::ios::binary);
        return TBytes(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
    };
    WritePpm(S, Dir / "a.ppm");
    WritePgm(S, Dir / "a.pgm");
    WritePbm(S, Dir / "a.pbm", 200);
    WriteBmp(S, Dir / "a.bmp");
    EXPECT_EQ(Read(Dir / "a.ppm"), EncodePpm(S));
    EXPECT_EQ(Read(Dir / "a.pgm"), EncodePgm(S));
    EXPECT_EQ(Read(Dir / "a.pbm"), EncodePbm(S, 200));
    EXPECT_EQ(Read(Dir / "a.bmp"), EncodeBmp(S));
    EXPECT_THROW(WritePpm(S, Dir / "no-such-folder/a.ppm"), TImageError);
    const TBitmap Empty(TRowOrder::BottomUp);
    EXPECT_THROW(EncodePpm(Empty), TImageError);
    EXPECT_THROW(EncodeBmp(Empty), TImageError);
    EXPECT_THROW(ToMono1(Empty), TImageError);
}

}  // namespace
}  // namespace pendril::image
