// SPDX-License-Identifier: MIT
// The platform bitmap that TPendril derives from, written with the standard
// library alone: 32-bit pixel rows, in memory of the bitmap's own or in the
// caller's, and a small canvas that fills rectangles and draws one-pixel lines
// into them.
#pragma once

#include "pendril/detail/language_check.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <type_traits>
#include <vector>

#include "pendril/export.h"
#include "pendril/types.h"

namespace pendril {

enum class TPixelFormat : uint8_t { pfDevice, pf32bit };

// Memory order of the rows. Bottom-up is the platform's usual layout: row 0,
// the top row of the image, lies last in memory, so the distance from row 0
// to row 1 is negative and the surface's row distance positive.
enum class TRowOrder : uint8_t { BottomUp, TopDown };

enum class TBrushStyle : uint8_t { bsSolid, bsClear };

class TBitmap;

// Draws into its bitmap's pixel memory. Colours are TColor values, stored as
// ColorToPixel gives them. Everything is clipped to the bitmap; coordinates may
// be anywhere in the signed 32-bit range.
class PENDRIL_API TCanvas {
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

    // Narrows what the canvas writes to the pixels inside R (and on the
    // bitmap); the default lets it write the whole bitmap. Kept through size
    // changes. For one of several surfaces drawing the same calls into
    // separate parts of one set of rows.
    void SetClipRect(const TRect& R) { FClip = R; }
    const TRect& ClipRect() const { return FClip; }
    // The bitmap's pixel (0, 0) stands for (Origin.X, Origin.Y) of a plane
    // whose pixels are Plane: coordinates and the clip rectangle are in that
    // plane, and nothing outside Plane is written. TPendril's window sets it.
    void SetWindow(TPoint Origin, const TRect& Plane)
    {
        FOrigin = Origin;
        FPlane = Plane;
    }
    TPoint Origin() const { return FOrigin; }

private:
    friend class TBitmap;
    explicit TCanvas(TBitmap& Owner) : FOwner(Owner) {}
    // Another canvas's brush, pen and pen position, drawing into Owner.
    TCanvas(TBitmap& Owner, const TCanvas& State)
        : Brush(State.Brush), Pen(State.Pen), FOwner(Owner), FPenPos(State.FPenPos), FClip(State.FClip), FOrigin(State.FOrigin), FPlane(State.FPlane) {}
    TCanvas& operator=(const TCanvas& State);

    void StorePixel(int64_t X, int64_t Y, uint32_t Value);
    // Left <= x < Right, Top <= y < Bottom clipped to the bitmap, as runs.
    void StoreRect(int64_t Left, int64_t Top, int64_t Right, int64_t Bottom, uint32_t Value);

    // The pixels written: Left <= x < Right, Top <= y < Bottom, on the
    // bitmap, in plane coordinates.
    TRect Bounds() const;

    TBitmap& FOwner;
    TPoint FPenPos;
    TRect FClip{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX};
    TPoint FOrigin;
    TRect FPlane{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX};
};

// The pixels of a bitmap as rows of 32-bit words: Row(0) is the top row of
// the image whatever the storage order, Data() its first pixel, StrideBytes
// the byte distance from row y to row y + 1 (negative for bottom-up storage).
// A view is valid until the bitmap's size or memory changes.
template <class TPixel>
class TBasicPixelView {
public:
    const int32_t Width;
    const int32_t Height;
    const std::ptrdiff_t StrideBytes;

    // Null when the bitmap has no pixels.
    TPixel* Data() const { return FRow0; }

    // The Width pixels of row Y; empty for Y outside 0 .. Height - 1.
    std::span<TPixel> Row(int32_t Y) const
    {
        if (Y < 0 || Y >= Height || FRow0 == nullptr) return {};
        using TByte = std::conditional_t<std::is_const_v<TPixel>, const char, char>;
        auto* Start = reinterpret_cast<TByte*>(FRow0) + std::ptrdiff_t(Y) * StrideBytes;
        return {reinterpret_cast<TPixel*>(Start), static_cast<size_t>(Width)};
    }

private:
    friend class TBitmap;
    TBasicPixelView(TPixel* Row0, int32_t W, int32_t H, std::ptrdiff_t Stride)
        : Width(W), Height(H), StrideBytes(Stride), FRow0(Row0) {}

    TPixel* FRow0;
};

using TPixelView = TBasicPixelView<uint32_t>;
using TConstPixelView = TBasicPixelView<const uint32_t>;

// 32-bit pixel rows, either in memory of the bitmap's own or in memory that
// the caller owns (see Attach).
//
// Own memory: new pixels are 0x00000000; a resize keeps the pixels of the
// area that the old and new sizes share. Negative sizes act as 0. Running out
// of memory (or a size whose byte count does not fit the address space, or
// rows wider than 2^31 bytes) raises std::bad_alloc and leaves the bitmap as
// it was.
//
// A bitmap is a value: a copy owns a copy of every pixel and every setting
// (even when the original draws into the caller's memory: the copy's rows are
// packed in the same row order, in memory of its own); a move takes the
// pixels along and leaves the moved-from bitmap valid, with no pixels
// (Width() and Height() 0).
class PENDRIL_API TBitmap {
public:
    TBitmap() : TBitmap(TRowOrder::BottomUp) {}
    explicit TBitmap(TRowOrder Order);
    // A bitmap on the caller's pixels, as Attach gives it.
    TBitmap(uint32_t* Row0, int32_t Width, int32_t Height, std::ptrdiff_t StrideBytes);
    virtual ~TBitmap() = default;

    TBitmap(const TBitmap& Other);
    TBitmap& operator=(const TBitmap& Other);
    TBitmap(TBitmap&& Other) noexcept;
    TBitmap& operator=(TBitmap&& Other) noexcept;

    // Draws from now on into the caller's pixels: Row0 is the first pixel of
    // the top row, StrideBytes the byte distance from row y to row y + 1
    // (negative for bottom-up buffers; padding between rows is left alone).
    // The bitmap never frees or reallocates that memory, and writes only the
    // Width pixels of each of the Height rows. The row order follows the sign
    // of StrideBytes. Its own memory, if any, is released.
    //
    // The memory must stay valid while the bitmap draws into it. A later size
    // change (SetWidth or SetHeight to a different size) moves the bitmap to
    // memory of its own, keeping the pixels of the shared area as every
    // resize does; the caller's memory is not touched again.
    //
    // Arguments that cannot describe such rows give a bitmap with no pixels
    // (Width() and Height() 0, its own empty memory), on which everything
    // draws nothing: Row0 null or not aligned to 4 bytes, Width or Height 0 or
    // less, StrideBytes not a multiple of 4, smaller in magnitude than
    // 4 * Width or larger than 2^31 - 1, rows that would reach beyond the
    // address space, or rows in the bitmap's own memory.
    void Attach(uint32_t* Row0, int32_t Width, int32_t Height, std::ptrdiff_t StrideBytes);

    // False while the bitmap draws into memory that the caller owns.
    bool OwnsPixels() const { return FOwnsPixels; }

    TPixelFormat PixelFormat() const { return FPixelFormat; }
    void SetPixelFormat(TPixelFormat Format) { FPixelFormat = Format; }

    int32_t Width() const { return FWidth; }
    int32_t Height() const { return FHeight; }
    virtual void SetWidth(int32_t Value);
    virtual void SetHeight(int32_t Value);

    TRowOrder RowOrder() const { return FRowOrder; }

    // Address of the first pixel of row Y, 0 <= Y < Height; rows are equally
    // spaced. Throws std::out_of_range for any other row. The address stays
    // valid until the next size change, Attach, assignment or move.
    uint32_t* ScanLine(int32_t Y);
    const uint32_t* ScanLine(int32_t Y) const;

    // Row Y (the top row is 0), empty for Y outside the rows; never throws.
    std::span<uint32_t> Row(int32_t Y) { return Pixels().Row(Y); }
    std::span<const uint32_t> Row(int32_t Y) const { return Pixels().Row(Y); }

    // All rows with their distance, top row first.
    TPixelView Pixels() { return {FRow0, FWidth, FHeight, FStrideBytes}; }
    TConstPixelView Pixels() const { return {FRow0, FWidth, FHeight, FStrideBytes}; }

    TCanvas& Canvas() { return FCanvas; }

protected:
    // Runs after the pixel memory was replaced by Attach, an assignment or a
    // move (on both bitmaps of a move); size changes go through the virtual
    // SetWidth and SetHeight instead. A derived class refreshes what it keeps
    // of the rows here; it must not throw, since moves are noexcept.
    virtual void PixelsReplaced() {}
    // Runs when the canvas is about to store pixels, with a rectangle that
    // holds every pixel it may change (not clipped).
    virtual void CanvasDrew(const TRect& /*MayHaveChanged*/) {}

private:
    void Resize(int32_t NewWidth, int32_t NewHeight);
    std::vector<uint32_t> Repacked(int32_t NewWidth, int32_t NewHeight) const;
    void Adopt(std::vector<uint32_t>&& Pixels, int32_t NewWidth, int32_t NewHeight) noexcept;
    void TakeFrom(TBitmap& Other) noexcept;
    uint32_t* RowAt(int32_t Y) const;

    friend class TCanvas;

    TRowOrder FRowOrder;
    TPixelFormat FPixelFormat = TPixelFormat::pfDevice;
    int32_t FWidth = 0;
    int32_t FHeight = 0;
    std::vector<uint32_t> FPixels;
    uint32_t* FRow0 = nullptr;           // top row; null while there are no pixels
    std::ptrdiff_t FStrideBytes = 0;     // from row y to row y + 1
    bool FOwnsPixels = true;
    TCanvas FCanvas{*this};
};

}  // namespace pendril
