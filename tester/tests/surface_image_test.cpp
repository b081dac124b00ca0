// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "SurfaceImage.h"

namespace {

using pendril::TBitmap;
using pendril::TRowOrder;

// Random bitmaps are turned into QImages and back, and their pixels are compared through ScanLine,
// so a mix-up of rows, columns or channels shows as a mismatch. Both row orders are tried because
// the same picture must come out of either. The remaining cases are a bitmap without a height and
// single colour conversions.
TEST(SurfaceImage, CopiesEveryPixelInImageOrderWhateverTheRowOrder)
{
    for (const TRowOrder Order : {TRowOrder::BottomUp, TRowOrder::TopDown}) {
        // Seeding inside the loop gives both row orders the same pixel values.
        std::mt19937 Random(1234);
        TBitmap Bitmap(Order);
        Bitmap.SetWidth(37);
        Bitmap.SetHeight(23);
        // Top bytes set too: the copy must drop them and stay opaque.
        for (int32_t Y = 0; Y < Bitmap.Height(); ++Y)
            for (int32_t X = 0; X < Bitmap.Width(); ++X) Bitmap.ScanLine(Y)[X] = Random();

        const QImage Image = tester::SurfaceToImage(Bitmap);
        ASSERT_EQ(Image.size(), QSize(37, 23));
        for (int32_t Y = 0; Y < Bitmap.Height(); ++Y)
            for (int32_t X = 0; X < Bitmap.Width(); ++X)
                ASSERT_EQ(Image.pixel(X, Y), 0xFF000000u | (Bitmap.ScanLine(Y)[X] & 0x00FFFFFFu))
                    << "row order " << int(Order) << " at " << X << ", " << Y;
    }
}

TEST(SurfaceImage, ImagesComeBackAsTheSurfaceTheyShow)
{
    std::mt19937 Random(99);
    TBitmap Bitmap;
    Bitmap.SetWidth(19);
    Bitmap.SetHeight(11);
    // The top byte is cleared because the round trip is compared as whole 32-bit values.
    for (int32_t Y = 0; Y < Bitmap.Height(); ++Y)
        for (int32_t X = 0; X < Bitmap.Width(); ++X) Bitmap.ScanLine(Y)[X] = Random() & 0x00FFFFFFu;
    const QImage Image = tester::SurfaceToImage(Bitmap);
    for (const QImage& Shown : {Image, Image.convertToFormat(QImage::Format_RGB888)})
        for (const TRowOrder Order : {TRowOrder::BottomUp, TRowOrder::TopDown}) {
            // Back has been given no size, so ImageToSurface must set both dimensions.
            TBitmap Back(Order);
            tester::ImageToSurface(Shown, Back);
            ASSERT_EQ(Back.Width(), 19);
            ASSERT_EQ(Back.Height(), 11);
            for (int32_t Y = 0; Y < Back.Height(); ++Y)
                for (int32_t X = 0; X < Back.Width(); ++X)
                    ASSERT_EQ(Back.ScanLine(Y)[X], Bitmap.ScanLine(Y)[X])
                        << "format " << int(Shown.format()) << ", row order " << int(Order) << " at " << X << ", " << Y;
        }
}

TEST(SurfaceImage, EmptyBitmapGivesNullImage)
{
    TBitmap Bitmap;
    // Only the width is set; the result must be null, not an image 5 wide without rows.
    Bitmap.SetWidth(5);
    EXPECT_TRUE(tester::SurfaceToImage(Bitmap).isNull());
}

TEST(SurfaceImage, ColoursSwapRedAndBlueAndIgnoreTheTopByte)
{
    // For 0x80123456 the low byte 0x56 becomes red, 0x34 stays green, 0x12 becomes blue and alpha
    // is FF, giving 0xFF563412.
    const struct {
        pendril::TColor Color;
        QRgb Rgb;
    } Cases[] = {
        {0x00000000, 0xFF000000}, {0x00FFF0F0, 0xFFF0F0FF}, {0x00808080, 0xFF808080},
        {0x000000FF, 0xFFFF0000}, {0x80123456, 0xFF563412},
    };
    for (const auto& Case : Cases)
        EXPECT_EQ(tester::ColorToQColor(Case.Color).rgba(), Case.Rgb) << std::hex << Case.Color;
}

}  // namespace
