// SPDX-License-Identifier: MIT
// Pixel memory of the platform bitmap: allocation, resizing, the caller's
// rows, copies and moves, row addresses.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <new>
#include <optional>
#include <stdexcept>
#include <utility>

#include "pendril/bitmap.h"

namespace pendril {

namespace {

// Bytes First .. First + Count - 1 of the address space.
struct TAddressRange {
    uint64_t First = 0;
    uint64_t Count = 0;

    bool Overlaps(const TAddressRange& Other) const
    {
        return Count > 0 && Other.Count > 0 && First < Other.First + Other.Count && Other.First < First + Count;
    }
};

TAddressRange RangeOf(const std::vector<uint32_t>& Words)
{
    return {reinterpret_cast<uintptr_t>(Words.data()), uint64_t(Words.size()) * sizeof(uint32_t)};
}

// The memory from the lowest row's first pixel to the highest row's last,
// when Row0, Width, Height and StrideBytes describe Height rows of Width
// words that lie within the address space, equally spaced, not overlapping,
// at a distance that a 32-bit signed row distance can hold; nothing
// otherwise.
std::optional<TAddressRange> RowsRange(const uint32_t* Row0, int32_t Width, int32_t Height,
                                       std::ptrdiff_t StrideBytes)
{
    if (Row0 == nullptr || Width <= 0 || Height <= 0) return std::nullopt;
    const uint64_t Address = reinterpret_cast<uintptr_t>(Row0);
    if (Address % alignof(uint32_t) != 0 || StrideBytes % 4 != 0) return std::nullopt;
    const uint64_t Distance = StrideBytes < 0 ? uint64_t(0) - uint64_t(StrideBytes) : uint64_t(StrideBytes);
    const uint64_t RowBytes = uint64_t(Width) * 4;
    if (Distance < RowBytes || Distance > uint64_t(std::numeric_limits<int32_t>::max())) return std::nullopt;
    // Below 2^31 * 2^31 + 2^33: no overflow in 64 bits.
    const uint64_t Between = Distance * uint64_t(Height - 1);
    const uint64_t Span = Between + RowBytes;
    if (Span > uint64_t(std::numeric_limits<std::ptrdiff_t>::max())) return std::nullopt;
    if (StrideBytes < 0 && Between > Address) return std::nullopt;
    const uint64_t Lowest = StrideBytes < 0 ? Address - Between : Address;
    if (Span - 1 > uint64_t(std::numeric_limits<uintptr_t>::max()) - Lowest) return std::nullopt;
    return TAddressRange{Lowest, Span};
}

}  // namespace

TCanvas& TCanvas::operator=(const TCanvas& State)
{
    Brush = State.Brush;
    Pen = State.Pen;
    FPenPos = State.FPenPos;
    FClip = State.FClip;
    FOrigin = State.FOrigin;
    FPlane = State.FPlane;
    return *this;
}

TBitmap::TBitmap(TRowOrder Order) : FRowOrder(Order) {}

TBitmap::TBitmap(uint32_t* Row0, int32_t Width, int32_t Height, std::ptrdiff_t StrideBytes) : TBitmap()
{
    Attach(Row0, Width, Height, StrideBytes);
}

TBitmap::TBitmap(const TBitmap& Other)
    : FRowOrder(Other.FRowOrder), FPixelFormat(Other.FPixelFormat), FCanvas(*this, Other.FCanvas)
{
    Adopt(Other.Repacked(Other.FWidth, Other.FHeight), Other.FWidth, Other.FHeight);
}

// The new memory is complete before anything changes, so a failed
// allocation leaves this bitmap as it was.
TBitmap& TBitmap::operator=(const TBitmap& Other)
{
    if (this == &Other) return *this;
    std::vector<uint32_t> Pixels = Other.Repacked(Other.FWidth, Other.FHeight);
    FRowOrder = Other.FRowOrder;
    FPixelFormat = Other.FPixelFormat;
    FCanvas = Other.FCanvas;
    Adopt(std::move(Pixels), Other.FWidth, Other.FHeight);
    PixelsReplaced();
    return *this;
}

TBitmap::TBitmap(TBitmap&& Other) noexcept
    : FRowOrder(Other.FRowOrder), FPixelFormat(Other.FPixelFormat), FCanvas(*this, Other.FCanvas)
{
    TakeFrom(Other);
}

TBitmap& TBitmap::operator=(TBitmap&& Other) noexcept
{
    if (this == &Other) return *this;
    FRowOrder = Other.FRowOrder;
    FPixelFormat = Other.FPixelFormat;
    FCanvas = Other.FCanvas;
    TakeFrom(Other);
    PixelsReplaced();
    return *this;
}

// A moved vector keeps its buffer, so the row addresses stay valid in their
// new owner. The moved-from bitmap is left empty, in memory of its own.
void TBitmap::TakeFrom(TBitmap& Other) noexcept
{
    FPixels = std::move(Other.FPixels);
    FRow0 = Other.FRow0;
    FStrideBytes = Other.FStrideBytes;
    FOwnsPixels = Other.FOwnsPixels;
    FWidth = Other.FWidth;
    FHeight = Other.FHeight;
    Other.Adopt({}, 0, 0);
    Other.PixelsReplaced();
}

// Rows within the bitmap's own memory count as no rows: that memory is
// released here.
void TBitmap::Attach(uint32_t* Row0, int32_t Width, int32_t Height, std::ptrdiff_t StrideBytes)
{
    const std::optional<TAddressRange> Rows = RowsRange(Row0, Width, Height, StrideBytes);
    if (!Rows || Rows->Overlaps(RangeOf(FPixels))) {
        Adopt({}, 0, 0);
    } else {
        std::vector<uint32_t>().swap(FPixels);
        FRowOrder = StrideBytes > 0 ? TRowOrder::TopDown : TRowOrder::BottomUp;
        FRow0 = Row0;
        FStrideBytes = StrideBytes;
        FOwnsPixels = false;
        FWidth = Width;
        FHeight = Height;
    }
    PixelsReplaced();
}

void TBitmap::SetWidth(int32_t Value) { Resize(std::max(Value, 0), FHeight); }

void TBitmap::SetHeight(int32_t Value) { Resize(FWidth, std::max(Value, 0)); }

void TBitmap::Resize(int32_t NewWidth, int32_t NewHeight)
{
    if (NewWidth == FWidth && NewHeight == FHeight) return;
    Adopt(Repacked(NewWidth, NewHeight), NewWidth, NewHeight);
}

// New memory of the given size in this bitmap's row order, zero but for the
// rows and columns that it shares with the current pixels, copied image row
// by image row whatever the memory order or owner.
std::vector<uint32_t> TBitmap::Repacked(int32_t NewWidth, int32_t NewHeight) const
{
    const uint64_t Count = static_cast<uint64_t>(NewWidth) * static_cast<uint64_t>(NewHeight);
    if (Count > std::vector<uint32_t>().max_size()) throw std::bad_alloc();
    // The surface's row distance is a signed 32-bit byte count.
    if (NewHeight >= 2 && NewWidth > std::numeric_limits<int32_t>::max() / 4) throw std::bad_alloc();

    std::vector<uint32_t> Pixels(static_cast<size_t>(Count), 0u);
    const int32_t SharedWidth = std::min(FWidth, NewWidth);
    const int32_t SharedHeight = std::min(FHeight, NewHeight);
    for (int32_t Y = 0; Y < SharedHeight && SharedWidth > 0; ++Y) {
        const int64_t NewRow = FRowOrder == TRowOrder::TopDown ? Y : NewHeight - 1 - Y;
        std::copy_n(RowAt(Y), SharedWidth, Pixels.data() + NewRow * NewWidth);
    }
    return Pixels;
}

// Takes Pixels, laid out as Repacked lays them, as the bitmap's own memory.
void TBitmap::Adopt(std::vector<uint32_t>&& Pixels, int32_t NewWidth, int32_t NewHeight) noexcept
{
    FPixels = std::move(Pixels);
    FOwnsPixels = true;
    FWidth = NewWidth;
    FHeight = NewHeight;
    if (NewWidth <= 0 || NewHeight <= 0) {
        FRow0 = nullptr;
        FStrideBytes = 0;
        return;
    }
    const std::ptrdiff_t RowBytes = std::ptrdiff_t(NewWidth) * 4;
    const bool TopDown = FRowOrder == TRowOrder::TopDown;
    FRow0 = FPixels.data() + (TopDown ? 0 : int64_t(NewHeight - 1) * NewWidth);
    FStrideBytes = TopDown ? RowBytes : -RowBytes;
}

// Precondition: 0 <= Y < Height and Width > 0.
uint32_t* TBitmap::RowAt(int32_t Y) const
{
    return reinterpret_cast<uint32_t*>(reinterpret_cast<char*>(FRow0) + std::ptrdiff_t(Y) * FStrideBytes);
}

uint32_t* TBitmap::ScanLine(int32_t Y)
{
    if (Y < 0 || Y >= FHeight || FWidth <= 0) throw std::out_of_range("ScanLine: no such row");
    return RowAt(Y);
}

const uint32_t* TBitmap::ScanLine(int32_t Y) const { return const_cast<TBitmap*>(this)->ScanLine(Y); }

}  // namespace pendril
