// SPDX-License-Identifier: MIT
// Golden-image comparison: where two surfaces differ, in numbers and as a
// picture.
#include <algorithm>
#include <cstdio>
#include <string>

#include "pendril/image.h"
#include "surface_rows.h"

namespace pendril::image {

namespace {

// Pixel X of a row from RowOrNull, or nothing outside the surface.
std::optional<uint32_t> PixelOf(const uint32_t* Row, const TBitmap& Surface, int32_t X)
{
    // Row is null below the last row, but X runs to the wider of the two widths, so a narrower
    // surface needs this column bound as well before Row[X] is read.
    if (!Row || X >= Surface.Width()) return std::nullopt;
    return Row[X];
}

std::string Hex(std::optional<uint32_t> Pixel)
{
    if (!Pixel) return "none";
    // The prefix, eight digits and the terminator take 11 of the 16 bytes.
    char Buffer[16];
    std::snprintf(Buffer, sizeof Buffer, "0x%08X", *Pixel);
    return Buffer;
}

// Visits every pixel of the larger area with the two pixels there.
template <typename Visit>
void ForEachPixelPair(const TBitmap& Expected, const TBitmap& Actual, Visit&& Do)
{
    // The 0 in each maximum makes a negative size count as empty.
    const int32_t Width = std::max({Expected.Width(), Actual.Width(), 0});
    const int32_t Height = std::max({Expected.Height(), Actual.Height(), 0});
    for (int32_t Y = 0; Y < Height; ++Y) {
        const uint32_t* E = RowOrNull(Expected, Y);
        const uint32_t* A = RowOrNull(Actual, Y);
        for (int32_t X = 0; X < Width; ++X) Do(X, Y, PixelOf(E, Expected, X), PixelOf(A, Actual, X));
    }
}

}  // namespace

TImageDiff Compare(const TBitmap& Expected, const TBitmap& Actual)
{
    TImageDiff Diff;
    // Heights count even without columns: 0 x 3 and 0 x 0 differ in size although no pixel
    // differs.
    Diff.SameSize = std::max(Expected.Width(), 0) == std::max(Actual.Width(), 0) &&
                    std::max(Expected.Height(), 0) == std::max(Actual.Height(), 0);
    bool SharedDifference = false;
    ForEachPixelPair(Expected, Actual, [&](int32_t X, int32_t Y, std::optional<uint32_t> E, std::optional<uint32_t> A) {
        // Two empty optionals are equal too. For 3 x 2 against 2 x 4, pixel (2, 2) lies in neither
        // surface and is not counted.
        if (E == A) return;
        ++Diff.DifferingPixels;
        const bool Shared = E && A;
        // The first in the shared area wins over an earlier one outside it.
        if (SharedDifference || (Diff.First && !Shared)) return;
        // Stays false after a difference outside the shared area, so that a later shared one can
        // still replace First; once true, First is final.
        SharedDifference = Shared;
        Diff.First = TPoint{X, Y};
        Diff.ExpectedPixel = E;
        Diff.ActualPixel = A;
    });
    return Diff;
}

std::string DescribeFirstDifference(const TImageDiff& Diff)
{
    if (!Diff.First) return "";
    return "first differing pixel (" + std::to_string(Diff.First->X) + ", " + std::to_string(Diff.First->Y) +
           "): expected " + Hex(Diff.ExpectedPixel) + ", got " + Hex(Diff.ActualPixel);
}

void DiffPicture(const TBitmap& Expected, const TBitmap& Actual, TBitmap& Into)
{
    TRows Rows;
    Rows.Width = std::max({Expected.Width(), Actual.Width(), 0});
    Rows.Height = std::max({Expected.Height(), Actual.Height(), 0});
    Rows.Pixels.resize(size_t(Rows.Width) * size_t(Rows.Height));
    ForEachPixelPair(Expected, Actual, [&](int32_t X, int32_t Y, std::optional<uint32_t> E, std::optional<uint32_t> A) {
        uint32_t V = 0x00FF0000;
        // A pixel in neither surface fails the test on E and stays red, although Compare does not
        // count it.
        if (E && E == A) {
            V = 0;
            for (int Shift = 0; Shift <= 16; Shift += 8) {
                const uint32_t C = (*E >> Shift) & 0xFF;
                // Each channel goes three quarters of the way to 255: 0x10 gives 16 + 239 * 3 / 4
                // = 195. The sum never exceeds 255, so nothing carries into the next channel.
                V |= (C + (255 - C) * 3 / 4) << Shift;
            }
        }
        Rows.Pixels[size_t(Y) * size_t(Rows.Width) + size_t(X)] = V;
    });
    StoreInto(Rows, Into);
}

}  // namespace pendril::image
