// SPDX-License-Identifier: MIT
// The bridge from the drawing unit's pixels and colours to Qt's.
#pragma once

#include <QColor>
#include <QImage>

#include "pendril/bitmap.h"

namespace tester {

// A one-to-one copy of the bitmap's pixels, row 0 at the top whatever the
// bitmap's row order. A pixel 0x00RRGGBB becomes the opaque 0xFFRRGGBB.
QImage SurfaceToImage(const pendril::TBitmap& Bitmap);

// The reverse: the image, in any format, converted to RGB32 and copied into
// Bitmap, resized to the image's size. A pixel 0xAARRGGBB becomes 0x00RRGGBB.
void ImageToSurface(const QImage& Image, pendril::TBitmap& Bitmap);

// A TColor (0x00BBGGRR) as an opaque QColor; the top byte is ignored, as
// ColorToPixel ignores it.
QColor ColorToQColor(pendril::TColor Color);

}  // namespace tester
