// SPDX-License-Identifier: MIT
// The PNG writer: the bytes it gives, what they decode to, scaling, and what
// it refuses.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "image_test_support.h"
#include "pendril/image.h"

namespace pendril::image {
namespace {

using testing::FileBytes;
using testing::FillRandom;
using testing::PixelsOf;
using testing::Resize;

// The chunk types of a PNG in order.
std::vector<std::string> ChunkTypes(const std::vector<uint8_t>& Png)
{
    std::vector<std::string> Types;
    for (size_t At = 8; At + 8 <= Png.size();) {
        const size_t Length = size_t(Png[At]) << 24 | size_t(Png[At + 1]) << 16 | size_t(Png[At + 2]) << 8 | Png[At + 3];
        Types.emplace_back(reinterpret_cast<const char*>(&Png[At + 4]), 4);
        At += 12 + Length;
    }
    return Types;
}

// The pictures in docs/ are pendril-render's output through this writer, and
// the determinism matrix compares the renderer's PNG files with them byte for
// byte: the same pixels must give the same bytes. (The compressed bytes also
// depend on zlib: another zlib release than the one that wrote them may fail
// this test while every pixel is right.)
TEST(PngWrite, DocsPicturesComeOutByteForByte)
{
    for (const char* Name : {"tester-line", "patterns", "arrows", "polygons", "clipping", "hatch-masks"}) {
        SCOPED_TRACE(Name);
        const auto Path = std::filesystem::path(PENDRIL_SOURCE_DIR) / "docs" / (std::string(Name) + ".png");
        TBitmap Surface;
        ReadPng(Path, Surface);
        EXPECT_TRUE(EncodePng(Surface) == FileBytes(Path));
    }
}

TEST(PngWrite, DecodesToTheSurfaceWithTheTopByteCleared)
{
    const struct {
        int32_t Width, Height;
        TRowOrder Order;
    } Cases[] = {{1, 1, TRowOrder::BottomUp}, {1, 9, TRowOrder::TopDown}, {9, 1, TRowOrder::BottomUp},
                 {37, 23, TRowOrder::TopDown}, {300, 200, TRowOrder::BottomUp}};
    uint32_t Seed = 1;
    for (const auto& C : Cases) {
        SCOPED_TRACE(std::to_string(C.Width) + " x " + std::to_string(C.Height));
        TBitmap Surface(C.Order);
        Resize(Surface, C.Width, C.Height);
        FillRandom(Surface, Seed++);
        std::vector<uint32_t> Want = PixelsOf(Surface);
        for (auto& P : Want) P &= 0x00FFFFFF;

        const auto Png = EncodePng(Surface);
        EXPECT_EQ(ChunkTypes(Png).front(), "IHDR");
        EXPECT_EQ(ChunkTypes(Png).back(), "IEND");
        for (const auto& Type : ChunkTypes(Png)) EXPECT_TRUE(Type == "IHDR" || Type == "IDAT" || Type == "IEND") << Type;
        EXPECT_EQ(Png, EncodePng(Surface)) << "equal surfaces give equal bytes";

        // Into a surface of the other row order and another size.
        TBitmap Back(C.Order == TRowOrder::BottomUp ? TRowOrder::TopDown : TRowOrder::BottomUp);
        Resize(Back, 3, 50);
        DecodePng(Png, Back);
        EXPECT_EQ(Back.Width(), C.Width);
        EXPECT_EQ(Back.Height(), C.Height);
        EXPECT_EQ(PixelsOf(Back), Want);
    }
}

TEST(PngWrite, ScaleMakesEachPixelABlock)
{
    TBitmap Surface;
    Resize(Surface, 7, 5);
    FillRandom(Surface, 42);
    for (int Scale : {1, 2, 3, MaxScale}) {
        SCOPED_TRACE(Scale);
        TBitmap Back;
        DecodePng(EncodePng(Surface, Scale), Back);
        ASSERT_EQ(Back.Width(), 7 * Scale);
        ASSERT_EQ(Back.Height(), 5 * Scale);
        for (int32_t Y = 0; Y < Back.Height(); ++Y)
            for (int32_t X = 0; X < Back.Width(); ++X)
                ASSERT_EQ(Back.ScanLine(Y)[X], Surface.ScanLine(Y / Scale)[X / Scale] & 0x00FFFFFF)
                    << "at " << X << ", " << Y;
    }
}

// Scaled past libpng's default limit of a million pixels a side.
TEST(PngWrite, ScalesTheWidestSurfaces)
{
    TBitmap Surface;
    Resize(Surface, 65536, 1);
    std::fill_n(Surface.ScanLine(0), 65536, 0x00123456u);
    Surface.ScanLine(0)[65535] = 0x00FEDCBA;
    const auto Png = EncodePng(Surface, MaxScale);
    ASSERT_GT(Png.size(), 24u);
    const uint32_t Width = uint32_t(Png[16]) << 24 | uint32_t(Png[17]) << 16 | uint32_t(Png[18]) << 8 | Png[19];
    EXPECT_EQ(Width, 65536u * MaxScale);
}

TEST(PngWrite, RefusesScalesOutOfRangeAndSurfacesWithoutPixels)
{
    TBitmap Surface;
    Resize(Surface, 4, 4);
    for (int Scale : {MinScale - 1, MaxScale + 1, -1, 1000})
        EXPECT_THROW(EncodePng(Surface, Scale), TImageError) << Scale;
    for (const auto& [W, H] : {std::pair{0, 0}, {5, 0}, {0, 5}, {-3, 4}}) {
        TBitmap Empty;
        Resize(Empty, W, H);
        EXPECT_THROW(EncodePng(Empty), TImageError) << W << " x " << H;
    }
}

TEST(PngWrite, WritesFilesAndNamesThePathItCannotWrite)
{
    testing::TScratchDir Dir;
    TBitmap Surface;
    Resize(Surface, 12, 8);
    FillRandom(Surface, 7);
    WritePng(Surface, Dir / "out.png", 3);
    EXPECT_EQ(FileBytes(Dir / "out.png"), EncodePng(Surface, 3));

    const auto Missing = Dir / "no-such-folder/out.png";
    try {
        WritePng(Surface, Missing);
        ADD_FAILURE() << "no error for a missing folder";
    } catch (const TImageError& Error) {
        EXPECT_NE(std::string(Error.what()).find(Missing), std::string::npos) << Error.what();
    }
    EXPECT_THROW(WritePng(Surface, Dir / "out.png", 0), TImageError);
    EXPECT_EQ(FileBytes(Dir / "out.png"), EncodePng(Surface, 3)) << "a refused picture leaves the file alone";
}

}  // namespace
}  // namespace pendril::image
