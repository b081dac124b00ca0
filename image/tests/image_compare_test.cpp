// SPDX-License-Identifier: MIT
// Golden-image comparison: which pixel is named first, how many differ, the
// report line and the diff picture.
#include <gtest/gtest.h>

#include <vector>

#include "image_test_support.h"
#include "pendril/image.h"

namespace pendril::image {
namespace {

using testing::FillRandom;
using testing::PixelsOf;
using testing::Resize;

void MakeWhite(TBitmap& Surface, int32_t Width, int32_t Height)
{
    Resize(Surface, Width, Height);
    for (int32_t Y = 0; Y < Height; ++Y) std::fill_n(Surface.ScanLine(Y), Width, 0x00FFFFFFu);
}

TEST(ImageCompare, NamesTheFirstDifferenceInImageOrder)
{
    // The two surfaces differ in row order on purpose: Compare goes by row number, not by place in
    // memory.
    TBitmap Base, Other(TRowOrder::TopDown);
    MakeWhite(Base, 4, 3);
    MakeWhite(Other, 4, 3);
    EXPECT_TRUE(Compare(Base, Other).Equal()) << "row order does not matter";
    EXPECT_EQ(DescribeFirstDifference(Compare(Base, Other)), "");

    // Column 0 of row 1 and column 3 of row 0: a scan by columns would name (0, 1) first, one by
    // rows names (3, 0).
    Other.ScanLine(1)[0] = 2;
    Other.ScanLine(0)[3] = 1;
    const TImageDiff D = Compare(Base, Other);
    EXPECT_TRUE(D.SameSize);
    EXPECT_FALSE(D.Equal());
    EXPECT_EQ(D.DifferingPixels, 2);
    EXPECT_EQ(D.First, (TPoint{3, 0})) << "row 0 before row 1";
    EXPECT_EQ(DescribeFirstDifference(D), "first differing pixel (3, 0): expected 0x00FFFFFF, got 0x00000001");

    MakeWhite(Other, 4, 3);
    // Red, green and blue stay white, so only a comparison of whole words finds this pixel.
    Other.ScanLine(2)[3] = 0xFF000000 | 0x00FFFFFF;
    const TImageDiff Last = Compare(Base, Other);
    EXPECT_EQ(Last.First, (TPoint{3, 2})) << "the very last pixel, differing in the top byte alone";
    EXPECT_EQ(Last.DifferingPixels, 1);
}

TEST(ImageCompare, SizeDifferencesCountAndComeAfterSharedOnes)
{
    TBitmap Base, Wider;
    MakeWhite(Base, 4, 3);
    MakeWhite(Wider, 5, 3);
    const TImageDiff Size = Compare(Base, Wider);
    EXPECT_FALSE(Size.SameSize);
    EXPECT_EQ(Size.DifferingPixels, 3) << "the column present in one surface only";
    EXPECT_EQ(Size.First, (TPoint{4, 0}));
    EXPECT_EQ(DescribeFirstDifference(Size), "first differing pixel (4, 0): expected none, got 0x00FFFFFF");

    // The scan meets (4, 0) and (4, 1) before this pixel, so First must be replaced. The count
    // becomes 3 for the extra column plus 1.
    Wider.ScanLine(2)[1] = 7;
    const TImageDiff Inside = Compare(Base, Wider);
    EXPECT_EQ(Inside.First, (TPoint{1, 2})) << "a shared-area difference before the size difference";
    EXPECT_EQ(Inside.DifferingPixels, 4);

    // Nothing is shared with an empty surface: all 4 * 3 pixels differ and the first one visited
    // is kept.
    TBitmap Empty;
    Resize(Empty, 0, 0);
    const TImageDiff FromNothing = Compare(Empty, Base);
    EXPECT_EQ(FromNothing.DifferingPixels, 12);
    EXPECT_EQ(FromNothing.First, (TPoint{0, 0}));
    EXPECT_FALSE(FromNothing.ExpectedPixel);
    EXPECT_TRUE(Compare(Empty, Empty).Equal());
}

TEST(ImageCompare, DiffPictureMarksExactlyTheDifferingPixels)
{
    TBitmap Expected, Actual;
    Resize(Expected, 20, 10);
    FillRandom(Expected, 3);
    for (int32_t Y = 0; Y < 10; ++Y)
        for (int32_t X = 0; X < 20; ++X) Expected.ScanLine(Y)[X] &= 0x00FFFFFF;
    Resize(Actual, 20, 10);
    for (int32_t Y = 0; Y < 10; ++Y) std::copy_n(Expected.ScanLine(Y), 20, Actual.ScanLine(Y));
    // The smallest possible difference, one step of blue; flipping the bit makes it differ
    // whatever the random value was.
    Actual.ScanLine(1)[17] ^= 1;
    Actual.ScanLine(9)[19] = 0x00FF0000;  // pure red in the actual surface must still be marked
    // Set after the copy to a fixed value other than red, so that this pixel is certain to differ.
    Expected.ScanLine(9)[19] = 0x00102030;

    TBitmap Diff;
    DiffPicture(Expected, Actual, Diff);
    ASSERT_EQ(Diff.Width(), 20);
    ASSERT_EQ(Diff.Height(), 10);
    for (int32_t Y = 0; Y < 10; ++Y)
        for (int32_t X = 0; X < 20; ++X) {
            const bool Differs = (X == 17 && Y == 1) || (X == 19 && Y == 9);
            const uint32_t E = Expected.ScanLine(Y)[X];
            // Agreeing pixels fade three quarters of the way to white.
            const auto Fade = [&](int Shift) {
                // The shift binds tighter than the mask, so this is one channel. For 0x40 the
                // result is 64 + 191 * 3 / 4 = 207.
                const uint32_t C = E >> Shift & 0xFF;
                return (C + (255 - C) * 3 / 4) << Shift;
            };
            // The conditional binds weaker than the bitwise or, so all three faded channels belong
            // to the second branch.
            const uint32_t Want = Differs ? 0x00FF0000 : Fade(16) | Fade(8) | Fade(0);
            EXPECT_EQ(Diff.ScanLine(Y)[X], Want) << "at " << X << ", " << Y;
        }
}

TEST(ImageCompare, DiffPictureCoversBothSizesAndMayReplaceItsInput)
{
    TBitmap Expected, Actual;
    MakeWhite(Expected, 3, 2);
    MakeWhite(Actual, 2, 4);
    // Expected is both input and output: it may grow from 3 x 2 to 3 x 4 only after its old pixels
    // have been read.
    DiffPicture(Expected, Actual, Expected);
    EXPECT_EQ(Expected.Width(), 3);
    EXPECT_EQ(Expected.Height(), 4);
    // White is its own faded form, because 255 - C is 0.
    const uint32_t Faded = 0x00FFFFFF, Red = 0x00FF0000;
    // In rows 0 and 1 the first two pixels are shared and the third is in Expected only. In rows 2
    // and 3 the first two are in Actual only, and the third, in neither surface, is red as well.
    EXPECT_EQ(PixelsOf(Expected), (std::vector<uint32_t>{Faded, Faded, Red, Faded, Faded, Red,  //
                                                         Red, Red, Red, Red, Red, Red}));
}

// Surfaces with a height but no columns have rows of no pixels, not rows
// that cannot be addressed.
TEST(ImageCompare, DiffPictureOfSurfacesWithoutColumns)
{
    TBitmap Expected, Actual, Diff;
    Expected.SetHeight(3);
    Expected.SetWidth(0);
    Actual.SetHeight(3);
    Actual.SetWidth(0);
    // No pixel is visited, so equality rests on the sizes alone.
    EXPECT_TRUE(Compare(Expected, Actual).Equal());
    DiffPicture(Expected, Actual, Diff);
    EXPECT_EQ(Diff.Width(), 0);
    // The height must survive although the rows copied hold no pixels.
    EXPECT_EQ(Diff.Height(), 3);
}

}  // namespace
}  // namespace pendril::image
