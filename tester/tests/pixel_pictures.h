// SPDX-License-Identifier: MIT
// Pictures as rows of 0xRRGGBB words, so that what the window shows can be
// compared with what a surface holds.
#pragma once

#include <QImage>
#include <QRect>
#include <cstdint>
#include <vector>

#include "pendril/pendril_unit.h"

using Pixels = std::vector<uint32_t>;

// The pixels of Area, row by row, without alpha; the part of Area outside the
// image is left out.
inline Pixels PixelsOf(const QImage& Image, const QRect& Area)
{
    const QImage Rgb32 = Image.convertToFormat(QImage::Format_RGB32);
    const QRect Inside = Area & Rgb32.rect();
    Pixels Out;
    for (int Y = Inside.top(); Y <= Inside.bottom(); ++Y) {
        const auto* Row = reinterpret_cast<const uint32_t*>(Rgb32.constScanLine(Y));
        for (int X = Inside.left(); X <= Inside.right(); ++X) Out.push_back(Row[X] & 0xFFFFFFu);
    }
    return Out;
}

// Every pixel of the surface, row by row, without the top byte.
inline Pixels SurfacePixels(const pendril::TPendril& Surface)
{
    Pixels Out;
    for (int32_t Y = 0; Y < Surface.Height(); ++Y)
        for (int32_t X = 0; X < Surface.Width(); ++X) Out.push_back(Surface.ScanLine(Y)[X] & 0xFFFFFFu);
    return Out;
}
