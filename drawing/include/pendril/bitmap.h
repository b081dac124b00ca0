// The platform bitmap that TPendril derives from, written with the standard
// library alone: 32-bit pixel rows in memory owned by the bitmap, and a small
// canvas that fills rectangles and draws one-pixel lines into them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "pendril/types.h"

namespace pendril {

enum class TPixelFormat : uint8_t { pfDevice, pf32bit };

// Memory order of the rows. Bottom-up is the platform's usual layout: row 0,
// the top row of the image, lies last in memory, so the distance from row 0
// to row 1 is negative and the surface's FScanStride positive.
enum class TRowOrder : uint8_t { BottomUp, TopDown };

enum class TBrushStyle : uint8_t { bsSolid, bsClear };

class TBitmap;

// Draws into its bitmap's pixel memory. Colours are TColor values, stored as
// ColorToPixel gives them. Everything is clipped to the bitmap; coordinates may
// be anywhere in the signed 32-bit range.
class TCanvas {
public:
    struct TBrush {
        TColor Color = clWhite;
        TBrushStyle Style = TBrushStyle::bsSolid;
    };
    struct TPen {
        TColor Color = clBlack;
    };

    TBrush Brush;
    TPen Pen;

    // Fills the pixels Left <= x < Right, Top <= y < Bottom with the brush
    // colour (a clear brush fills nothing). An empty or inverted rectangle
    // fills nothing.
    void FillRect(const TRect& R);

    void MoveTo(int32_t X, int32_t Y);

    // A solid line one pixel wide from the pen position to (X, Y), which then
    // becomes the pen position. It covers its start pixel and not its end
    // pixel. At step i of the longer axis (N steps in all) the shorter axis
    // takes the pixel nearest to the exact line, ties toward positive
    // coordinates: floor(start + i * delta / N + 1/2), in exact integers.
    void LineTo(int32_t X, int32_t Y);

    TPoint PenPos() const { return FPenPos; }

private:
    friend class TBitmap;
    explicit TCanvas(TBitmap& Owner) : FOwner(Owner) {}

    void StorePixel(int64_t X, int64_t Y, uint32_t Value);
    // Left <= x < Right, Top <= y < Bottom clipped to the bitmap, as runs.
    void StoreRect(int64_t Left, int64_t Top, int64_t Right, int64_t Bottom, uint32_t Value);

    TBitmap& FOwner;
    TPoint FPenPos;
};

// Owns the pixel memory. New pixels are 0x00000000; a resize keeps the pixels
// of the area that the old and new sizes share. Negative sizes act as 0.
// Running out of memory (or a size whose byte count does not fit the address
// space) raises std::bad_alloc and leaves the bitmap as it was.
class TBitmap {
public:
    TBitmap() : TBitmap(TRowOrder::BottomUp) {}
    explicit TBitmap(TRowOrder Order);
    virtual ~TBitmap() = default;

    TBitmap(const TBitmap&) = delete;
    TBitmap& operator=(const TBitmap&) = delete;

    TPixelFormat PixelFormat() const { return FPixelFormat; }
    void SetPixelFormat(TPixelFormat Format) { FPixelFormat = Format; }

    int32_t Width() const { return FWidth; }
    int32_t Height() const { return FHeight; }
    virtual void SetWidth(int32_t Value);
    virtual void SetHeight(int32_t Value);

    TRowOrder RowOrder() const { return FRowOrder; }

    // Address of the first pixel of row Y, 0 <= Y < Height; rows are equally
    // spaced. Throws std::out_of_range for any other row. The address stays
    // valid until the next size change.
    uint32_t* ScanLine(int32_t Y);
    const uint32_t* ScanLine(int32_t Y) const;

    TCanvas& Canvas() { return FCanvas; }

private:
    void Resize(int32_t NewWidth, int32_t NewHeight);
    uint32_t* RowAt(int32_t Y);

    friend class TCanvas;

    TRowOrder FRowOrder;
    TPixelFormat FPixelFormat = TPixelFormat::pfDevice;
    int32_t FWidth = 0;
    int32_t FHeight = 0;
    std::vector<uint32_t> FPixels;
    TCanvas FCanvas{*this};
};

}  // namespace pendril
