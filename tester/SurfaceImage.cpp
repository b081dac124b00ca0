// SPDX-License-Identifier: MIT
#include "SurfaceImage.h"

#include <cstdint>

namespace tester {

QImage SurfaceToImage(const pendril::TBitmap& Bitmap)
{
    const int32_t W = Bitmap.Width();
    const int32_t H = Bitmap.Height();
    // A bitmap without area yields a null image, for which drawImage paints nothing.
    if (W <= 0 || H <= 0) return {};
    QImage Image(W, H, QImage::Format_RGB32);
    // Rows may lie bottom-up in memory: take each one by its own address.
    for (int32_t Y = 0; Y < H; ++Y) {
        const uint32_t* Source = Bitmap.ScanLine(Y);
        auto* Target = reinterpret_cast<uint32_t*>(Image.scanLine(Y));
        for (int32_t X = 0; X < W; ++X) Target[X] = 0xFF000000u | (Source[X] & 0x00FFFFFFu);
    }
    return Image;
}

void ImageToSurface(const QImage& Image, pendril::TBitmap& Bitmap)
{
    // The copy below reads whole 32-bit words, so the image must be in a 32-bit format first,
    // whatever it was before.
    const QImage Rgb = Image.convertToFormat(QImage::Format_RGB32);
    Bitmap.SetWidth(Rgb.width());
    Bitmap.SetHeight(Rgb.height());
    for (int32_t Y = 0; Y < Bitmap.Height(); ++Y) {
        const auto* Source = reinterpret_cast<const uint32_t*>(Rgb.constScanLine(Y));
        uint32_t* Target = Bitmap.ScanLine(Y);
        for (int32_t X = 0; X < Bitmap.Width(); ++X) Target[X] = Source[X] & 0x00FFFFFFu;
    }
}

QColor ColorToQColor(pendril::TColor Color)
{
    // TColor keeps red in the low byte, a pixel in the third: the grid's 0x00FFF0F0 becomes the
    // pixel 0x00F0F0FF and, with full alpha, 0xFFF0F0FF.
    return QColor::fromRgb(pendril::ColorToPixel(Color) | 0xFF000000u);
}

}  // namespace tester
