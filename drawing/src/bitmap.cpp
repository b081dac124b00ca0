// Pixel memory of the platform bitmap: allocation, resizing, row addresses.
#include <algorithm>
#include <cstdint>
#include <new>
#include <stdexcept>

#include "pendril/bitmap.h"

namespace pendril {

TBitmap::TBitmap(TRowOrder Order) : FRowOrder(Order) {}

void TBitmap::SetWidth(int32_t Value) { Resize(std::max(Value, 0), FHeight); }

void TBitmap::SetHeight(int32_t Value) { Resize(FWidth, std::max(Value, 0)); }

// Builds the new memory first, so that a failed allocation leaves the bitmap
// untouched; then copies the rows and columns that both sizes share, image
// row by image row, whatever the memory order.
void TBitmap::Resize(int32_t NewWidth, int32_t NewHeight)
{
    if (NewWidth == FWidth && NewHeight == FHeight) return;
    const uint64_t Count = static_cast<uint64_t>(NewWidth) * static_cast<uint64_t>(NewHeight);
    if (Count > std::vector<uint32_t>().max_size()) throw std::bad_alloc();

    std::vector<uint32_t> Pixels(static_cast<size_t>(Count), 0u);
    const int32_t SharedWidth = std::min(FWidth, NewWidth);
    const int32_t SharedHeight = std::min(FHeight, NewHeight);
    for (int32_t Y = 0; Y < SharedHeight; ++Y) {
        const int64_t NewRow = FRowOrder == TRowOrder::TopDown ? Y : NewHeight - 1 - Y;
        std::copy_n(RowAt(Y), SharedWidth, Pixels.data() + NewRow * NewWidth);
    }
    FPixels.swap(Pixels);
    FWidth = NewWidth;
    FHeight = NewHeight;
}

uint32_t* TBitmap::RowAt(int32_t Y)
{
    const int64_t MemoryRow = FRowOrder == TRowOrder::TopDown ? Y : FHeight - 1 - Y;
    return FPixels.data() + MemoryRow * FWidth;
}

uint32_t* TBitmap::ScanLine(int32_t Y)
{
    if (Y < 0 || Y >= FHeight || FWidth <= 0) throw std::out_of_range("ScanLine: no such row");
    return RowAt(Y);
}

const uint32_t* TBitmap::ScanLine(int32_t Y) const { return const_cast<TBitmap*>(this)->ScanLine(Y); }

}  // namespace pendril
