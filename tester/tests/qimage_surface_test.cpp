// SPDX-License-Identifier: MIT
// The unit drawing straight into a QImage::Format_RGB32: into the image's own
// rows and into a caller's buffer with padding that a QImage wraps. The rows
// then hold exactly the pixels of a surface with memory of its own, and Qt
// reads them as opaque colours although the unit leaves the top byte 0:
// through pixel(), conversion to the ARGB formats, and painting onto another
// RGB32 image. (Painting the image straight onto an ARGB32 one copies the
// words as they are, top byte 0 included, so that is left out.)
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cstdint>
#include <vector>

#include "pendril/pendril_unit.h"
#include "pixel_pictures.h"
#include "sample_scene.h"

namespace {

using pendril::TPendril;

Pixels DrawnOnOwnMemory(int Width, int Height)
{
    TPendril Owned(pendril::TRowOrder::TopDown);
    Owned.SetWidth(Width);
    Owned.SetHeight(Height);
    pendril::testing::DrawSampleScene(Owned);
    return SurfacePixels(Owned);
}

// What Qt makes of the image: every pixel opaque, with the colour the unit
// stored.
void ExpectQtShows(const QImage& Image, const Pixels& Expected)
{
    QImage Shown(Image.size(), QImage::Format_RGB32);
    Shown.fill(Qt::transparent);
    QPainter Painter(&Shown);
    Painter.drawImage(0, 0, Image);
    Painter.end();
    const QImage Converted = Image.convertToFormat(QImage::Format_ARGB32);
    const QImage Premultiplied = Image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    size_t I = 0;
    for (int Y = 0; Y < Shown.height(); ++Y)
        for (int X = 0; X < Shown.width(); ++X, ++I) {
            ASSERT_EQ(Image.pixel(X, Y), 0xFF000000u | Expected[I]) << X << "," << Y;
            ASSERT_EQ(Shown.pixel(X, Y), 0xFF000000u | Expected[I]) << X << "," << Y;
            ASSERT_EQ(Converted.pixel(X, Y), 0xFF000000u | Expected[I]) << X << "," << Y;
            ASSERT_EQ(Premultiplied.pixel(X, Y), 0xFF000000u | Expected[I]) << X << "," << Y;
        }
}

TEST(QImageSurface, DrawingIntoAnRgb32ImageEqualsASurfaceWithItsOwnMemory)
{
    for (const int Width : {61, 1, 128}) {
        const int Height = 23;
        QImage Image(Width, Height, QImage::Format_RGB32);
        Image.fill(0u);
        TPendril S(reinterpret_cast<uint32_t*>(Image.bits()), Width, Height, Image.bytesPerLine());
        ASSERT_FALSE(S.OwnsPixels());
        pendril::testing::DrawSampleScene(S);
        const Pixels Expected = DrawnOnOwnMemory(Width, Height);
        EXPECT_EQ(PixelsOf(Image, Image.rect()), Expected) << "width " << Width;
        ExpectQtShows(Image, Expected);
    }
}

TEST(QImageSurface, AQImageOverPaddedRowsSharesThemWithTheSurface)
{
    const int Width = 37;
    const int Height = 19;
    const int WordsPerLine = Width + 5;
    std::vector<uint32_t> Memory(size_t(WordsPerLine) * Height, 0x00ABCDEFu);
    for (int Y = 0; Y < Height; ++Y)
        for (int X = 0; X < Width; ++X) Memory[size_t(Y * WordsPerLine + X)] = 0;
    const std::vector<uint32_t> Before = Memory;
    QImage Image(reinterpret_cast<uchar*>(Memory.data()), Width, Height, WordsPerLine * 4,
                 QImage::Format_RGB32);
    TPendril S(Memory.data(), Width, Height, WordsPerLine * 4);
    pendril::testing::DrawSampleScene(S);

    const Pixels Expected = DrawnOnOwnMemory(Width, Height);
    EXPECT_EQ(PixelsOf(Image, Image.rect()), Expected);
    ExpectQtShows(Image, Expected);
    for (int Y = 0; Y < Height; ++Y)
        for (int X = Width; X < WordsPerLine; ++X)
            ASSERT_EQ(Memory[size_t(Y * WordsPerLine + X)], Before[size_t(Y * WordsPerLine + X)])
                << "padding at " << X << "," << Y;
}

}  // namespace
