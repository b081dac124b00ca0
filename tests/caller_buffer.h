// SPDX-License-Identifier: MIT
// A caller's pixel buffer for the tests and the fuzz target: Height rows of
// Width pixels, Padding words between rows, guard words before the first row
// and after the last, rows top-down or bottom-up in memory. Every word that is
// not a pixel holds GuardValue, so that a write outside the pixels shows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "pendril/bitmap.h"

namespace pendril::testing {

class TCallerBuffer {
public:
    static constexpr uint32_t GuardValue = 0xA5C3E1F0u;
    static constexpr size_t GuardWords = 16;

    TCallerBuffer(int32_t Width, int32_t Height, int32_t Padding, TRowOrder Order, uint32_t Fill = 0)
        : FWidth(Width), FHeight(Height), FPitch(size_t(Width) + size_t(Padding)), FOrder(Order),
          FWords(2 * GuardWords + FPitch * size_t(Height), GuardValue)
    {
        for (int32_t Y = 0; Y < Height; ++Y)
            for (int32_t X = 0; X < Width; ++X) At(X, Y) = Fill;
    }

    // The first pixel of the top row, and the byte distance to the next row.
    uint32_t* Row0() { return &At(0, 0); }
    std::ptrdiff_t StrideBytes() const
    {
        const auto Bytes = static_cast<std::ptrdiff_t>(FPitch * sizeof(uint32_t));
        return FOrder == TRowOrder::TopDown ? Bytes : -Bytes;
    }

    uint32_t& At(int32_t X, int32_t Y) { return FWords[Index(X, Y)]; }
    uint32_t At(int32_t X, int32_t Y) const { return FWords[Index(X, Y)]; }

    // The pixels, top row first.
    std::vector<uint32_t> ImagePixels() const
    {
        std::vector<uint32_t> Out;
        for (int32_t Y = 0; Y < FHeight; ++Y)
            for (int32_t X = 0; X < FWidth; ++X) Out.push_back(At(X, Y));
        return Out;
    }

    // Whether every word outside the pixels still holds GuardValue.
    bool GuardsIntact() const
    {
        std::vector<bool> Pixel(FWords.size(), false);
        for (int32_t Y = 0; Y < FHeight; ++Y)
            for (int32_t X = 0; X < FWidth; ++X) Pixel[Index(X, Y)] = true;
        for (size_t I = 0; I < FWords.size(); ++I)
            if (!Pixel[I] && FWords[I] != GuardValue) return false;
        return true;
    }

private:
    size_t Index(int32_t X, int32_t Y) const
    {
        const size_t MemoryRow = FOrder == TRowOrder::TopDown ? size_t(Y) : size_t(FHeight - 1 - Y);
        return GuardWords + MemoryRow * FPitch + size_t(X);
    }

    int32_t FWidth;
    int32_t FHeight;
    size_t FPitch;
    TRowOrder FOrder;
    std::vector<uint32_t> FWords;
};

}  // namespace pendril::testing
